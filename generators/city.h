// The city: a radial street plan of 16 sectors and 8 rings, lots cut by random subdivision, a
// stack of one to four boxes on every final lot, window lights and street lamps. Flat arrays
// grouped by level, so a level range draws with one vertex-array call. Generated once, with every
// random draw in a fixed order, so the city is the same in every run.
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

// The city, one record: the arrays of every level, their counts and the level tables.
// Block b owns wall vertices 16b .. 16b + 15 (walls K1-K2, K2-K3, K3-K4, K4-K1), wall quads
// 4b .. 4b + 3, roof vertices 8b .. 8b + 7 (top, then bottom) and roof quads 2b, 2b + 1.
struct CityData {
    Vec3* wallPositions;
    Vec3* wallNormals;
    Vec3* wallTexA;  // window pattern coordinates
    Vec3* wallTexB;  // (0,0) (1,0) (1,1) (0,1) on every wall
    int (*wallIndices)[4];
    Vec3* roofPositions;
    Vec3* roofTexcoords;
    int (*roofIndices)[4];
    Vec3* groundPositions;  // one quad per sector and level, the lot before subdivision
    Vec3* groundTexcoords;
    int (*groundIndices)[4];
    Vec3* lamps;         // at height 8 along the streets, then scattered: exactly 16384
    Vec3* windowLights;  // top corners of blocks whose top is above 150
    Vec3* blocks;        // (sector, level, 0) per block, in generation order
    float ringRadius[16][16];  // [sector][ring], in units of 16 world units

    // Zero-filled at allocation and written by the city effects, not by the generator.
    Vec3* wallPositionsAnim;
    Vec3* wallNormalsAnim;
    Vec3* roofPositionsAnim;
    Vec3* roofNormals;

    int wallVertexCount, wallQuadCount, roofVertexCount, roofQuadCount;
    int groundVertexCount, groundQuadCount, lampCount, windowLightCount, blockCount;

    // Cumulative counts after each level: level r's items run from entry r - 1 (or 0) to entry r.
    int levelWallQuads[CITY_LEVELS];
    int levelRoofQuads[CITY_LEVELS];
    int levelLamps[CITY_LEVELS];
    int levelWindowLights[CITY_LEVELS];
    int levelGroundQuads[CITY_LEVELS];
};
extern CityData city;

// Where level r starts in one of the tables above.
inline int levelStart(const int* table, int level) { return level == 0 ? 0 : table[level - 1]; }

// Where the generator's overflow checks end up (they never fire with the show's arrays): the show
// points this at its fatal error box; alone, the generator prints the text and aborts.
[[noreturn]] void cityOverflow(const char* text);
extern void (*cityOverflowHandler)(const char* text);

// Called for every final lot as its building is placed, with the lot after its edges are evened
// (before any inset) and the footprint the building stands on; null in the show. The image tool
// draws the ground map from it, so the map's lots lie under the show's houses.
extern void (*cityLotSeen)(int level, int sector, const Vec3 plot[4], const Vec3 footprint[4], int height);

// Allocates every array (once; later calls reuse them), resets the counts, generates everything.
void buildCity();
// Recursive lot subdivision of the quadrilateral P0..P3 (three floats each); a final lot gets a
// building.
void subdivideLot(int level, int sector, const float* p0, const float* p1, const float* p2, const float* p3,
                  int depth);
// Stacks the blocks of one building, each set in by a further fifth towards the lot's centre.
void placeBuilding(int level, int sector, const float* p0, const float* p1, const float* p2, const float* p3,
                   int height, int segments, int noExtraFloor);
// Appends one block: walls, roof and floor quads, window coordinates, normals, window lights.
void emitSegment(int level, int sector, const float* k1, const float* k2, const float* k3, const float* k4,
                 float y0, float y1, int floors);

// Steps of the generator, callable on their own by the tests and the benchmarks.

// Allocates the arrays on the first call and zero-fills them; resets every count and table.
void resetCity();
// The ring radii of all sectors: 16 x 15 pairs of draws.
void buildRingRadii();
// One ground quad between the radii rho0 and rho1 (world units) from angle a0 to a1.
void appendGroundQuad(float a0, float a1, float rho0, float rho1);

// How a lot of measured sides L01 and L03 is cut, for the random threshold m (64 to 96).
constexpr int LOT_FINAL = 0;
constexpr int LOT_SPLIT_01 = 1;    // in two across the 0-1 edge
constexpr int LOT_SPLIT_03 = 2;    // in two across the 0-3 edge
constexpr int LOT_SPLIT_FOUR = 3;  // in four
int chooseLotSplit(float l01, float l03, float m);
// Decisions of subdivideLot since start by depth (7 = 7 and deeper) and kind, for the tests.
extern long lotDecisions[8][4];
