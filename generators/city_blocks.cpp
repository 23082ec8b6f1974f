// Buildings: a stack of stepped-in boxes on a final lot, and the arrays every box appends to.
#include "generators/city.h"

#include <cmath>  // sqrt


static const Vec3 quadCorners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

void placeBuilding(int r, int s, const float* p0, const float* p1, const float* p2, const float* p3, int height,
                   int segments, int noExtraFloor) {
    const float* p[4] = {p0, p1, p2, p3};
    int floors = height / segments;
    float unit = (float)(((double)frand() + 2) / 3 * 10);  // the floor height: one draw per building
    float cx = (float)(((double)p0[0] + p1[0] + p2[0] + p3[0]) / 4);
    float cz = (float)(((double)p0[2] + p1[2] + p2[2] + p3[2]) / 4);
    float shrink = 1.0f;
    for (int i = 0; i < segments; i++) {
        if (i > 0) shrink = (float)(shrink - 0.2);
        Vec3 q[4];
        for (int k = 0; k < 4; k++) {
            q[k] = Vec3{(float)(p[k][0] * (double)shrink + cx * (1.0 - shrink)), 0.0f,
                        (float)(p[k][2] * (double)shrink + cz * (1.0 - shrink))};
        }
        int floorsHere = (i == segments - 1 && noExtraFloor == 0) ? floors + 1 : floors;
        float y0 = (float)((double)(float)(floors * (double)unit) * i);
        float y1 = (float)(y0 + (double)unit * floorsHere);
        emitSegment(r, s, &q[3].x, &q[2].x, &q[1].x, &q[0].x, y0, y1, floors);
    }
}

static Vec3 at(const float* k, float y) { return Vec3{k[0], y, k[2]}; }

// Each count is tested against the room its block needs in its own array. With the counts in
// step, every test stops the same block (the 6250th, by the walls).
static void checkCapacity() {
    if (city.wallVertexCount > CITY_WALL_VERTICES - 17 || city.wallQuadCount > CITY_WALL_QUADS - 5) {
        cityOverflow("Out of array shitfuck asshole (talo)");
    }
    if (city.roofVertexCount > CITY_ROOF_VERTICES - 8 || city.roofQuadCount > CITY_ROOF_QUADS - 2) {
        cityOverflow("Out of array shitfuck asshole (katto)");
    }
}

// The window pattern of one wall: a random start in sixteenths, 8 units per window along the
// wall, the nominal floors up it; a quarter of the texture holds 16 windows each way.
static void windowCoordinates(Vec3* out, const Vec3& from, const Vec3& to, int floors) {
    double dx = (double)to.x - from.x, dy = (double)to.y - from.y, dz = (double)to.z - from.z;
    int len = (int)(std::sqrt(dx * dx + dy * dy + dz * dz) * 0.125);
    float us = (float)((irand() & 15) * 0.0625);
    float vs = (float)((irand() & 15) * 0.0625);
    float du = (float)(len * 0.0625 * 0.25), dv = (float)(floors * 0.0625 * 0.25);
    out[0] = Vec3{us, vs, 0};
    out[1] = Vec3{us + du, vs, 0};
    out[2] = Vec3{us + du, vs + dv, 0};
    out[3] = Vec3{us, vs + dv, 0};
}

void emitSegment(int r, int s, const float* k1, const float* k2, const float* k3, const float* k4, float y0,
                 float y1, int floors) {
    irand();
    checkCapacity();
    const float* k[4] = {k1, k2, k3, k4};
    int w = city.wallVertexCount, e = city.roofVertexCount;
    for (int side = 0; side < 4; side++) {
        const float* a = k[side];
        const float* b = k[(side + 1) & 3];
        Vec3* v = city.wallPositions + w + 4 * side;
        v[0] = at(a, y0);
        v[1] = at(b, y0);
        v[2] = at(b, y1);
        v[3] = at(a, y1);
    }
    for (int c = 0; c < 4; c++) {
        city.roofPositions[e + c] = at(k[c], y1);
        city.roofPositions[e + 4 + c] = at(k[3 - c], y0);
        city.roofTexcoords[e + c] = quadCorners[c];
        city.roofTexcoords[e + 4 + c] = quadCorners[c];
    }
    for (int side = 0; side < 4; side++) {
        const Vec3* v = city.wallPositions + w + 4 * side;
        windowCoordinates(city.wallTexA + w + 4 * side, v[0], v[1], floors);
        for (int c = 0; c < 4; c++) city.wallTexB[w + 4 * side + c] = quadCorners[c];
    }
    for (int side = 0; side < 4; side++) {
        const Vec3* v = city.wallPositions + w + 4 * side;
        Vec3 n;
        faceNormal(&v[0], &v[1], &v[2], &n);
        for (int c = 0; c < 4; c++) city.wallNormals[w + 4 * side + c] = n;
    }
    for (int q = 0; q < 4; q++) {
        for (int c = 0; c < 4; c++) city.wallIndices[city.wallQuadCount + q][c] = w + 4 * q + c;
    }
    for (int q = 0; q < 2; q++) {
        for (int c = 0; c < 4; c++) city.roofIndices[city.roofQuadCount + q][c] = e + 4 * q + c;
    }
    if (city.windowLightCount > CITY_WINDOW_LIGHTS - 4) cityOverflow("ka-zing");
    for (int c = 0; c < 4; c++) {
        if (y1 > 150) city.windowLights[city.windowLightCount++] = at(k[c], y1);
    }
    city.blocks[city.blockCount] = Vec3{(float)s, (float)r, 0.0f};
    city.wallVertexCount += 16;
    city.wallQuadCount += 4;
    city.roofVertexCount += 8;
    city.roofQuadCount += 2;
    city.blockCount += 1;
}
