#include <gtest/gtest.h>

#include <cmath>

#include "geometry/math.h"
#include "support/fresh_process.h"
#include "support/replay_random.h"  // nextSeed, ReplayGenerator

TEST(Random, BothFacesStepOneSharedSeedInCallOrder) {
    uint32_t seed = randomSeed();
    uint64_t draws = randomDrawCount();
    int i1 = irand();
    float f1 = frand();
    int i2 = irand();
    seed = nextSeed(seed);
    EXPECT_EQ(i1, (int)(seed >> 17));
    seed = nextSeed(seed);
    EXPECT_EQ(f1, (float)(seed * 2.3293911438173694e-10));
    seed = nextSeed(seed);
    EXPECT_EQ(i2, (int)(seed >> 17));
    EXPECT_EQ(randomSeed(), seed);
    EXPECT_EQ(randomDrawCount(), draws + 3);
}

// The known start of the sequence, drawn from the show's generator in a fresh process, where the
// seed is still 0: each face alone, and the two interleaved.
TEST(Random, SequenceFromSeedZero) {
    EXPECT_EXIT(checkAndExit([] {
                    ASSERT_EQ(randomSeed(), 0u);
                    for (int expected : {0, 0, 3628, 25004, 5897}) EXPECT_EQ(irand(), expected);
                }),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(checkAndExit([] {
                    ASSERT_EQ(randomSeed(), 0u);
                    for (float expected : {2.3293911e-10f, 1.6089105e-05f, 0.11079249f, 0.76343561f, 0.18006188f})
                        EXPECT_FLOAT_EQ(frand(), expected);
                }),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(checkAndExit([] {
                    ASSERT_EQ(randomSeed(), 0u);
                    EXPECT_FLOAT_EQ(frand(), 2.3293911e-10f);
                    EXPECT_EQ(irand(), 0);
                    EXPECT_EQ(irand(), 3628);
                }),
                ::testing::ExitedWithCode(0), "");
    // The top seed: the multiplier is 1/4292967296, so the largest value passes 1.
    EXPECT_FLOAT_EQ((float)(4294967295u * 2.3293911438173694e-10), 1.0004659f);
}

TEST(Random, StaysInRange) {
    for (int i = 0; i < 100000; i++) {
        int r = irand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
        float f = frand();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0004659f);
    }
}

TEST(FaceNormal, CounterClockwiseFacesTheViewer) {
    Vec3 p0{1, 0, 0}, p1{0, 1, 0}, p2{0, 0, 0}, n;
    faceNormal(&p0, &p1, &p2, &n);
    EXPECT_EQ(n.x, 0.0f);
    EXPECT_EQ(n.y, 0.0f);
    EXPECT_EQ(n.z, 1.0f);
    Vec3 q0{0, 0, 0}, q1{2, 0, 0}, q2{0, 0, 5};
    faceNormal(&q0, &q1, &q2, &n);
    // The edges (2, 0, 0) and (0, 0, 5) have the cross product (0, -10, 0), so -1 proves scaling
    // to unit length.
    EXPECT_NEAR(n.y, -1.0f, 1e-6);
}

TEST(FaceNormal, DegenerateTriangleGivesAZeroNormal) {
    Vec3 p{1, 2, 3}, q{1, 2, 3}, r{4, 0, 0}, n;
    faceNormal(&p, &q, &r, &n);
    EXPECT_FALSE(std::isnan(n.x) || std::isnan(n.y) || std::isnan(n.z));
    EXPECT_EQ(n.x * n.x + n.y * n.y + n.z * n.z, 0.0f);
}

TEST(Rotations, QuarterTurnsAndTheAxisPassesThrough) {
    float quarter = (float)(PI / 2);
    Vec3 x = rotateZ(1, 0, 0.123456789f, quarter);
    EXPECT_NEAR(x.x, 0, 1e-5);
    EXPECT_NEAR(x.y, 1, 1e-6);
    EXPECT_EQ(x.z, 0.123456789f);
    Vec3 y = rotateY(0, 0.3f, 1, quarter);  // z towards +x
    EXPECT_NEAR(y.x, 1, 1e-6);
    EXPECT_EQ(y.y, 0.3f);
    Vec3 z = rotateX(0.7f, 1, 0, quarter);  // y towards +z
    EXPECT_NEAR(z.z, 1, 1e-6);
    EXPECT_EQ(z.x, 0.7f);
}

TEST(Curves, EaseCosAndTriWave) {
    // Inputs outside 0 to 1 clamp to the ends; the tight tolerance tells the midpoint from an
    // exact 0.5.
    struct Case { float in, ease; } eases[] = {{-0.5f, 0}, {0, 0}, {0.5f, 0.4999975f}, {1, 1}, {2, 1}};
    for (auto c : eases) EXPECT_NEAR(easeCos(c.in), c.ease, 1e-7) << c.in;
    // The wave repeats every 2, so 3.5 gives the same 0 as 1.5.
    struct Wave { float in, out; } waves[] = {{0, -1}, {0.5f, 0}, {1, 1}, {-1, 1}, {3.5f, 0}, {2, -1}, {1.5f, 0}};
    for (auto w : waves) EXPECT_NEAR(triWave(w.in), w.out, 1e-6) << w.in;
}
