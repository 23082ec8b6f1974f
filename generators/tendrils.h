// The tendril cloud: 32768 points grown once at start-up by a random-walk aggregation towards
// the centre; Scene A streams sprites through it.
#pragma once
#include "geometry/math.h"  // Vec3

constexpr int TENDRIL_POINTS = 32768;

extern Vec3* tendrilPoints;     // allocated by the first growth, never freed; point 0 the origin
extern int tendrilPointCount;   // TENDRIL_POINTS once grown

typedef void (*ProgressFn)();  // one step of the caller's progress display

// Start-up calls growTendrils(0.005, 32, 6.0, 0.05, 0.1, drawLoadProgress). The stick test searches
// a uniform grid over the points; the first point in index order within reach is the one found.
// progress (may be null) runs whenever the point count lands on a multiple of 2048.
void growTendrils(float step, int spikeLength, float startRadius, float wobble, float pull,
                  ProgressFn progress = nullptr);
// The same growth with the stick test as a plain scan over the leading points: the reference
// the grid search must match point for point, draw for draw.
void growTendrilsPlainScan(float step, int spikeLength, float startRadius, float wobble, float pull);

// The walk's two steps. A spawned walker sits on the sphere of startRadius facing the origin
// (six frand draws); a move takes one lattice step, wraps y into (-8, 8) and turns (six draws).
void spawnTendrilWalker(Vec3* p, Vec3* dir, float startRadius);
void moveTendrilWalker(Vec3* p, Vec3* dir, float step, float wobble, float pull);
