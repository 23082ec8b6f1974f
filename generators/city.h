// The city: a radial street plan of 16 sectors and 8 rings, lots cut by random subdivision, a
// stack of one to four boxes on every final lot, window lights and street lamps. Flat arrays
// grouped by level, so a level range draws with one vertex-array call. Generated once.
#pragma once
#include "geometry/math.h"  // Vec3

constexpr int CITY_WALL_VERTICES = 100000;
constexpr int CITY_WALL_QUADS = 25000;
constexpr int CITY_ROOF_VERTICES = 50000;
constexpr int CITY_ROOF_QUADS = 12500;
constexpr int CITY_GROUND_VERTICES = 1024;
constexpr int CITY_GROUND_QUADS = 256;
constexpr int CITY_LAMPS = 16384;
constexpr int CITY_WINDOW_LIGHTS = 1024;
constexpr int CITY_BLOCKS = 6250;
constexpr int CITY_LEVELS = 8;

extern Vec3* cityWallPositions;
extern Vec3* cityWallNormals;
extern Vec3* cityWallTexA;
extern Vec3* cityWallTexB;
extern int (*cityWallIndices)[4];
extern Vec3* cityRoofPositions;
extern Vec3* cityRoofTexcoords;
extern int (*cityRoofIndices)[4];
extern Vec3* cityGroundPositions;
extern Vec3* cityGroundTexcoords;
extern int (*cityGroundIndices)[4];
extern Vec3* cityLamps;
extern Vec3* cityWindowLights;
extern Vec3* cityBlocks;  // (sector, level, 0) per block, in generation order
extern float cityRingRadius[16][16];  // [sector][ring], in units of 16 world units

// Written by the city effects, not by the generator.
extern Vec3* cityWallPositionsAnim;
extern Vec3* cityWallNormalsAnim;
extern Vec3* cityRoofPositionsAnim;
extern Vec3* cityRoofNormals;
extern Vec3* wallPositionsNow;  // what is drawn: the static arrays or the animated ones
extern Vec3* wallNormalsNow;
extern Vec3* roofPositionsNow;

extern int cityWallVertexCount, cityWallQuadCount, cityRoofVertexCount, cityRoofQuadCount;
extern int cityGroundVertexCount, cityGroundQuadCount, cityLampCount, cityWindowLightCount, cityBlockCount;

// Cumulative counts after each level: level r's items run from entry r - 1 (or 0) to entry r.
extern int levelWallQuads[CITY_LEVELS];
extern int levelRoofQuads[CITY_LEVELS];
extern int levelLamps[CITY_LEVELS];
extern int levelWindowLights[CITY_LEVELS];
extern int levelGroundQuads[CITY_LEVELS];

void buildCity();
void subdivideLot(int level, int sector, const float* p0, const float* p1, const float* p2, const float* p3,
                  int depth);
void placeBuilding(int level, int sector, const float* p0, const float* p1, const float* p2, const float* p3,
                   int height, int segments, int noExtraFloor);
void emitSegment(int level, int sector, const float* k1, const float* k2, const float* k3, const float* k4,
                 float y0, float y1, int floors);
