// The tube effects' arithmetic, apart from the drawing, for the tests.
#pragma once
#include "geometry/math.h"  // Vec3

struct NestedTube {
    float radius;
    int offset;      // ahead of the first tube in units of pos: two diagrams per unit
    float distance;  // of its wall from the eye
};

extern NestedTube nestedTubes[4];  // rebuilt on every call
extern long tubeQuadsDrawn;        // since start, for the tests

// The shape of one tubeEffect call, as the quads need it.
struct TubeShape {
    float radius, radiusScaleX, radiusScaleY;
    float segmentLength, lengthScale;
    int slices, rings;
    float twist;
    float frac;  // fmod(pos / period, 1)
};

struct TubeQuad {
    Vec3 corners[4];    // P0..P3, in drawing order
    Vec3 normal;        // faceNormal(P0, P1, P2)
    float st[4][2];     // texture coordinates of the corners, the same on units 0 and 1
};

float tubeTexCoordS(float x);                         // floor(x) + warp of the fraction
int tubeImageIndex(float base, int seg, int textureCount);  // negative remainders become 0
void tubeQuad(const TubeShape* shape, int seg, int ring, int slice, TubeQuad* out);
void orderNestedTubes(const float eye[3], NestedTube tubes[4]);
