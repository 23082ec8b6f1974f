// The tendril cloud: 32768 points grown once at start-up by a random-walk aggregation towards
// the centre; Scene A streams sprites through it.
#pragma once
#include "geometry/math.h"  // Vec3

constexpr int TENDRIL_POINTS = 32768;

extern Vec3* tendrilPoints;
extern int tendrilPointCount;

void growTendrils(float step, int spikeLength, float startRadius, float wobble, float pull);
