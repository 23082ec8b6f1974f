// The city growing ring by ring: ground, flickering outlines, solid houses swaying with the
// flashes, pulsing window lights and the street lamps switching on from the centre.
#pragma once
#include "geometry/math.h"  // Vec3

struct Camera;

extern float lampSizes[16384];
extern Vec3 lampPositions[16384];

// Wall quads first .. first + count - 1 of the current wall arrays; tc0..tc3 per unit, may be null.
void drawCityWalls(int first, int count, unsigned int renderFlags, const Vec3* tc0, const Vec3* tc1,
                   const Vec3* tc2, const Vec3* tc3);
void cityGrowthEffect(float t, const Camera* camera, float collapse, float pulse, float sway);
