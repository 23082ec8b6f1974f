// Lot subdivision: a ring-sector lot is evened into a near-rectangle, maybe inset, and cut in two
// or four until it is small enough; every final lot draws its building's parameters.
#include "generators/city.h"

#include <cmath>  // sqrt, pow

long lotDecisions[8][4];
void (*cityLotSeen)(int level, int sector, const Vec3 plot[4], const Vec3 footprint[4], int height) = nullptr;

static double distance(const Vec3& a, const Vec3& b) {
    double dx = (double)a.x - b.x, dy = (double)a.y - b.y, dz = (double)a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

static Vec3 midpoint(const Vec3& a, const Vec3& b) {
    return Vec3{(float)((a.x + (double)b.x) * 0.5), (float)((a.y + (double)b.y) * 0.5),
                (float)((a.z + (double)b.z) * 0.5)};
}

// p x k + towards x (1 - k)
static Vec3 blendTowards(const Vec3& p, const Vec3& towards, float k) {
    return Vec3{(float)(p.x * (double)k + towards.x * (1.0 - k)), (float)(p.y * (double)k + towards.y * (1.0 - k)),
                (float)(p.z * (double)k + towards.z * (1.0 - k))};
}

int chooseLotSplit(float l01, float l03, float m) {
    if (l03 * 1.3 < l01 && m < l01) return LOT_SPLIT_01;
    if (l01 * 1.3 < l03 && m < l03) return LOT_SPLIT_03;
    if (m < l03) return LOT_SPLIT_FOUR;
    return LOT_FINAL;
}

// The longer of two opposite edges shrinks about its midpoint to the length of the shorter.
static void evenOppositeEdges(Vec3* p) {
    float d01 = (float)distance(p[0], p[1]), d23 = (float)distance(p[2], p[3]);
    if (d01 < d23) {
        float t = d01 / d23;
        Vec3 m23 = midpoint(p[2], p[3]);
        p[2] = blendTowards(p[2], m23, t);
        p[3] = blendTowards(p[3], m23, t);
    } else if (d01 > d23) {
        float t = d23 / d01;
        Vec3 m01 = midpoint(p[0], p[1]);
        p[0] = blendTowards(p[0], m01, t);
        p[1] = blendTowards(p[1], m01, t);
    }
}

// Every lot at depth 0 is inset without a draw for the decision; deeper ones with chance 0.3.
static void maybeInset(Vec3* p, const Vec3& centre, int depth) {
    if (depth != 0 && !(frand() > 0.7)) return;
    float k = (float)(0.9 - 0.3 * frand());
    for (int i = 0; i < 4; i++) p[i] = blendTowards(p[i], centre, k);
}

// Draws in this order: segments, extra, noExtraFloor, height, a discarded value.
static void drawBuilding(int r, int s, const Vec3* plot, const Vec3* p) {
    int segments = 1;
    if (r <= 3 && (irand() & 255) > 192) segments = irand() % 3 + 2;
    int extra = 0;
    if (irand() % 10 == 0) extra = irand() % 5 + 5;
    int noExtraFloor = 0;
    if (segments >= 3) noExtraFloor = irand() % 3 == 0 ? 1 : 0;
    // Real arithmetic: inner levels get the taller buildings.
    double profile = std::pow((12.0 - r) / 12.0, 6);
    int height = (int)(profile * 20 + 4 + (irand() % 8) + extra);
    if (height > 3) irand();
    if (cityLotSeen) cityLotSeen(r, s, plot, p, height);
    placeBuilding(r, s, &p[0].x, &p[1].x, &p[2].x, &p[3].x, height, segments, noExtraFloor);
}

static void subdivide(int r, int s, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, int depth) {
    subdivideLot(r, s, &a.x, &b.x, &c.x, &d.x, depth);
}

void subdivideLot(int r, int s, const float* p0, const float* p1, const float* p2, const float* p3, int depth) {
    Vec3 p[4] = {{p0[0], p0[1], p0[2]}, {p1[0], p1[1], p1[2]}, {p2[0], p2[1], p2[2]}, {p3[0], p3[1], p3[2]}};
    // The centre as passed in; evening and inset keep it where it is.
    Vec3 centre{(float)(((double)p[0].x + p[1].x + p[2].x + p[3].x) * 0.25),
                (float)(((double)p[0].y + p[1].y + p[2].y + p[3].y) * 0.25),
                (float)(((double)p[0].z + p[1].z + p[2].z + p[3].z) * 0.25)};
    evenOppositeEdges(p);
    Vec3 plot[4] = {p[0], p[1], p[2], p[3]};
    maybeInset(p, centre, depth);
    float l01 = (float)distance(p[0], p[1]), l03 = (float)distance(p[0], p[3]);
    float m = (float)(frand() * 32 + 64);
    int kind = chooseLotSplit(l01, l03, m);
    lotDecisions[depth < 7 ? depth : 7][kind]++;
    Vec3 m01 = midpoint(p[0], p[1]), m12 = midpoint(p[1], p[2]);
    Vec3 m23 = midpoint(p[2], p[3]), m30 = midpoint(p[3], p[0]);
    int child = depth + 1;
    switch (kind) {
    case LOT_SPLIT_01:
        subdivide(r, s, p[0], m01, m23, p[3], child);
        subdivide(r, s, m01, p[1], p[2], m23, child);
        break;
    case LOT_SPLIT_03:
        subdivide(r, s, p[0], p[1], m12, m30, child);
        subdivide(r, s, m30, m12, p[2], p[3], child);
        break;
    case LOT_SPLIT_FOUR:
        subdivide(r, s, p[0], m01, centre, m30, child);
        subdivide(r, s, m01, p[1], m12, centre, child);
        subdivide(r, s, centre, m12, p[2], m23, child);
        subdivide(r, s, m30, centre, m23, p[3], child);
        break;
    default:
        drawBuilding(r, s, plot, p);
    }
}
