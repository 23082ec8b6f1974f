// The intro and outro's bolts, kept apart from their drawing so they can be checked alone.
#pragma once
#include "geometry/math.h"  // Vec3

constexpr int BOLT_CAPACITY = 32768;  // particles the buffers hold
constexpr int BOLT_LIMIT = 32755;     // one call appends no more than this
constexpr int BOLT_COUNT = 4;
constexpr int PATH_POINTS = 13;

// Static and refilled from index 0 on every call; nothing here is allocated per frame.
struct BoltBuffers {
    Vec3 positions[BOLT_CAPACITY];
    float sizeFactors[BOLT_CAPACITY];  // level times twice the bolt's step
    float rotations[BOLT_CAPACITY];
    float fades[BOLT_CAPACITY];    // 0: the first frame of the sprite row
    int numbers[BOLT_CAPACITY];    // 1: the sheet's second row
    Vec3 points[BOLT_COUNT][PATH_POINTS];  // each bolt's control points of the last fill
};
extern BoltBuffers boltBuffers;
extern const float pathFigure[PATH_POINTS][2];  // the intro's angular figure, x and y

// The morph from the figure (0) to the circle (1).
float introFade(float t, float p);
float introCameraDistance(float t);
float boltStep(int bolt, float energy);
// Places bolt's 13 control points (four frand each) and walks its 12 segments (per step one
// irand, four frand while far from the segment's end, one frand for the rotation), appending
// particles from index count on. Returns the new count, never above BOLT_LIMIT: once it is
// reached no further walk starts, though later bolts still place their control points.
int fillBolt(int bolt, float energy, float m, float p, int count);
