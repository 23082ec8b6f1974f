#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "geometry/math.h"  // irand, frand, randomSeed, randomDrawCount
#include "scenes/trails.h"
#include "support/replay_random.h"  // nextSeed, ReplayGenerator

static int nextIrand() { return intOfSeed(nextSeed(randomSeed())); }

static double distance(Vec3 a, Vec3 b) {
    double dx = (double)a.x - b.x, dy = (double)a.y - b.y, dz = (double)a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

static Vec3 minus(Vec3 a, Vec3 b) { return Vec3{a.x - b.x, a.y - b.y, a.z - b.z}; }

static const TrailAttributes sceneA = {1, 0.5f, 1, 0};
static const TrailAttributes sceneB = {0, 0.0f, 1, 1};

class Trails : public ::testing::Test {
protected:
    std::unique_ptr<SceneParticles> set{new SceneParticles};
    std::unique_ptr<SceneParticles> other{new SceneParticles};
    float noise[4096];
    void SetUp() override {
        for (float& n : noise) n = frand();
        set->count = 0;
        other->count = 0;
    }
    // Draws irand until the next value is u: the same u for a second trail.
    static void waitForIrand(int u) {
        while (nextIrand() != u) irand();
    }
};

TEST(TrailParams, SingleFloatConstantsAndSceneAsDirectionWeight) {
    EXPECT_EQ(trailParamsA.dirWeight, (float)(1.0 - (double)0.6f));
    EXPECT_NE(trailParamsA.dirWeight, 0.4f);  // 0.39999998, not the float 0.4
    const float a[5] = {0.6f, 0.2f, 0.1f, 0.2f, 100.0f};
    const float b[6] = {0.7f, 0.3f, 0.1f, 5.0f, 25.0f, 100000.0f};
    const float gotA[5] = {trailParamsA.noiseWeight, trailParamsA.pullWeight, trailParamsA.step,
                           trailParamsA.stopDistance, trailParamsA.startDistance};
    const float gotB[6] = {trailParamsB.dirWeight, trailParamsB.noiseWeight, trailParamsB.pullWeight,
                           trailParamsB.step, trailParamsB.stopDistance, trailParamsB.startDistance};
    for (int i = 0; i < 5; i++) EXPECT_EQ(gotA[i], a[i]) << "field " << i + 1;
    for (int i = 0; i < 6; i++) EXPECT_EQ(gotB[i], b[i]) << "field " << i;
}

TEST_F(Trails, HeadWithinStopDistanceStillGetsOneParticle) {
    struct { const TrailParams* p; Vec3 head, target; } cases[] = {
        {&trailParamsA, {1, 2, 3}, {1.1f, 2, 3}},
        {&trailParamsA, {4, 0, 0}, {4, 0, 0}},
        {&trailParamsB, {0, 10, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        set->count = 7;
        uint64_t draws = randomDrawCount();
        walkTrail(set.get(), c.head, c.target, minus(c.target, c.head), c.p, noise, &sceneA);
        EXPECT_EQ(set->count, 8);
        EXPECT_EQ(randomDrawCount() - draws, 2u);  // one irand for the trail, one frand for the particle
        EXPECT_NEAR(distance(set->positions[7], c.head), c.p->step, 1e-5 * c.p->step);
    }
}

// One irand, then one frand per particle in particle order: the rotations are that sequence.
TEST_F(Trails, AttributesAndDrawsInOrder) {
    set->count = 3;
    for (int i = 0; i < PARTICLE_CAPACITY; i++) set->sizeFactors[i] = -1.0f;
    struct { const TrailAttributes* a; const TrailParams* p; Vec3 head; } cases[] = {
        {&sceneA, &trailParamsA, {3, -4, 2}},
        {&sceneB, &trailParamsB, {600, -300, 700}},
    };
    for (const auto& c : cases) {
        int first = set->count;
        uint32_t seed = nextSeed(randomSeed());  // the trail's irand
        uint64_t draws = randomDrawCount();
        Vec3 target{0, 0, 0};
        walkTrail(set.get(), c.head, target, minus(target, c.head), c.p, noise, c.a);
        int n = set->count - first;
        ASSERT_GT(n, 10);
        EXPECT_EQ(randomDrawCount() - draws, 1u + n);
        for (int i = first; i < set->count; i++) {
            seed = nextSeed(seed);
            ASSERT_EQ(set->rotations[i], (float)(seed * 2.3293911438173694e-10)) << "particle " << i;
            EXPECT_EQ(set->numberBuffer[i], 1);
            EXPECT_EQ(set->fadeBuffer[i], 0.0f);
            EXPECT_EQ(set->sizeFactors[i], c.a->writeSizeFactor ? 0.5f : -1.0f);
        }
    }
}

// Scene B keeps the stored y non-negative while asked; the walk itself goes on with the sign.
TEST_F(Trails, AbsoluteYChangesTheStoredHeightOnly) {
    Vec3 head{900, -50, 400}, target{0, 0, 0};
    TrailAttributes signedY = sceneB;
    signedY.absoluteY = 0;
    int u = nextIrand();
    walkTrail(set.get(), head, target, minus(target, head), &trailParamsB, noise, &signedY);
    waitForIrand(u);
    walkTrail(other.get(), head, target, minus(target, head), &trailParamsB, noise, &sceneB);
    ASSERT_EQ(other->count, set->count);
    int negative = 0;
    for (int i = 0; i < set->count; i++) {
        EXPECT_EQ(other->positions[i].x, set->positions[i].x);
        EXPECT_EQ(other->positions[i].y, std::fabs(set->positions[i].y));
        EXPECT_EQ(other->positions[i].z, set->positions[i].z);
        negative += set->positions[i].y < 0;
    }
    EXPECT_GT(negative, 0);
}

TEST_F(Trails, LimitEndsTheTrailAndLaterTrailsAddOneEach) {
    Vec3 head{50, 0, 0}, target{0, 0, 0};
    set->count = TRAIL_LIMIT - 1;
    walkTrail(set.get(), head, target, minus(target, head), &trailParamsA, noise, &sceneA);
    EXPECT_EQ(set->count, TRAIL_LIMIT);
    for (int trail = 1; trail <= 16; trail++) {
        uint64_t draws = randomDrawCount();
        walkTrail(set.get(), head, target, minus(target, head), &trailParamsA, noise, &sceneA);
        EXPECT_EQ(set->count, TRAIL_LIMIT + trail);
        EXPECT_EQ(randomDrawCount() - draws, 2u);
    }
    EXPECT_EQ(set->count, PARTICLE_CAPACITY);
    // A seventeenth would pass the arrays' end: it takes its irand and appends nothing.
    uint64_t draws = randomDrawCount();
    walkTrail(set.get(), head, target, minus(target, head), &trailParamsA, noise, &sceneA);
    EXPECT_EQ(set->count, PARTICLE_CAPACITY);
    EXPECT_EQ(randomDrawCount() - draws, 1u);
}

TEST_F(Trails, SameHeadSameUSameCountGiveIdenticalTrails) {
    Vec3 head{8, 3, -6}, target{2, 1, 3};
    set->count = other->count = 15;
    int u = nextIrand();
    walkTrail(set.get(), head, target, minus(target, head), &trailParamsA, noise, &sceneA);
    waitForIrand(u);
    walkTrail(other.get(), head, target, minus(target, head), &trailParamsA, noise, &sceneA);
    ASSERT_EQ(other->count, set->count);
    EXPECT_EQ(memcmp(other->positions + 15, set->positions + 15, sizeof(Vec3) * (set->count - 15)), 0);
    // A different u at the same count takes other noise and another path.
    other->count = 15;
    if (nextIrand() == u) irand();
    walkTrail(other.get(), head, target, minus(target, head), &trailParamsA, noise, &sceneA);
    EXPECT_NE(memcmp(other->positions + 15, set->positions + 15, sizeof(Vec3)), 0);
}

// The noise index is 6 x count + u (mod 4096): a later start with a matching u gives the same
// path, so a trail's shape depends only on u and where in the frame it starts.
TEST_F(Trails, TheShapeDependsOnlyOnTheNoiseIndex) {
    Vec3 head{-7, 5, 1}, target{1, -2, 2};
    const int c1 = 100;
    set->count = c1;
    int u1 = nextIrand();
    walkTrail(set.get(), head, target, minus(target, head), &trailParamsA, noise, &sceneA);
    while ((u1 - nextIrand()) % 2 != 0) irand();
    int u2 = nextIrand();
    // 6 (c2 - c1) = u1 - u2 (mod 4096); 683 is the inverse of 3 modulo 2048.
    int half = ((u1 - u2) / 2 % 2048 + 2048) % 2048;
    int c2 = c1 + (683 * half) % 2048;
    other->count = c2;
    walkTrail(other.get(), head, target, minus(target, head), &trailParamsA, noise, &sceneA);
    int n = set->count - c1;
    ASSERT_EQ(other->count - c2, n);
    EXPECT_EQ(memcmp(other->positions + c2, set->positions + c1, sizeof(Vec3) * n), 0);
}

// Without noise (all differences 0) the walk runs straight at the target in whole steps.
TEST_F(Trails, WithoutNoiseTheTrailRunsStraight) {
    for (float& n : noise) n = 0.5f;
    Vec3 head{0, 0, 0}, target{1.05f, 0, 0};
    walkTrail(set.get(), head, target, minus(target, head), &trailParamsA, noise, &sceneA);
    ASSERT_EQ(set->count, 9);  // 0.95, 0.85, ... 0.15 from the target; 0.15 is within 0.2
    for (int i = 0; i < 9; i++) {
        EXPECT_NEAR(set->positions[i].x, 0.1 * (i + 1), 1e-5);
        EXPECT_EQ(set->positions[i].y, 0.0f);
        EXPECT_EQ(set->positions[i].z, 0.0f);
    }
}

// With the noise the trails meander but arrive, one step length at a time.
TEST_F(Trails, TrailsArriveInStepsOfTheirLength) {
    struct { const TrailParams* p; Vec3 head, target; } cases[] = {
        {&trailParamsA, {9, 0, 0}, {0, 0, 4}},
        {&trailParamsA, {0, -6, 6}, {2.3f, -2.3f, 2.3f}},
        {&trailParamsB, {0, 0, 1000}, {0, 0, 0}},
        {&trailParamsB, {707.1f, 0, -707.1f}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        set->count = 0;
        walkTrail(set.get(), c.head, c.target, minus(c.target, c.head), c.p, noise, &sceneA);
        int n = set->count;
        ASSERT_LT(n, TRAIL_LIMIT);
        EXPECT_GE(n, (int)((distance(c.head, c.target) - c.p->stopDistance) / c.p->step));
        EXPECT_LE(distance(set->positions[n - 1], c.target), c.p->stopDistance);
        EXPECT_GT(distance(set->positions[n - 2], c.target), c.p->stopDistance);
        Vec3 previous = c.head;
        for (int i = 0; i < n; i++) {
            ASSERT_NEAR(distance(set->positions[i], previous), c.p->step, 1e-4 * c.p->step + 1e-5) << i;
            previous = set->positions[i];
        }
    }
}
