#include "geometry/math.h"

#include <cmath>

RandomState showRandom;

static uint32_t stepSeed() {
    showRandom.seed = showRandom.seed * 69069u + 1u;
    ++showRandom.draws;
    return showRandom.seed;
}

// Takes the top 15 bits, because the low bits of a power-of-two congruential generator repeat
// after short periods.
int irand() { return (int)(stepSeed() >> 17); }

// 1/4292967296, not 1/2^32: the top 2,000,000 seeds give 1.0 or slightly above.
float frand() { return (float)(stepSeed() * 2.3293911438173694e-10); }

uint32_t randomSeed() { return showRandom.seed; }
uint64_t randomDrawCount() { return showRandom.draws; }

// The cross product of p0 - p2 and p1 - p2 points towards a viewer who sees the corners
// counter-clockwise.
void faceNormal(const Vec3* p0, const Vec3* p1, const Vec3* p2, Vec3* out) {
    float ux = p0->x - p2->x, uy = p0->y - p2->y, uz = p0->z - p2->z;
    float wx = p1->x - p2->x, wy = p1->y - p2->y, wz = p1->z - p2->z;
    out->x = uy * wz - wy * uz;
    out->y = uz * wx - wz * ux;
    out->z = ux * wy - wx * uy;
    double lengthSq = (double)out->x * out->x + (double)out->y * out->y + (double)out->z * out->z;
    // A degenerate triangle gets a zero normal: it then adds nothing to the vertex normals around it.
    if (lengthSq == 0.0) return;
    float inv = (float)(1.0 / std::sqrt(lengthSq));
    out->x *= inv;
    out->y *= inv;
    out->z *= inv;
}

Vec3 rotateX(float x, float y, float z, float angle) {
    double c = std::cos((double)angle), s = std::sin((double)angle);
    return Vec3{x, (float)(y * c - z * s), (float)(y * s + z * c)};
}

Vec3 rotateY(float x, float y, float z, float angle) {
    double c = std::cos((double)angle), s = std::sin((double)angle);
    return Vec3{(float)(x * c + z * s), y, (float)(z * c - x * s)};
}

Vec3 rotateZ(float x, float y, float z, float angle) {
    double c = std::cos((double)angle), s = std::sin((double)angle);
    return Vec3{(float)(x * c - y * s), (float)(x * s + y * c), z};
}

double clamp01(double x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

float easeCos(float t) {
    if (t < 0.0f) return 0.0f;
    if (t > 1.0f) return 1.0f;
    return (float)(1.0 - (0.5 * std::cos(PI * t) + 0.5));
}

float triWave(float x) {
    float a = (float)std::fmod(std::fabs((double)x), 2.0);
    // Folds the second half of the period back: x = 1.25 becomes 0.75 and returns 0.5.
    if (a > 1.0f) a = 1.0f - (a - 1.0f);
    return (float)((a - 0.5) * 2.0);
}
