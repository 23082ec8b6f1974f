#include <gtest/gtest.h>

#include <csignal>  // SIGABRT
#ifndef _WIN32  // the determinism check below forks
#include <sys/wait.h>  // waitpid
#include <unistd.h>    // fork, pipe
#endif

#include <cmath>
#include <cstdint>
#include <cstring>

#include "generators/city.h"
#include "platform/errors.h"  // fatalError
#include "geometry/math.h"
#include "support/replay_random.h"  // ReplayGenerator

namespace {

// Gives each test a newly built city. The random state is not reset here, so these tests may rely
// only on rules that hold for any city.
class City : public ::testing::Test {
protected:
    void SetUp() override { buildCity(); }
};

// The tables hold running totals, so a quad belongs to the first level whose total exceeds its
// index. With totals 8 and 20, quad 7 is in level 0 and quad 8 in level 1. Empty levels are passed
// over, and -1 means the quad lies beyond the last total.
int levelOfQuad(const int* table, int quad) {
    for (int r = 0; r < CITY_LEVELS; r++) {
        if (quad < table[r]) return r;
    }
    return -1;
}

}  // namespace

TEST(CityRings, ReplayOfTheDrawPairsAndTheCopyRule) {
    resetCity();
    ReplayGenerator replay{randomSeed()};
    uint64_t draws = randomDrawCount();
    buildRingRadii();
    EXPECT_EQ(randomDrawCount() - draws, 16u * 15u * 2u);  // two draws for every ring from 1 on, all sectors
    int copies = 0;
    for (int s = 0; s < 16; s++) {
        EXPECT_EQ(city.ringRadius[s][0] * 16, 128.0f) << s;
        float step = 3.0f, previous = 8.0f;
        for (int r = 1; r < 16; r++) {
            float grow = replay.frand();
            float own = (float)(previous + (grow * 0.8 + 0.6) * step);
            step = (float)(step * 1.333);
            bool copy = replay.frand() < 0.3 && s > 1;
            float expected = copy ? city.ringRadius[s - 1][r] : own;
            EXPECT_EQ(city.ringRadius[s][r], expected) << s << " " << r;
            if (s <= 1) {
                EXPECT_EQ(city.ringRadius[s][r], own) << "sector " << s << " never copies";
            }
            copies += copy;
            previous = city.ringRadius[s][r];
        }
    }
    EXPECT_GT(copies, 0);  // the rule was exercised
}

TEST(CityLots, SplitRule) {
    // A lot is split in two across its longer side when that side exceeds m and is more than 1.3
    // times the shorter one: 131 by 100 qualifies, 130 by 100 does not. Otherwise it is split in
    // four if both sides exceed m, and is final if not. 97 by 126 has a ratio just under 1.3,
    // hence four.
    struct Case {
        float l01, l03, m;
        int kind;
    } cases[] = {
        {64, 64, 64, LOT_FINAL},         {60, 30, 64, LOT_FINAL},       {100, 80, 96, LOT_FINAL},
        {97, 97, 96, LOT_SPLIT_FOUR},    {97, 126, 96, LOT_SPLIT_FOUR}, {200, 100, 96, LOT_SPLIT_01},
        {100, 200, 96, LOT_SPLIT_03},    {131, 100, 64, LOT_SPLIT_01},  {130, 100, 64, LOT_SPLIT_FOUR},
        {200, 60, 96, LOT_SPLIT_01},     {200, 60, 201, LOT_FINAL},     {60, 200, 96, LOT_SPLIT_03},
        {90, 70, 80, LOT_FINAL},  // not long enough for two, too short across for four
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooseLotSplit(c.l01, c.l03, c.m), c.kind) << c.l01 << " x " << c.l03 << ", m " << c.m;
    }
}

namespace {

struct Lot {
    float width, depth;  // along P0-P1 and P0-P3
};

// An axis-aligned lot: P0 at the origin, P1 along x, P3 along z.
void subdivideRectangle(const Lot& lot, int level, int depth) {
    float p0[3] = {0, 0, 0}, p1[3] = {lot.width, 0, 0}, p2[3] = {lot.width, 0, lot.depth}, p3[3] = {0, 0, lot.depth};
    subdivideLot(level, 3, p0, p1, p2, p3, depth);
}

// A running count of the decisions taken at one depth. The tests use differences of it and do not
// depend on resetCity to clear it.
long decisions(int depth, int kind) { return lotDecisions[depth][kind]; }

}  // namespace

