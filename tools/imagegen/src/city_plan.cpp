/*
 * Rebuilds the city from one random sequence: first the ring radii of all sectors, then, ring by
 * ring and sector by sector, street lamps and building lots. The quads of rings 0 to 6 are split
 * recursively, and each piece that is not split further becomes a lot with a house height. All
 * draws advance the one seed in PlanState, so adding, dropping or reordering a draw changes
 * everything generated after it. Lamps take no draws.
 */
#include "city_plan.h"

#include <cmath>  // sin, cos, sqrt, pow

namespace {
// The show's half-turn constant and its generator (seed x 69069 + 1, seeded 0).
const double SHOW_PI = 3.141582653589793;

struct PlanState {
    unsigned int seed = 0;
    CityPlan* plan = nullptr;
};

// The top 15 bits of the new seed, so 0 to 32767. The seed's unsigned wraparound is part of the
// generator.
int planIrand(PlanState& s) {
    s.seed = s.seed * 69069u + 1u;
    return int(s.seed >> 17);
}

// From 0 to very slightly above 1 (about 1.0005 for the largest seed), so code using it must not
// count on staying below 1.
float planFrand(PlanState& s) {
    s.seed = s.seed * 69069u + 1u;
    return float(s.seed * 2.3293911438173694e-10);
}

struct P3 {
    float x, y, z;
};

P3 lerpTo(P3 p, P3 m, float t) {  // p * t + m * (1 - t)
    return {float(p.x * t + m.x * (1 - t)), float(p.y * t + m.y * (1 - t)), float(p.z * t + m.z * (1 - t))};
}

P3 midpoint(P3 a, P3 b) { return {float((a.x + b.x) * 0.5), float((a.y + b.y) * 0.5), float((a.z + b.z) * 0.5)}; }

float distance(P3 a, P3 b) {
    double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return float(std::sqrt(dx * dx + dy * dy + dz * dz));
}

// Angle 0 points along +z and a quarter turn along +x.
P3 polar(float angle, float rho) { return {float(std::sin(angle) * rho), 0, float(std::cos(angle) * rho)}; }

// The random draws of one house (segments, extra floors, the floor height, and per block one
// discarded draw and two per wall for the window offsets), in the generator's order.
int drawHouse(PlanState& s, int level) {
    int segments = 1;
    // Levels above 3 stop at the first test and take no draw here. Otherwise 63 of 256 low-byte
    // values lead to a second draw, for 2 to 4 segments.
    if (level <= 3 && (planIrand(s) & 255) > 192) segments = planIrand(s) % 3 + 2;
    int extra = 0;
    if (planIrand(s) % 10 == 0) extra = planIrand(s) % 5 + 5;
    if (segments >= 3) planIrand(s);  // noExtraFloor
    // The power makes height fall off quickly from the centre: level 0 gives 20 + 4 plus 0 to 7,
    // so 24 to 31 without extra floors, while level 6 adds only 0.3 to the 4, for 4 to 11.
    int height = int(std::pow((12 - level) / 12.0, 6) * 20 + 4 + (planIrand(s) % 8) + extra);
    if (height > 3) planIrand(s);
    planFrand(s);  // floor height
    for (int block = 0; block < segments; block++)
        for (int d = 0; d < 9; d++) planIrand(s);
    return height;
}

// Corners run round the quad: p0 to p1 is the inner edge and p2 to p3 the outer one at the first
// call. Children keep that order, so the same edge tests work at every depth.
void subdivide(PlanState& s, int level, int sector, P3 p0, P3 p1, P3 p2, P3 p3, int depth) {
    P3 m = {float((p0.x + p1.x + p2.x + p3.x) * 0.25), 0, float((p0.z + p1.z + p2.z + p3.z) * 0.25)};
    float d01 = distance(p0, p1), d23 = distance(p2, p3);
    // The longer of the two facing edges is shortened about its midpoint to match the other: 60
    // against 80 gives t = 0.75, and the 80 becomes 60. Equal edges are left alone.
    if (d01 < d23) {
        float t = d01 / d23;
        P3 m23 = midpoint(p2, p3);
        p2 = lerpTo(p2, m23, t);
        p3 = lerpTo(p3, m23, t);
    } else if (d01 > d23) {
        float t = d23 / d01;
        P3 m01 = midpoint(p0, p1);
        p0 = lerpTo(p0, m01, t);
        p1 = lerpTo(p1, m01, t);
    }
    PlanLot lot;
    lot.level = level;
    lot.sector = sector;
    // Taken after the edges are evened out but before the inset, so it becomes the plot while the
    // inset corners become the footprint.
    P3 before[4] = {p0, p1, p2, p3};
    // The first level is inset without taking the deciding draw; deeper levels are inset in
    // roughly three cases of ten. The corners keep about 0.6 to 0.9 of their distance from the
    // centre, and the children divide this smaller quad.
    if (depth == 0 || planFrand(s) > 0.7f) {
        float k = float(0.9 - 0.3 * planFrand(s));
        p0 = lerpTo(p0, m, k);
        p1 = lerpTo(p1, m, k);
        p2 = lerpTo(p2, m, k);
        p3 = lerpTo(p3, m, k);
    }
    float l01 = distance(p0, p1), l03 = distance(p0, p3);
    // A side must exceed a random limit of about 64 to 96 to be divided, which ends the recursion
    // as the pieces shrink.
    float split = float(planFrand(s) * 32 + 64);
    P3 m01 = midpoint(p0, p1), m12 = midpoint(p1, p2), m23 = midpoint(p2, p3), m30 = midpoint(p3, p0);
    P3 c = m;
    // Sides of 100 by 70 with a limit of 80 are halved across the long side, since 70 * 1.3 = 91
    // is below 100. Sides of 100 by 100 fail both ratio tests and are cut into four.
    if (l03 * 1.3f < l01 && split < l01) {
        subdivide(s, level, sector, p0, m01, m23, p3, depth + 1);
        subdivide(s, level, sector, m01, p1, p2, m23, depth + 1);
    } else if (l01 * 1.3f < l03 && split < l03) {
        subdivide(s, level, sector, p0, p1, m12, m30, depth + 1);
        subdivide(s, level, sector, m30, m12, p2, p3, depth + 1);
    } else if (split < l03) {
        subdivide(s, level, sector, p0, m01, c, m30, depth + 1);
        subdivide(s, level, sector, m01, p1, m12, c, depth + 1);
        subdivide(s, level, sector, c, m12, p2, m23, depth + 1);
        subdivide(s, level, sector, m30, c, m23, p3, depth + 1);
    } else {
        P3 after[4] = {p0, p1, p2, p3};
        for (int k = 0; k < 4; k++) {
            lot.plot[k] = {before[k].x, before[k].z};
            lot.footprint[k] = {after[k].x, after[k].z};
        }
        // Only finished lots draw a house, at the moment they are stored, so the order of the
        // recursive calls fixes both lot indices and heights.
        lot.height = drawHouse(s, level);
        s.plan->lots.push_back(lot);
    }
}

void drawRingRadii(PlanState& s) {
    for (int sector = 0; sector < 16; sector++) {
        float step = 3.0f;
        float* radius = s.plan->ringRadius[sector];
        radius[0] = 8.0f;
        for (int r = 1; r < 16; r++) {
            // Radii grow by widening steps: the first lies about 1.8 to 4.2 beyond 8, and the step
            // then grows by a third per ring.
            radius[r] = float(radius[r - 1] + (planFrand(s) * 0.8 + 0.6) * step);
            step = float(step * 1.333);
            float u = planFrand(s);
            // Copying the previous sector's radius lets the ring street run on across the
            // boundary. The next radius builds on the copied value. The draw is taken for sectors
            // 0 and 1 too, though they never copy.
            if (u < 0.3f && sector > 1) radius[r] = s.plan->ringRadius[sector - 1][r];
        }
    }
}

// Places r lamps along the straight inner edge, so ring 0 gets none there, then lamps along the
// radial street at a0. Adding 0.5 centres each lamp in its share: two lamps sit at 0.25 and 0.75.
void addStreetLamps(CityPlan& plan, int r, float a0, float a1, float rho0, float rho1, float rhoP) {
    for (int k = 0; k < r; k++) {
        float f = float((k + 0.5) / r);
        plan.lamps.push_back({float(std::sin(a0) * rho0 * f + std::sin(a1) * rho0 * (1 - f)),
                              float(std::cos(a1) * rho0 * (1 - f) + std::cos(a0) * rho0 * f)});
    }
    if (r > 6) return;
    float end = (r == 5 && rhoP > rho1) ? rhoP : rho1;
    // One lamp per full 16 units: a street of 100 gets 6. A zero or negative count adds none.
    int q = int((end - rho0) * 0.0625);
    for (int k = 0; k < q; k++) {
        float f = float((k + 0.5) / q);
        plan.lamps.push_back({float(std::sin(a0) * rho0 * (1 - f) + std::sin(a0) * end * f),
                              float(std::cos(a0) * rho0 * (1 - f) + std::cos(a0) * end * f)});
    }
}
}  // namespace

float sectorAngle(int s) { return float(s * 0.0625 * SHOW_PI * 2); }

CityPlan buildCityPlan() {
    CityPlan plan;
    PlanState s;
    s.plan = &plan;
    drawRingRadii(s);
    for (int r = 0; r < 8; r++) {
        for (int sector = 0; sector < 16; sector++) {
            float rho0 = plan.ringRadius[sector][r] * 16, rho1 = plan.ringRadius[sector][(r + 1) & 15] * 16;
            // The mask wraps the sector before 0 round to 15.
            float rhoP = plan.ringRadius[(sector - 1) & 15][(r + 1) & 15] * 16;
            float a0 = sectorAngle(sector), a1 = sectorAngle(sector + 1);
            addStreetLamps(plan, r, a0, a1, rho0, rho1, rhoP);
            // Ring 7 only supplies lamps for the outermost street; no lots lie beyond it.
            if (r > 6) continue;
            subdivide(s, r, sector, polar(a0, rho0), polar(a1, rho0), polar(a1, rho1), polar(a0, rho1), 0);
        }
    }
    return plan;
}
