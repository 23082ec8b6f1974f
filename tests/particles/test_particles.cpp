/*
 * Exercises the particle pipeline from key sorting through visibility and sprite frame choice to
 * the drawing itself. The sorting tests work in place on the global sortPairs, while the drawing
 * tests need a GL context and read running totals of batches, quads and random draws as
 * differences. Cases that end the program, or need one that has drawn nothing yet, run in a child
 * process.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "geometry/math.h"
#include "particles/particles.h"
#include "render/camera.h"
#include "support/fresh_process.h"
#include "support/gl_test.h"

// Each pair remembers its key's input position, which lets the tests see where a key came from.
// The keys must fit sortPairs, because the fill runs before radixSortKeys looks at the count.
static void sortKeys(const std::vector<float>& keys) {
    for (size_t i = 0; i < keys.size(); i++) sortPairs[i] = SortPair{keys[i], (int)i};
    radixSortKeys((int)keys.size());
}

TEST(RadixSort, NegativeZeroAndPositiveKeysInNumericOrder) {
    sortKeys({-2.0f, 3.0f, -1.0f, 0.5f, 0.0f, -0.0f, -1e-30f, 1e30f, -1e30f});
    float expected[] = {-1e30f, -2.0f, -1.0f, -1e-30f, -0.0f, 0.0f, 0.5f, 3.0f, 1e30f};
    for (int i = 0; i < 9; i++) EXPECT_EQ(sortPairs[i].key, expected[i]) << i;
    // The indices travel with their keys: -2 was first in the input and 3 was second.
    EXPECT_EQ(sortPairs[1].index, 0);
    EXPECT_EQ(sortPairs[7].index, 1);
}

TEST(RadixSort, EqualKeysKeepTheirIndexOrder) {
    std::vector<float> keys;
    // Only 13 different keys, -6 to 6, so each occurs about 230 times. The sequence begins -6, -4,
    // -2, which scatters equal keys over the input.
    for (int i = 0; i < 3000; i++) keys.push_back((float)((i * 7919) % 13) - 6.0f);
    sortKeys(keys);
    for (int i = 1; i < 3000; i++) {
        ASSERT_LE(sortPairs[i - 1].key, sortPairs[i].key);
        // Within a run of equal keys the input positions must rise, which is what makes the sort
        // stable.
        if (sortPairs[i - 1].key == sortPairs[i].key) {
            ASSERT_LT(sortPairs[i - 1].index, sortPairs[i].index);
        }
    }
}

TEST(RadixSort, MoreThanTheCapacityIsFatal) {
    EXPECT_EXIT(radixSortKeys(SORT_CAPACITY + 1), ::testing::ExitedWithCode(0), "dumbass");
}

TEST(ParticleKeys, DropsParticlesAtOrBehindTheEyeAndDrawsBackToFront) {
    Camera cam = defaultCamera(2.0f);  // eye (0, 0, -2) looking at the origin
    Vec3 positions[] = {{0, 0, 2}, {0, 0, -2}, {0, 0, -1.999f}, {0, 0, 0}, {0, 0, -3}, {0, 0, 1}};
    int list[6];
    float keys[6];
    int n = collectVisible(positions, 6, &cam, 1, list, keys);
    ASSERT_EQ(n, 4);  // the eye's plane and behind it are out; a hair in front is in
    int expectedOrder[] = {0, 5, 3, 2};
    for (int i = 0; i < 4; i++) EXPECT_EQ(list[i], expectedOrder[i]);
    // keys runs parallel to list, so slot 2 belongs to particle 3, the one at the origin.
    EXPECT_FLOAT_EQ(keys[2], 1.0f);  // the target's depth
    n = collectVisible(positions, 6, &cam, 0, list, keys);
    int unsortedOrder[] = {5, 3, 2, 0};  // descending index without sorting
    for (int i = 0; i < 4; i++) EXPECT_EQ(list[i], unsortedOrder[i]);
}

TEST(SpriteFrames, FrameNextAndCrossFade) {
    // across x fade gives the place in the row: 4 x 0.9375 = 3.75 is frame 3 with alpha 1 - 0.75 =
    // 0.25, and the next frame wraps to 0. The row is the number modulo rows, so 3 with 2 rows
    // gives 1.
    struct { int across, rows; float fade; int number; int frame, next, row; float alpha; } cases[] = {
        {1, 2, 0.0f, 1, 0, 0, 1, 1.0f},   {4, 1, 0.25f, 0, 1, 2, 0, 1.0f}, {4, 1, 0.375f, 5, 1, 2, 0, 0.5f},
        {4, 2, 0.9375f, 3, 3, 0, 1, 0.25f}, {1, 1, 0.0f, 0, 0, 0, 0, 1.0f}};
    for (auto c : cases) {
        SpriteFrame f = spriteFrameOf(c.across, c.rows, c.fade, c.number);
        EXPECT_EQ(f.frame, c.frame);
        EXPECT_EQ(f.next, c.next);
        EXPECT_EQ(f.row, c.row);
        EXPECT_FLOAT_EQ(f.alpha, c.alpha);
    }
}

class ParticleDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        requireGlContext();
        // This assignment sets the name to 0, so the texture name has to be generated after it.
        // The sheet then points at the fixture's own tex.
        tex = Texture{0, 1, 1, 1, 1, 1, 0x20};
        glGenTextures(1, &tex.name);
        sheet = SpriteSheet{&tex, 1, 2};
    }
    Texture tex;
    SpriteSheet sheet;
};

// The sprite drawer's first call in the program builds its tables: 1024 draws, then none. Checked
// in a fresh process, where no call came before.
TEST_F(ParticleDrawing, BatchesOfAtMost1024AndTheTablesDrawOnce) {
    auto firstCalls = [&] {
        Camera cam = defaultCamera(10.0f);
        applyCamera(&cam);
        std::vector<Vec3> positions(1025, Vec3{0, 0, 0});
        std::vector<float> fade(1025, 0.0f);
        std::vector<int> rows(1025, 1);
        // The counters are never reset here, so the checks compare against these starting values.
        long batches = particleBatchesDrawn, quads = particleQuadsDrawn;
        uint64_t draws = randomDrawCount();
        ParticleArrays a = {};
        a.positions = positions.data();
        a.fadeBuffer = fade.data();
        a.numberBuffer = rows.data();
        ParticleLook look = {&cam, 1.0f, 1.0f, PARTICLES_SORT | PARTICLES_ROTATE, 0};
        drawSpriteParticles(&sheet, a, 1025, look);
        // 1025 particles fill one batch of 1024 and leave one for a second.
        EXPECT_EQ(particleBatchesDrawn - batches, 2);
        EXPECT_EQ(particleQuadsDrawn - quads, 1025);
        EXPECT_EQ(randomDrawCount() - draws, 1024u);
        draws = randomDrawCount();
        // The second call drops sorting and rotation as well; the random count must still stand
        // where it was.
        look.options = 0;
        drawSpriteParticles(&sheet, a, 10, look);
        EXPECT_EQ(randomDrawCount(), draws);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    };
    // A failed EXPECT in the child does not fail the parent by itself, so the outcome has to come
    // back as the exit code.
    EXPECT_EXIT(checkAndExit(firstCalls), ::testing::ExitedWithCode(0), "");
}

TEST_F(ParticleDrawing, SpriteDrawerNeedsBothBuffers) {
    Camera cam = defaultCamera(1.0f);
    Vec3 p{0, 0, 0};
    float fade = 0;
    ParticleArrays a = {};
    a.positions = &p;
    // numberBuffer stays null from the empty initializer, and that alone must be fatal.
    a.fadeBuffer = &fade;
    ParticleLook look = {&cam, 1, 1, 0, 0};
    EXPECT_EXIT(drawSpriteParticles(&sheet, a, 1, look), ::testing::ExitedWithCode(0),
                "give me fadebuf and pnumbuf dipshit!");
}

TEST_F(ParticleDrawing, NothingVisibleDrawsNoBatch) {
    Camera cam = defaultCamera(1.0f);
    // The eye is at z = -1, so the second particle lies exactly in its plane and the others behind
    // it.
    Vec3 behind[3] = {{0, 0, -5}, {1, 0, -1}, {0, 2, -3}};
    float colours[3][4] = {};
    long batches = particleBatchesDrawn;
    ParticleArrays a = {};
    a.positions = behind;
    a.colours4 = colours;
    ParticleLook look = {&cam, 10.0f, 1.0f, 0, 0};
    drawParticles(a, 3, &tex, look);
    EXPECT_EQ(particleBatchesDrawn, batches);
}