// Inset shrinks a depth-0 lot to between 0.6 and 0.9 of its size before it is measured: 160 and
// more is over 96 whatever the draw, 64 or less never reaches the threshold.
TEST(CityLots, FirstDecisionOfHandMadeLots) {
    // The inset scales both sides alike, so the ratio survives whatever is drawn: 400 by 200 stays
    // at 2 and is split in two, while 170 by 200 stays near 1.18 and is split in four.
    struct Case {
        Lot lot;
        int kind;
    } cases[] = {
        {{60, 60}, LOT_FINAL},        {{64, 40}, LOT_FINAL},       {{30, 64}, LOT_FINAL},
        {{200, 200}, LOT_SPLIT_FOUR}, {{170, 200}, LOT_SPLIT_FOUR}, {{400, 200}, LOT_SPLIT_01},
        {{200, 400}, LOT_SPLIT_03},
    };
    for (const Case& c : cases) {
        resetCity();
        long before[4];
        for (int k = 0; k < 4; k++) before[k] = decisions(0, k);
        subdivideRectangle(c.lot, 5, 0);
        for (int k = 0; k < 4; k++) {
            // The children of a split are counted at depth 1 and beyond, so exactly one decision
            // appears at depth 0.
            EXPECT_EQ(decisions(0, k) - before[k], k == c.kind ? 1 : 0) << c.lot.width << " x " << c.lot.depth;
        }
    }
}

// Level 4 and beyond builds single blocks: the final lots are the blocks, and every split of a
// lot into n children adds n - 1 final lots.
TEST(CityLots, FinalLotsMatchTheSplits) {
    Lot lots[] = {{60, 60}, {200, 200}, {400, 200}, {200, 400}, {700, 130}, {1000, 1000}};
    for (const Lot& lot : lots) {
        resetCity();
        long before[4];
        for (int k = 0; k < 4; k++) {
            before[k] = 0;
            for (int d = 0; d < 8; d++) before[k] += lotDecisions[d][k];
        }
        subdivideRectangle(lot, 4, 0);
        long made[4];
        for (int k = 0; k < 4; k++) {
            made[k] = -before[k];
            for (int d = 0; d < 8; d++) made[k] += lotDecisions[d][k];
        }
        EXPECT_EQ(city.blockCount, made[LOT_FINAL]) << lot.width << " x " << lot.depth;
        EXPECT_EQ(made[LOT_FINAL], 1 + made[LOT_SPLIT_01] + made[LOT_SPLIT_03] + 3 * made[LOT_SPLIT_FOUR]);
        if (lot.width <= 64 && lot.depth <= 64) {
            EXPECT_EQ(city.blockCount, 1);
        }
        // Every block stands inside the lot.
        for (int i = 0; i < city.roofVertexCount; i++) {
            EXPECT_GE(city.roofPositions[i].x, 0.0f);
            EXPECT_LE(city.roofPositions[i].x, lot.width);
            EXPECT_GE(city.roofPositions[i].z, 0.0f);
            EXPECT_LE(city.roofPositions[i].z, lot.depth);
        }
    }
}

// Depth 0 insets without drawing for the decision; deeper lots draw and inset above 0.7. The
// first block's floor quad is the final lot's corners P0..P3.
TEST(CityLots, InsetAtDepthZeroAlwaysDeeperOnADraw) {
    for (int trial = 0; trial < 12; trial++) {
        for (int depth = 0; depth < 2; depth++) {
            resetCity();
            ReplayGenerator replay{randomSeed()};
            bool inset = depth == 0 || replay.frand() > 0.7;
            subdivideRectangle(Lot{50, 40}, 6, depth);
            ASSERT_EQ(city.blockCount, 1);
            const Vec3* floor = city.roofPositions + 4;
            float lot[4][2] = {{0, 0}, {50, 0}, {50, 40}, {0, 40}};
            bool unchanged = true;
            for (int c = 0; c < 4; c++) unchanged &= floor[c].x == lot[c][0] && floor[c].z == lot[c][1];
            EXPECT_EQ(unchanged, !inset) << "trial " << trial << ", depth " << depth;
            if (inset) {  // towards the centre by 0.6 to 0.9
                double spread = (floor[1].x - floor[0].x) / 50.0;
                EXPECT_GE(spread, 0.59);
                EXPECT_LE(spread, 0.91);
            }
        }
    }
}

