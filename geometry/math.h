// Math and random helpers: the shared random generator, triangle normals, axis rotations and two
// shaping curves. The generator's state is one record; every draw from anywhere advances it.
#pragma once
#include <cstdint>

struct Vec3 {
    float x, y, z;
};

// The show's half-turn constant. Not the true pi: the sphere meshes rely on this exact value.
constexpr double PI = 3.141582653589793;

// The shared generator: the seed (0 when the program starts) and the draws taken so far. A test
// that needs the first state assigns a fresh record.
struct RandomState {
    uint32_t seed = 0;
    uint64_t draws = 0;
};
extern RandomState showRandom;

int irand();    // 0..32767
float frand();  // about 0..1, at most 1.0004659
void faceNormal(const Vec3* p0, const Vec3* p1, const Vec3* p2, Vec3* out);
Vec3 rotateX(float x, float y, float z, float angle);
Vec3 rotateY(float x, float y, float z, float angle);
Vec3 rotateZ(float x, float y, float z, float angle);
double clamp01(double x);  // x held to [0, 1]
float easeCos(float t);  // 0 below 0, 1 above 1, a cosine ramp between
float triWave(float x);  // period 2: -1 at even, +1 at odd integers

// Read-only views of the generator for tests that guard the draw order.
uint32_t randomSeed();
uint64_t randomDrawCount();
