// The tendril cloud: walkers spawn on a sphere and wander towards the centre; one that comes
// within reach of the solid part of the cloud sticks, lays a spike and solidifies its trail.
// The stick test searches a uniform grid of cells one reach wide, so a step looks at 27 cells
// instead of every leading point.
#include "generators/tendrils.h"

#include <cmath>    // sqrt, fmod, floor, ceil
#include <cstdlib>  // malloc
#include <vector>


Vec3* tendrilPoints = nullptr;
int tendrilPointCount = 0;

static double norm(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

void spawnTendrilWalker(Vec3* p, Vec3* dir, float startRadius) {
    float g1 = frand();
    float g2 = frand();
    float g3 = frand();
    float g4 = frand();
    float g5 = frand();
    float g6 = frand();
    float vx = g1 - g2, vy = g3 - g4, vz = g5 - g6;
    float inv = (float)(1.0 / norm(vx, vy, vz));
    *p = Vec3{(float)((double)vx * inv * startRadius), (float)((double)vy * inv * startRadius),
              (float)((double)vz * inv * startRadius)};
    double length = norm(p->x, p->y, p->z);
    *dir = Vec3{(float)(-p->x / length), (float)(-p->y / length), (float)(-p->z / length)};
}

static float quantise(float d) { return d > 0.35 ? 1.0f : (d < -0.35 ? -1.0f : 0.0f); }

void moveTendrilWalker(Vec3* p, Vec3* dir, float step, float wobble, float pull) {
    double sign = norm(p->x, p->y, p->z) < 1.0 ? -1.0 : 1.0;
    float qx = quantise(dir->x), qy = quantise(dir->y), qz = quantise(dir->z);
    float s = (float)(1.0 / norm(qx, qy, qz));
    p->z = (float)(p->z + (double)qz * s * step);
    p->x = (float)(p->x + (double)qx * s * step);
    // Rounded to float before the wrap: fmod of a float is exact, so y stays strictly inside
    // (-8, 8); a wrap taken in double could round up to 8 on the way back to float.
    float y = (float)(p->y + (double)qy * s * step);
    p->y = std::fmod(y, 8.0f);
    double k = 1.0 - wobble;
    float a = frand();
    float b = frand();
    float wx = a - b;
    dir->x = (float)(wx * (double)wobble + k * dir->x - (double)pull * p->x * sign);
    a = frand();
    b = frand();
    float wy = a - b;
    dir->y = (float)(wy * (double)wobble + k * dir->y + 0.03);
    a = frand();
    b = frand();
    float wz = a - b;
    dir->z = (float)(wz * (double)wobble + k * dir->z - (double)pull * p->z * sign);
    float inv = (float)(1.0 / norm(dir->x, dir->y, dir->z));
    *dir = Vec3{dir->x * inv, dir->y * inv, dir->z * inv};
}

// The one distance rule both searches use, so they agree to the last bit.
static bool withinReach(const Vec3& p, const Vec3& q, double reach) {
    return norm((double)p.x - q.x, (double)p.y - q.y, (double)p.z - q.z) <= reach;
}

static int plainStick(const Vec3& p, int limit, double reach) {
    for (int j = 0; j < limit; j++)
        if (withinReach(p, tendrilPoints[j], reach)) return j;
    return -1;
}

// Cells a hair wider than the reach, so two points within reach always lie in neighbouring
// cells despite rounding. Points outside the box go into its border cells: clamping never
// moves two cell coordinates further apart, so the 27-cell search stays complete. Each cell
// lists its points in index order (head to tail), so the first hit in a cell is its lowest.
struct TendrilGrid {
    double origin[3];
    double cellSize;
    int dims[3];
    std::vector<int> head, tail, next;
};

static void initGrid(TendrilGrid* g, double reach, float startRadius) {
    // Walkers start on the sphere and are pulled towards the y axis; y wraps within (-8, 8).
    double halfXZ = startRadius * 1.25 + 1.0, halfY = (startRadius > 8 ? startRadius : 8.0) + 1.0;
    double half[3] = {halfXZ, halfY, halfXZ};
    const int maxCells = 160;  // per axis: keeps a tiny reach from asking for millions of cells
    g->cellSize = reach * 1.001;
    for (int a = 0; a < 3; a++)
        if (g->cellSize < 2 * half[a] / maxCells) g->cellSize = 2 * half[a] / maxCells;
    size_t cells = 1;
    for (int a = 0; a < 3; a++) {
        g->origin[a] = -half[a];
        g->dims[a] = (int)std::ceil(2 * half[a] / g->cellSize);
        if (g->dims[a] < 1) g->dims[a] = 1;
        cells *= (size_t)g->dims[a];
    }
    g->head.assign(cells, -1);
    g->tail.assign(cells, -1);
    g->next.assign(TENDRIL_POINTS, -1);
}

static int cellCoord(const TendrilGrid* g, float v, int axis) {
    double c = std::floor((v - g->origin[axis]) / g->cellSize);
    if (!(c >= 0)) return 0;  // NaN too
    if (c >= g->dims[axis]) return g->dims[axis] - 1;
    return (int)c;
}

static size_t cellIndex(const TendrilGrid* g, int x, int y, int z) {
    return ((size_t)z * g->dims[1] + y) * g->dims[0] + x;
}

static void gridInsert(TendrilGrid* g, int j) {
    const Vec3& p = tendrilPoints[j];
    size_t c = cellIndex(g, cellCoord(g, p.x, 0), cellCoord(g, p.y, 1), cellCoord(g, p.z, 2));
    if (g->tail[c] < 0)
        g->head[c] = j;
    else
        g->next[g->tail[c]] = j;
    g->tail[c] = j;
}

// The lowest index below limit within reach of p, as the plain scan finds it, or -1.
static int gridStick(const TendrilGrid* g, const Vec3& p, int limit, double reach) {
    int c[3] = {cellCoord(g, p.x, 0), cellCoord(g, p.y, 1), cellCoord(g, p.z, 2)};
    int lo[3], hi[3];
    for (int a = 0; a < 3; a++) {
        lo[a] = c[a] > 0 ? c[a] - 1 : 0;
        hi[a] = c[a] + 1 < g->dims[a] ? c[a] + 1 : g->dims[a] - 1;
    }
    int best = limit;
    for (int z = lo[2]; z <= hi[2]; z++)
        for (int y = lo[1]; y <= hi[1]; y++)
            for (int x = lo[0]; x <= hi[0]; x++)
                for (int j = g->head[cellIndex(g, x, y, z)]; j >= 0 && j < best; j = g->next[j])
                    if (withinReach(p, tendrilPoints[j], reach)) {
                        best = j;
                        break;
                    }
    return best < limit ? best : -1;
}

static void appendPoint(TendrilGrid* grid, Vec3 p) {
    int j = tendrilPointCount++;
    tendrilPoints[j] = p;
    if (grid) gridInsert(grid, j);
}

// From point j through the walker at k = 8 and on to 3.875 times the distance.
static void laySpike(TendrilGrid* grid, int j, const Vec3& p, int spikeLength) {
    const Vec3 a = tendrilPoints[j];
    for (int k = 1; k < spikeLength; k++) {
        double t = k * 0.125;
        appendPoint(grid, Vec3{(float)(a.x * (1 - t) + p.x * t), (float)(a.y * (1 - t) + p.y * t),
                               (float)(a.z * (1 - t) + p.z * t)});
    }
}

static void growCloud(float step, int spikeLength, float startRadius, float wobble, float pull, bool indexed,
                      ProgressFn progress) {
    if (!tendrilPoints) tendrilPoints = (Vec3*)malloc(sizeof(Vec3) * TENDRIL_POINTS);
    double reach = (double)step * spikeLength;
    TendrilGrid grid;
    TendrilGrid* g = nullptr;
    if (indexed) {
        initGrid(&grid, reach, startRadius);
        g = &grid;
    }
    tendrilPointCount = 0;
    appendPoint(g, Vec3{0, 0, 0});
    int limit = 1;  // only the solid part of the cloud can be stuck to
    Vec3 p, dir;
    spawnTendrilWalker(&p, &dir, startRadius);
    do {
        int j = -1;
        if (tendrilPointCount < TENDRIL_POINTS - spikeLength)
            j = indexed ? gridStick(g, p, limit, reach) : plainStick(p, limit, reach);
        if (j >= 0) {
            laySpike(g, j, p, spikeLength);
            spawnTendrilWalker(&p, &dir, startRadius);
            limit = tendrilPointCount;  // everything walked so far becomes solid
        } else {
            moveTendrilWalker(&p, &dir, step, wobble, pull);
        }
        appendPoint(g, p);
        if (progress && tendrilPointCount % 2048 == 0) progress();
    } while (tendrilPointCount < TENDRIL_POINTS);
}

void growTendrils(float step, int spikeLength, float startRadius, float wobble, float pull, ProgressFn progress) {
    growCloud(step, spikeLength, startRadius, wobble, pull, true, progress);
}

void growTendrilsPlainScan(float step, int spikeLength, float startRadius, float wobble, float pull) {
    growCloud(step, spikeLength, startRadius, wobble, pull, false, nullptr);
}