// A small lot at depth 0: inset and threshold, then segments, extra, noExtraFloor, height, a
// discarded draw, the floor height, and per block one discarded draw and eight window draws.
TEST(CityLots, BuildingDrawsReplayPerLevel) {
    for (int level = 0; level < 7; level++) {
        for (int trial = 0; trial < 6; trial++) {
            resetCity();
            ReplayGenerator replay{randomSeed()};
            uint64_t draws = randomDrawCount();
            subdivideRectangle(Lot{50, 40}, level, 0);
            replay.frand(), replay.frand();
            int segments = 1;
            if (level <= 3 && (replay.irand() & 255) > 192) segments = replay.irand() % 3 + 2;
            int extra = replay.irand() % 10 == 0 ? replay.irand() % 5 + 5 : 0;
            int noExtraFloor = segments >= 3 ? replay.irand() % 3 == 0 : 0;
            int height = (int)(std::pow((12.0 - level) / 12.0, 6) * 20 + 4 + (replay.irand() % 8) + extra);
            replay.irand();
            float unit = (float)(((double)replay.frand() + 2) / 3 * 10);  // the sum in double, not float
            ASSERT_EQ(city.blockCount, segments) << level;
            EXPECT_EQ(randomDrawCount() - draws, replay.taken + 9u * segments);
            int floors = height / segments;
            int floorsTop = noExtraFloor ? floors : floors + 1;
            float y0 = (float)((double)(float)(floors * (double)unit) * (segments - 1));
            float top = (float)(y0 + (double)unit * floorsTop);
            EXPECT_EQ(city.roofPositions[8 * (segments - 1)].y, top) << "level " << level << ", trial " << trial;
            EXPECT_GE(height, level == 0 ? 24 : 4);
            EXPECT_LE(height, level == 6 ? 11 + 9 : 31 + 9);
        }
    }
}

// A trapezoid's longer parallel edge is shrunk about its midpoint to the shorter one's length.
TEST(CityLots, OppositeEdgesAreEvened) {
    resetCity();
    float p0[3] = {0, 0, 0}, p1[3] = {40, 0, 0}, p2[3] = {50, 0, 30}, p3[3] = {-10, 0, 30};
    subdivideLot(6, 0, p0, p1, p2, p3, 1);
    ASSERT_EQ(city.blockCount, 1);
    const Vec3* floor = city.roofPositions + 4;
    float bottom = std::hypot(floor[1].x - floor[0].x, floor[1].z - floor[0].z);
    float top = std::hypot(floor[2].x - floor[3].x, floor[2].z - floor[3].z);
    EXPECT_NEAR(bottom, top, 1e-3);
    EXPECT_NEAR(floor[2].x + floor[3].x, 40.0f, 1e-3);  // about the midpoint (20, 30)
}

