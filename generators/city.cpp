// The city's arrays, the ring radii, the street lamps and ground quads of every level, and the
// scattered lamps. The lots and buildings are in city_lots.cpp and city_blocks.cpp.
#include "generators/city.h"

#include <cmath>    // sin, cos
#include <cstdio>   // fprintf
#include <cstdlib>  // calloc, abort
#include <cstring>  // memset

static void printAndAbort(const char* text) {
    fprintf(stderr, "error: %s\n", text);
    abort();
}
void (*cityOverflowHandler)(const char* text) = printAndAbort;

void cityOverflow(const char* text) {
    cityOverflowHandler(text);
    abort();  // a handler that returns does not let the generator write past its arrays
}

CityData city = {};

// Allocates on the first call, zero-fills on every call.
template <typename T>
static void claim(T*& array, int count) {
    size_t bytes = sizeof(T) * (size_t)count;
    if (!array) array = (T*)calloc(1, bytes);
    else memset((void*)array, 0, bytes);
}

// About 10.5 MB in all, allocated once so that drawing never allocates.
static void allocateCity() {
    claim(city.wallPositions, CITY_WALL_VERTICES);
    claim(city.wallNormals, CITY_WALL_VERTICES);
    claim(city.wallTexA, CITY_WALL_VERTICES);
    claim(city.wallTexB, CITY_WALL_VERTICES);
    claim(city.wallIndices, CITY_WALL_QUADS);
    claim(city.roofPositions, CITY_ROOF_VERTICES);
    claim(city.roofTexcoords, CITY_ROOF_VERTICES);
    claim(city.roofIndices, CITY_ROOF_QUADS);
    claim(city.groundPositions, CITY_GROUND_VERTICES);
    claim(city.groundTexcoords, CITY_GROUND_VERTICES);
    claim(city.groundIndices, CITY_GROUND_QUADS);
    claim(city.lamps, CITY_LAMPS);
    claim(city.windowLights, CITY_WINDOW_LIGHTS);
    claim(city.blocks, CITY_BLOCKS);
    claim(city.wallPositionsAnim, CITY_WALL_VERTICES);
    claim(city.wallNormalsAnim, CITY_WALL_VERTICES);
    claim(city.roofPositionsAnim, CITY_ROOF_VERTICES);
    claim(city.roofNormals, CITY_ROOF_VERTICES);
}

void resetCity() {
    allocateCity();
    city.wallVertexCount = city.wallQuadCount = city.roofVertexCount = city.roofQuadCount = 0;
    city.groundVertexCount = city.groundQuadCount = city.lampCount = city.windowLightCount = city.blockCount = 0;
    for (int r = 0; r < CITY_LEVELS; r++) {
        city.levelWallQuads[r] = city.levelRoofQuads[r] = city.levelLamps[r] = city.levelWindowLights[r] = city.levelGroundQuads[r] = 0;
    }
}

// The start angle of sector s, rounded to a float.
static float sectorAngle(int s) { return (float)(s * 0.0625 * PI * 2); }

// The point at angle a and radius rho on the plane y.
static Vec3 polarPoint(float a, float rho, float y) {
    return Vec3{(float)(std::sin((double)a) * rho), y, (float)(std::cos((double)a) * rho)};
}

// The draws of a ring come in pairs: the increment, then the copy test. Sectors 0 and 1 draw the
// second value too but never copy.
void buildRingRadii() {
    for (int s = 0; s < 16; s++) {
        float step = 3.0f;
        for (int r = 0; r < 16; r++) {
            if (r == 0) {
                city.ringRadius[s][0] = 8.0f;
                continue;
            }
            float grow = frand();
            city.ringRadius[s][r] = (float)(city.ringRadius[s][r - 1] + (grow * 0.8 + 0.6) * step);
            step = (float)(step * 1.333);
            float u = frand();
            if (u < 0.3 && s > 1) city.ringRadius[s][r] = city.ringRadius[s - 1][r];
        }
    }
}

// The street lamps never reach the capacity: the scatter fills the rest up to it.
static void appendLamp(double x, double z) {
    if (city.lampCount >= CITY_LAMPS) return;
    city.lamps[city.lampCount++] = Vec3{(float)x, 8.0f, (float)z};
}

