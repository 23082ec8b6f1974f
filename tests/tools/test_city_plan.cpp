// The image tool draws the city's map from the plan it takes from the show's generator. The plan
// must hold that city: its ring radii, its street lamps and one lot under every house, so the
// map's streets, yards and lamps stay under the real houses.
#include <gtest/gtest.h>

#include <cmath>

#include "city_plan.h"  // the image tool's plan
#include "generators/city.h"
#include "geometry/math.h"

namespace {

// Map texels are 2400 / 1024 world units: a thousandth of a unit is far below one.
constexpr double TOLERANCE = 1e-3;

bool near(float a, float b) { return std::fabs((double)a - b) <= TOLERANCE; }

// Block b's ground corner c: the block's walls start at K1 = q3, K2 = q2, K3 = q1, K4 = q0.
PlanPoint blockCorner(int block, int c) {
    Vec3 v = city.wallPositions[16 * block + 4 * (3 - c)];
    return {v.x, v.z};
}

bool blockStandsOn(int block, const PlanLot& lot) {
    if (city.wallPositions[16 * block].y != 0.0f) return false;  // an upper block of a house
    if ((int)city.blocks[block].x != lot.sector || (int)city.blocks[block].y != lot.level) return false;
    for (int c = 0; c < 4; c++) {
        PlanPoint p = blockCorner(block, c);
        if (!near(p.x, lot.footprint[c].x) || !near(p.z, lot.footprint[c].z)) return false;
    }
    return true;
}

}  // namespace

// The generator from its first state, as at the show's start-up.
TEST(ImageToolCityPlan, LotsLampsAndRingsAreTheGeneratorsCity) {
    auto finalLotsSoFar = [] {
        long lots = 0;  // the count runs on over every city built in the process
        for (int d = 0; d < 8; d++) lots += lotDecisions[d][LOT_FINAL];
        return lots;
    };
    long lotsBefore = finalLotsSoFar();
    RandomState saved = showRandom;
    showRandom = RandomState{};
    CityPlan plan = buildCityPlan();
    showRandom = saved;
    ASSERT_EQ(cityLotSeen, nullptr) << "the show's city reports no lots";

    for (int s = 0; s < 16; s++)
        for (int r = 0; r < 16; r++) EXPECT_EQ(plan.ringRadius[s][r], city.ringRadius[s][r]) << s << " " << r;

    // The street lamps come first in the city's lamp array; the scattered ones follow.
    int streetLamps = city.levelLamps[CITY_LEVELS - 1];
    ASSERT_EQ((int)plan.lamps.size(), streetLamps);
    for (int k = 0; k < streetLamps; k++) {
        EXPECT_TRUE(near(plan.lamps[k].x, city.lamps[k].x) && near(plan.lamps[k].z, city.lamps[k].z)) << "lamp " << k;
    }

    ASSERT_EQ((long)plan.lots.size(), finalLotsSoFar() - lotsBefore);
    // Each lot's house: its first block stands on the footprint, after at most three upper
    // blocks of the house before.
    int block = 0;
    for (size_t i = 0; i < plan.lots.size(); i++) {
        int first = block;
        while (block < city.blockCount && block - first <= 3 && !blockStandsOn(block, plan.lots[i])) block++;
        ASSERT_TRUE(block < city.blockCount && block - first <= 3) << "no house stands on lot " << i;
        block++;
    }
    EXPECT_LE(city.blockCount - block, 3) << "blocks after the last lot's house";
}