TEST_F(City, BlockLayout) {
    ASSERT_GT(city.blockCount, 0);
    EXPECT_EQ(city.wallVertexCount, 16 * city.blockCount);
    EXPECT_EQ(city.wallQuadCount, 4 * city.blockCount);
    EXPECT_EQ(city.roofVertexCount, 8 * city.blockCount);
    EXPECT_EQ(city.roofQuadCount, 2 * city.blockCount);
    for (int b = 0; b < city.blockCount; b++) {
        for (int q = 0; q < 4; q++) {
            for (int c = 0; c < 4; c++) ASSERT_EQ(city.wallIndices[4 * b + q][c], 16 * b + 4 * q + c);
        }
        for (int q = 0; q < 2; q++) {
            for (int c = 0; c < 4; c++) ASSERT_EQ(city.roofIndices[2 * b + q][c], 8 * b + 4 * q + c);
        }
        const Vec3* wall = city.wallPositions + 16 * b;
        const Vec3* roof = city.roofPositions + 8 * b;
        float y0 = wall[0].y, y1 = wall[2].y;
        ASSERT_LT(y0, y1);
        for (int side = 0; side < 4; side++) {
            const Vec3* v = wall + 4 * side;
            const Vec3* next = wall + 4 * ((side + 1) & 3);
            ASSERT_EQ(v[0].y, y0);
            ASSERT_EQ(v[1].y, y0);
            ASSERT_EQ(v[2].y, y1);
            ASSERT_EQ(v[3].y, y1);
            ASSERT_TRUE(v[1].x == v[2].x && v[1].z == v[2].z && v[0].x == v[3].x && v[0].z == v[3].z);
            ASSERT_TRUE(v[1].x == next[0].x && v[1].z == next[0].z);  // walls go round the block
            // Top corners K1..K4 are the walls' first corners; the floor runs the other way.
            ASSERT_TRUE(roof[side].x == v[0].x && roof[side].z == v[0].z && roof[side].y == y1);
            ASSERT_TRUE(roof[7 - side].x == v[0].x && roof[7 - side].z == v[0].z && roof[7 - side].y == y0);
            const Vec3& n = city.wallNormals[16 * b + 4 * side];
            EXPECT_NEAR(n.x * n.x + n.y * n.y + n.z * n.z, 1.0f, 1e-5);
            EXPECT_NEAR(n.y, 0.0f, 1e-6);
            EXPECT_NEAR(n.x * (v[1].x - v[0].x) + n.z * (v[1].z - v[0].z), 0.0f, 1e-3);
            for (int c = 1; c < 4; c++) ASSERT_EQ(city.wallNormals[16 * b + 4 * side + c].x, n.x);
            const float b01[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int c = 0; c < 4; c++) {
                ASSERT_EQ(city.wallTexB[16 * b + 4 * side + c].x, b01[c][0]);
                ASSERT_EQ(city.wallTexB[16 * b + 4 * side + c].y, b01[c][1]);
            }
            const Vec3* a = city.wallTexA + 16 * b + 4 * side;
            ASSERT_EQ(std::fmod(a[0].x * 16, 1.0f), 0.0f);  // starts in sixteenths
            ASSERT_EQ(std::fmod(a[0].y * 16, 1.0f), 0.0f);
            ASSERT_EQ(a[1].x - a[0].x, a[2].x - a[3].x);
        }
        // The block's level is the level whose wall and roof ranges hold its quads.
        int level = (int)city.blocks[b].y;
        ASSERT_EQ(levelOfQuad(city.levelWallQuads, 4 * b), level);
        ASSERT_EQ(levelOfQuad(city.levelRoofQuads, 2 * b), level);
        ASSERT_LE(level, 6);
        ASSERT_GE(city.blocks[b].x, 0.0f);
        ASSERT_LE(city.blocks[b].x, 15.0f);
    }
}

TEST_F(City, LevelTablesAreCumulativeAndEndAtTheTotals) {
    const int* tables[] = {city.levelWallQuads, city.levelRoofQuads, city.levelLamps, city.levelWindowLights, city.levelGroundQuads};
    for (const int* table : tables) {
        for (int r = 1; r < CITY_LEVELS; r++) EXPECT_GE(table[r], table[r - 1]);
    }
    EXPECT_EQ(city.levelWallQuads[7], city.wallQuadCount);
    EXPECT_EQ(city.levelRoofQuads[7], city.roofQuadCount);
    EXPECT_EQ(city.levelWindowLights[7], city.windowLightCount);
    EXPECT_EQ(city.levelGroundQuads[7], city.groundQuadCount);
    EXPECT_EQ(city.groundQuadCount, 7 * 16);  // one per sector below level 7
    EXPECT_EQ(city.groundVertexCount, 4 * city.groundQuadCount);
    EXPECT_EQ(city.levelWallQuads[7], city.levelWallQuads[6]);  // level 7 has no houses
    EXPECT_EQ(city.levelLamps[7] - city.levelLamps[6], 7 * 16);  // only its ring lamps
    EXPECT_LT(city.levelLamps[7], city.lampCount);
}