// n lamps along the chord of the ring at rho0 across the sector.
static void ringLamps(int r, float a0, float a1, float rho0) {
    int n = r < 0 ? 0 : (r > 255 ? 255 : r);
    for (int k = 0; k < n; k++) {
        float f = (float)((k + 0.5) / n);
        double x = std::sin((double)a0) * rho0 * f + std::sin((double)a1) * rho0 * (1.0 - f);
        double z = std::cos((double)a1) * rho0 * (1.0 - f) + std::cos((double)a0) * rho0 * f;
        appendLamp(x, z);
    }
}

// Lamps along the radial street at the sector's start angle, one per 16 units.
static void radialLamps(float a0, float rho0, float end) {
    int q = (int)(((double)end - rho0) * 0.0625);
    for (int k = 0; k < q; k++) {
        float f = (float)((k + 0.5) / q);
        double x = std::sin((double)a0) * rho0 * (1.0 - f) + std::sin((double)a0) * end * f;
        double z = std::cos((double)a0) * rho0 * (1.0 - f) + std::cos((double)a0) * end * f;
        appendLamp(x, z);
    }
}

void appendGroundQuad(float a0, float a1, float rho0, float rho1) {
    if (city.groundVertexCount > CITY_GROUND_VERTICES - 4 || city.groundQuadCount > CITY_GROUND_QUADS - 1) {
        cityOverflow("blahagsdf");
    }
    Vec3 corners[4] = {polarPoint(a0, rho1, 0), polarPoint(a1, rho1, 0), polarPoint(a1, rho0, 0),
                       polarPoint(a0, rho0, 0)};
    int first = city.groundVertexCount;
    for (int k = 0; k < 4; k++) {
        city.groundPositions[first + k] = corners[k];
        city.groundTexcoords[first + k] =
            Vec3{(float)(corners[k].x / 2400.0 + 0.5), (float)(corners[k].z / 2400.0 + 0.5), 0.0f};
        city.groundIndices[city.groundQuadCount][k] = first + k;
    }
    city.groundVertexCount += 4;
    city.groundQuadCount += 1;
}

// One sector of level r: its ring lamps, and below level 7 its radial lamps, ground and lots.
static void buildSector(int r, int s) {
    float rho0 = city.ringRadius[s][r] * 16;
    float rho1 = city.ringRadius[s][(r + 1) & 15] * 16;
    float rhoP = city.ringRadius[(s - 1) & 15][(r + 1) & 15] * 16;
    float a0 = sectorAngle(s), a1 = sectorAngle(s + 1);
    ringLamps(r, a0, a1, rho0);
    if (r > 6) return;
    radialLamps(a0, rho0, (r == 5 && rhoP > rho1) ? rhoP : rho1);
    appendGroundQuad(a0, a1, rho0, rho1);
    Vec3 p0 = polarPoint(a0, rho0, 0), p1 = polarPoint(a1, rho0, 0);
    Vec3 p2 = polarPoint(a1, rho1, 0), p3 = polarPoint(a0, rho1, 0);
    subdivideLot(r, s, &p0.x, &p1.x, &p2.x, &p3.x, 0);
}

static void closeLevel(int r) {
    city.levelWallQuads[r] = city.wallQuadCount;
    city.levelRoofQuads[r] = city.roofQuadCount;
    city.levelLamps[r] = city.lampCount;
    city.levelWindowLights[r] = city.windowLightCount;
    city.levelGroundQuads[r] = city.groundQuadCount;
}

// Random points over the whole plain fill the lamp array to exactly 16384.
static void scatterLamps() {
    while (city.lampCount < CITY_LAMPS) {
        float d = (float)((double)frand() * 15 + 1.8);
        float angle = (float)(frand() * PI * 2);
        appendLamp(std::sin((double)angle) * d * 512, std::cos((double)angle) * d * 512);
    }
}

void buildCity() {
    resetCity();
    buildRingRadii();
    for (int r = 0; r < CITY_LEVELS; r++) {
        for (int s = 0; s < 16; s++) buildSector(r, s);
        closeLevel(r);
    }
    scatterLamps();
}