TEST_F(City, GroundQuadsSpanTheirRing) {
    for (int r = 0; r < 7; r++) {
        for (int s = 0; s < 16; s++) {
            int q = 16 * r + s;
            const Vec3* v = city.groundPositions + 4 * q;
            float outer = city.ringRadius[s][r + 1] * 16, inner = city.ringRadius[s][r] * 16;
            EXPECT_NEAR(std::hypot(v[0].x, v[0].z), outer, 1e-3);
            EXPECT_NEAR(std::hypot(v[3].x, v[3].z), inner, 1e-3);
            for (int c = 0; c < 4; c++) {
                EXPECT_EQ(v[c].y, 0.0f);
                EXPECT_EQ(city.groundIndices[q][c], 4 * q + c);
                EXPECT_NEAR(city.groundTexcoords[4 * q + c].x, v[c].x / 2400.0 + 0.5, 1e-6);
                EXPECT_NEAR(city.groundTexcoords[4 * q + c].y, v[c].z / 2400.0 + 0.5, 1e-6);
            }
        }
    }
}

TEST_F(City, LampsStreetsThenScatter) {
    EXPECT_EQ(city.lampCount, CITY_LAMPS);
    for (int i = 0; i < city.lampCount; i++) ASSERT_EQ(city.lamps[i].y, 8.0f);
    // Level 0 has no ring lamps: all of its lamps lie on the radial streets.
    for (int i = 0; i < city.levelLamps[0]; i++) {
        double angle = std::atan2(city.lamps[i].x, city.lamps[i].z);
        if (angle < 0) angle += 2 * PI;
        double sector = angle / (2 * PI / 16);
        EXPECT_NEAR(sector, std::round(sector), 1e-4) << i;
    }
    for (int i = city.levelLamps[7]; i < city.lampCount; i++) {
        double d = std::hypot(city.lamps[i].x, city.lamps[i].z);
        ASSERT_GE(d, 1.8 * 512 - 0.1);
        ASSERT_LE(d, 16.81 * 512);
    }
}

// The generator's seed n steps back: 69069 is odd, so the step x 69069 + 1 inverts modulo 2^32.
static uint32_t seedBefore(uint32_t seed, int steps) {
    uint32_t inverse = 69069u;
    for (int i = 0; i < 5; i++) inverse *= 2u - 69069u * inverse;  // Newton: 5 rounds give 32 bits
    for (int i = 0; i < steps; i++) seed = (seed - 1u) * inverse;
    return seed;
}

// The scatter is the city's last use of the generator: two draws per lamp, replayed from the seed
// before them with the distance and angle computed in double, each rounded to float once.
TEST_F(City, ScatteredLampsReplayTheirTwoDraws) {
    int first = city.levelLamps[7], scattered = city.lampCount - first;
    ASSERT_GT(scattered, 10000);
    ReplayGenerator replay{seedBefore(randomSeed(), 2 * scattered)};
    for (int i = first; i < city.lampCount; i++) {
        float d = (float)((double)replay.frand() * 15 + 1.8);
        float angle = (float)(replay.frand() * PI * 2);
        ASSERT_EQ(city.lamps[i].x, (float)(std::sin((double)angle) * d * 512)) << i;
        ASSERT_EQ(city.lamps[i].z, (float)(std::cos((double)angle) * d * 512)) << i;
    }
    EXPECT_EQ(replay.seed, randomSeed());
}

TEST_F(City, WindowLightsOnlyAboveHeight150) {
    int expected = 0;
    for (int b = 0; b < city.blockCount; b++) expected += city.roofPositions[8 * b].y > 150 ? 4 : 0;
    EXPECT_EQ(city.windowLightCount, expected);
    EXPECT_GT(city.windowLightCount, 0);
    for (int i = 0; i < city.windowLightCount; i++) ASSERT_GT(city.windowLights[i].y, 150.0f);
}

TEST(CityBlocks, TopAtExactly150AddsNoWindowLights) {
    resetCity();
    float k1[3] = {0, 0, 0}, k2[3] = {10, 0, 0}, k3[3] = {10, 0, 10}, k4[3] = {0, 0, 10};
    emitSegment(2, 1, k1, k2, k3, k4, 0.0f, 150.0f, 15);
    EXPECT_EQ(city.windowLightCount, 0);
    emitSegment(2, 1, k1, k2, k3, k4, 0.0f, std::nextafter(150.0f, 200.0f), 15);
    ASSERT_EQ(city.windowLightCount, 4);
    EXPECT_EQ(city.windowLights[1].x, 10.0f);  // K2
    EXPECT_EQ(city.blockCount, 2);
    EXPECT_EQ(city.blocks[1].x, 1.0f);
    EXPECT_EQ(city.blocks[1].y, 2.0f);
}

// One discarded draw, then the two window draws of every wall; the pattern spans 8 units per
// window along the wall and the nominal floors up it.
TEST(CityBlocks, WindowCoordinatesReplay) {
    resetCity();
    float k1[3] = {0, 0, 0}, k2[3] = {40, 0, 0}, k3[3] = {40, 0, 20}, k4[3] = {0, 0, 20};
    ReplayGenerator replay{randomSeed()};
    uint64_t draws = randomDrawCount();
    emitSegment(0, 0, k1, k2, k3, k4, 0.0f, 80.0f, 8);
    EXPECT_EQ(randomDrawCount() - draws, 9u);
    replay.irand();
    int lengths[4] = {5, 2, 5, 2};
    for (int side = 0; side < 4; side++) {
        float us = (replay.irand() & 15) * 0.0625f;
        float vs = (replay.irand() & 15) * 0.0625f;
        const Vec3* a = city.wallTexA + 4 * side;
        EXPECT_EQ(a[0].x, us);
        EXPECT_EQ(a[0].y, vs);
        EXPECT_FLOAT_EQ(a[2].x - us, lengths[side] * 0.0625f * 0.25f);
        EXPECT_FLOAT_EQ(a[2].y - vs, 8 * 0.0625f * 0.25f);
    }
}

// Stacked blocks step in by a fifth towards the centre; the top one is a floor taller.
TEST(CityBlocks, BuildingStacksSteppedBlocks) {
    resetCity();
    float p0[3] = {0, 0, 0}, p1[3] = {100, 0, 0}, p2[3] = {100, 0, 100}, p3[3] = {0, 0, 100};
    ReplayGenerator replay{randomSeed()};
    placeBuilding(1, 4, p0, p1, p2, p3, 12, 3, 0);
    float unit = (float)((replay.frand() + 2) / 3.0 * 10);
    ASSERT_EQ(city.blockCount, 3);
    float shrink[3] = {1.0f, 0.8f, (float)(0.8f - 0.2)};
    for (int i = 0; i < 3; i++) {
        const Vec3* floor = city.roofPositions + 8 * i + 4;  // P0..P3 of the stepped lot
        EXPECT_FLOAT_EQ(floor[0].x, 50 - 50 * shrink[i]) << i;
        EXPECT_FLOAT_EQ(floor[2].z, 50 + 50 * shrink[i]) << i;
        EXPECT_FLOAT_EQ(floor[0].y, (float)(4 * unit) * i);
        int floorsHere = i == 2 ? 5 : 4;
        EXPECT_FLOAT_EQ(city.roofPositions[8 * i].y, floor[0].y + unit * floorsHere);
    }
}

TEST(CityCapacity, FatalTexts) {
    struct Case {
        int* count;
        int value;
        const char* text;
    } cases[] = {
        {&city.wallVertexCount, CITY_WALL_VERTICES - 16, "Out of array shitfuck asshole \\(talo\\)"},
        {&city.wallQuadCount, CITY_WALL_QUADS - 4, "Out of array shitfuck asshole \\(talo\\)"},
        {&city.roofVertexCount, CITY_ROOF_VERTICES - 7, "Out of array shitfuck asshole \\(katto\\)"},
        {&city.roofQuadCount, CITY_ROOF_QUADS - 1, "Out of array shitfuck asshole \\(katto\\)"},
        {&city.windowLightCount, CITY_WINDOW_LIGHTS - 3, "ka-zing"},
    };
    float k1[3] = {0, 0, 0}, k2[3] = {10, 0, 0}, k3[3] = {10, 0, 10}, k4[3] = {0, 0, 10};
    // Alone, the generator aborts with the text; the show's start-up hands its overflows to the
    // fatal error path (text, box, exit code 0), as below.
    resetCity();
    city.windowLightCount = CITY_WINDOW_LIGHTS - 3;
#ifdef _WIN32
    auto aborted = ::testing::ExitedWithCode(3);  // abort's exit code there
#else
    auto aborted = ::testing::KilledBySignal(SIGABRT);
#endif
    EXPECT_EXIT(emitSegment(0, 0, k1, k2, k3, k4, 0, 200, 20), aborted, "error: ka-zing");
    void (*savedHandler)(const char*) = cityOverflowHandler;
    cityOverflowHandler = fatalError;
    for (const Case& c : cases) {
        resetCity();
        *c.count = c.value - 1;  // one block still fits
        emitSegment(0, 0, k1, k2, k3, k4, 0, 200, 20);
        resetCity();
        *c.count = c.value;
        EXPECT_EXIT(emitSegment(0, 0, k1, k2, k3, k4, 0, 200, 20), ::testing::ExitedWithCode(0), c.text);
    }
    int* ground[] = {&city.groundVertexCount, &city.groundQuadCount};
    int full[] = {CITY_GROUND_VERTICES - 3, CITY_GROUND_QUADS};
    for (int i = 0; i < 2; i++) {
        resetCity();
        *ground[i] = full[i] - 1;
        appendGroundQuad(0.0f, 0.4f, 128.0f, 160.0f);
        resetCity();
        *ground[i] = full[i];
        EXPECT_EXIT(appendGroundQuad(0.0f, 0.4f, 128.0f, 160.0f), ::testing::ExitedWithCode(0), "blahagsdf");
    }
    cityOverflowHandler = savedHandler;
}

// The builds run in forked children: POSIX only.
#ifndef _WIN32
namespace {

// Takes the hash so far and returns it extended by more bytes, so calls can be chained over
// several arrays. The order of the bytes, and so of the arrays, affects the result.
uint64_t fnv(uint64_t h, const void* data, size_t bytes) {
    const unsigned char* p = (const unsigned char*)data;
    for (size_t i = 0; i < bytes; i++) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

struct CityPrint {
    uint64_t hash, draws;
};

CityPrint buildAndPrint() {
    uint64_t draws = randomDrawCount();
    buildCity();
    uint64_t h = 1469598103934665603ull;
    h = fnv(h, city.ringRadius, sizeof city.ringRadius);
    h = fnv(h, city.wallPositions, sizeof(Vec3) * (size_t)city.wallVertexCount);
    h = fnv(h, city.wallNormals, sizeof(Vec3) * (size_t)city.wallVertexCount);
    h = fnv(h, city.wallTexA, sizeof(Vec3) * (size_t)city.wallVertexCount);
    h = fnv(h, city.roofPositions, sizeof(Vec3) * (size_t)city.roofVertexCount);
    h = fnv(h, city.groundPositions, sizeof(Vec3) * (size_t)city.groundVertexCount);
    h = fnv(h, city.lamps, sizeof(Vec3) * (size_t)city.lampCount);
    h = fnv(h, city.windowLights, sizeof(Vec3) * (size_t)city.windowLightCount);
    h = fnv(h, city.blocks, sizeof(Vec3) * (size_t)city.blockCount);
    const int* tables[] = {city.levelWallQuads, city.levelRoofQuads, city.levelLamps, city.levelWindowLights, city.levelGroundQuads};
    for (const int* table : tables) h = fnv(h, table, sizeof(int) * CITY_LEVELS);
    return CityPrint{h, randomDrawCount() - draws};
}

// Builds the city in a child that starts from this process's generator state.
CityPrint printInChild() {
    int fds[2];
    if (pipe(fds) != 0) return CityPrint{0, 0};
    // The child gets a copy of this process's memory, including the random state. Its draws do not
    // advance the parent, so two children in a row start from the same state.
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        CityPrint p = buildAndPrint();
        ssize_t written = write(fds[1], &p, sizeof p);
        // _exit skips the exit handlers and stream buffers inherited from the test program, which
        // would otherwise run or be written a second time.
        _exit(written == (ssize_t)sizeof p ? 0 : 1);
    }
    // The parent must close its own writing end, or the read below would wait forever if the child
    // died without writing.
    close(fds[1]);
    CityPrint p{0, 0};
    ssize_t got = read(fds[0], &p, sizeof p);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(got, (ssize_t)sizeof p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return p;
}

}  // namespace

// Two builds from the same generator state give the same arrays and draw the same number of
// values; a build from a later state gives another city.
TEST(CityDeterminism, SameSeedSameCity) {
    CityPrint first = printInChild();
    CityPrint second = printInChild();
    EXPECT_EQ(first.hash, second.hash);
    EXPECT_EQ(first.draws, second.draws);
    EXPECT_GT(first.draws, 0u);
    frand();
    CityPrint later = printInChild();
    EXPECT_NE(later.hash, first.hash);
}
#endif
