// The intro and outro: the morph and the camera, the bolts' control points and walks replayed
// from the buffers they leave, the particle limit, the random draws of one call, and the flags.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>  // min
#include <cmath>      // sqrt, sin, cos, fabs, hypot
#include <cstdio>     // fprintf
#include <cstdlib>    // exit
#include <vector>

#include "render/render_textures.h"  // createScreenTexture, updateTexture
#include "assets/analysis.h"           // levelAt
#include "render/show_assets.h"             // electroSheet
#include "render/show_assets.h"  // whiteTexture
#include "core/music.h"  // bpm
#include "geometry/math.h"  // randomDrawCount, PI
#include "render/camera.h"  // currentTarget
#include "scenes/intro_outro_parts.h"
#include "scenes/scene.h"   // drawIntroOutro, SCENE_KEEPSTATE, SCENE_KEEPCAMERA, SCENE_COPY
#include "support/fresh_process.h"
#include "support/gl_test.h"
#include "support/jpeg_fixture.h"  // readTextureLevel

namespace {

// The call's own level: half the table's level column.
float boltLevel(float p) { return (float)(0.5 * levelAt(p, 1)); }
float boltEnergy(float p) { return (float)(boltLevel(p) + 0.3); }

// The first song position in [from, to) whose level draws bolts (or not); -1 when there is none,
// as with the stand-in tables of a build without the song.
float findPosition(float from, float to, bool drawn) {
    bpm = 143.0f;
    for (float p = from; p < to; p += 1.0f / 64)
        if ((boltLevel(p) > 0.02) == drawn) return p;
    return -1;
}

TEST(IntroFade, FigureMorphsIntoTheCircleAndTheOutroKeepsTheCircle) {
    struct Case {
        float t, p, m;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f},    {0.5f, 0.5f, 0.0f},   {0.75f, 0.75f, 0.0f},  // the figure until 0.75
        {0.875f, 0.875f, easeCos(0.5f)}, {1.0f, 1.0f, 1.0f},
        {0.0f, 30.0f, 0.0f},   // exactly 30: the figure for that one frame
        {0.01f, 30.01f, 1.0f}, {1.5f, 31.5f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(introFade(c.t, c.p), c.m) << "t " << c.t << " p " << c.p;
    EXPECT_GT(introFade(0.95f, 0.95f), 0.85f);  // nearly a circle at the end of the intro
    EXPECT_LT(introFade(0.95f, 0.95f), 1.0f);
}

TEST(IntroCamera, MovesInFromTwoAndAHalf) {
    const float cases[][2] = {{0.0f, 2.5f}, {0.5f, 1.9f}, {1.0f, 1.3f}, {1.5f, 0.7f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(introCameraDistance(c[0]), c[1]) << c[0];
}

TEST(BoltStep, ShrinksWithTheBoltNumber) {
    for (int i = 0; i < BOLT_COUNT; i++) EXPECT_FLOAT_EQ(boltStep(i, 0.5f), 0.03f / (i + 1)) << i;
}

// ---- replaying the walks from the buffers

float planarDistance(Vec3 a, Vec3 b) {
    double dx = (double)b.x - a.x, dy = (double)b.y - a.y;
    return (float)sqrt(dx * dx + dy * dy);
}

struct Replay {
    int end = 0;       // index after the bolt's last particle
    int farSteps = 0;  // steps that drew their four turning values
    int problems = 0;
};

// Every particle lies one step from the one before (or from the segment's start), close steps
// head straight for the segment's end, and a walk ends as soon as it is within a step of it.
Replay replayBolt(int bolt, float energy, float p, int first, int count) {
    Replay replay;
    float step = boltStep(bolt, energy);
    const Vec3* points = boltBuffers.points[bolt];
    int index = first, n = 0;
    for (int k = 0; k < PATH_POINTS - 1 && index < count; k++) {
        Vec3 cur = points[k], b = points[k + 1];
        float distance = 100.0f;
        do {
            bool far = distance >= 8 * step;
            replay.farSteps += far;
            Vec3 next = boltBuffers.positions[index];
            if (fabs(planarDistance(cur, next) - step) > 1e-3 * step + 1e-6) replay.problems++;
            if (!far) {
                double ex = cur.x + (b.x - cur.x) / distance * step, ey = cur.y + (b.y - cur.y) / distance * step;
                if (fabs(ex - next.x) > 1e-5 || fabs(ey - next.y) > 1e-5) replay.problems++;
            }
            float q = (float)(p - n * (double)step / 64);
            if (boltBuffers.sizeFactors[index] != levelAt(q, 1) * (2 * step)) replay.problems++;
            if (boltBuffers.fades[index] != 0 || boltBuffers.numbers[index] != 1) replay.problems++;
            if (!(boltBuffers.rotations[index] >= 0 && boltBuffers.rotations[index] <= 1.0005f)) replay.problems++;
            cur = next;
            index++;
            n++;
            distance = planarDistance(cur, b);
        } while (distance >= step && index < count);
    }
    replay.end = index;
    return replay;
}

// Draws of one bolt: four per control point, then per step one irand, one rotation and four
// turning values while far from the segment's end.
uint64_t expectedDraws(const Replay& replay, int first) {
    return 4 * PATH_POINTS + 2 * (uint64_t)(replay.end - first) + 4 * (uint64_t)replay.farSteps;
}

class BoltFill : public ::testing::TestWithParam<float> {};

// m = 0 (the figure), a morph and m = 1 (the circle).
TEST_P(BoltFill, WalksReplayAndDrawTheirCount) {
    float m = GetParam();
    const float energy = 0.6f, p = 0.5f;
    int count = 0;
    for (int i = 0; i < BOLT_COUNT; i++) {
        uint64_t before = randomDrawCount();
        int after = fillBolt(i, energy, m, p, count);
        uint64_t draws = randomDrawCount() - before;
        Replay replay = replayBolt(i, energy, p, count, after);
        EXPECT_EQ(replay.problems, 0) << "bolt " << i;
        EXPECT_EQ(replay.end, after) << "bolt " << i << ": the walks end where the replay says";
        EXPECT_EQ(draws, expectedDraws(replay, count)) << "bolt " << i;
        EXPECT_GT(after - count, 12) << "every segment walks at least one step";
        count = after;
    }
}

TEST_P(BoltFill, ControlPointsFollowTheMorph) {
    float m = GetParam();
    const float energy = 0.6f;
    int count = 0;
    for (int i = 0; i < BOLT_COUNT; i++) {
        count = fillBolt(i, energy, m, 0.5f, count);
        float jitter = (float)((1 - m) * 3 * boltStep(i, energy) * 1.0005 + 1e-6);
        for (int j = 0; j < PATH_POINTS; j++) {
            double angle = 2 * PI * j / 13;
            double x = sin(angle) * m * 0.666 + (1 - m) * pathFigure[j][0];
            double y = cos(angle) * m * 0.666 + (1 - m) * pathFigure[j][1];
            const Vec3& point = boltBuffers.points[i][j];
            EXPECT_NEAR(point.x, x, jitter) << "bolt " << i << " point " << j;
            EXPECT_NEAR(point.y, y, jitter) << "bolt " << i << " point " << j;
            EXPECT_EQ(point.z, 0.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Morph, BoltFill, ::testing::Values(0.0f, 0.5f, 1.0f));

TEST(BoltCounts, LaterBoltsMakeMoreParticles) {
    int count = 0, previous = 0;
    for (int i = 0; i < BOLT_COUNT; i++) {
        int after = fillBolt(i, 0.6f, 0.0f, 0.5f, count);
        EXPECT_GT(after - count, previous) << "bolt " << i;
        previous = after - count;
        count = after;
    }
}

// A small energy makes short steps and far more particles than the buffers take.
TEST(BoltCounts, StopAtTheParticleLimit) {
    const float energy = 0.05f;
    int count = 0;
    int limitBolt = -1;
    for (int i = 0; i < BOLT_COUNT; i++) {
        uint64_t before = randomDrawCount();
        int after = fillBolt(i, energy, 0.0f, 0.5f, count);
        uint64_t draws = randomDrawCount() - before;
        ASSERT_LE(after, BOLT_LIMIT);
        if (count == BOLT_LIMIT) {
            EXPECT_EQ(after, BOLT_LIMIT) << "bolt " << i << " appended past the limit";
            EXPECT_EQ(draws, (uint64_t)(4 * PATH_POINTS)) << "bolt " << i << " walked past the limit";
        } else {
            Replay replay = replayBolt(i, energy, 0.5f, count, after);
            EXPECT_EQ(replay.problems, 0);
            EXPECT_EQ(draws, expectedDraws(replay, count)) << "bolt " << i;
        }
        if (after == BOLT_LIMIT && limitBolt < 0) limitBolt = i;
        count = after;
    }
    EXPECT_EQ(count, BOLT_LIMIT);
    EXPECT_GE(limitBolt, 0);
    EXPECT_LT(limitBolt, BOLT_COUNT - 1) << "choose a smaller energy: the limit must cut a walk short";
}

// ---- whole calls

// The first call's head start, in a fresh process so no earlier call has used it up. With a level
// at or below 0.02 nothing else is drawn. Flags 1 and 2 keep the call away from GL.
TEST(IntroOutroDeathTest, FirstCallDrawsItsHeadStartAndAQuietLevelNothing) {
    float quiet = findPosition(0.0f, 32.0f, false);
    ASSERT_GE(quiet, 0.0f) << "no song position with a level at or below 0.02";
    EXPECT_EXIT(
        {
            uint64_t start = randomDrawCount();
            drawIntroOutro(quiet, quiet, SCENE_KEEPSTATE | SCENE_KEEPCAMERA, nullptr);
            uint64_t first = randomDrawCount() - start;
            start = randomDrawCount();
            drawIntroOutro(quiet, quiet, SCENE_KEEPSTATE | SCENE_KEEPCAMERA, nullptr);
            uint64_t second = randomDrawCount() - start;
            fprintf(stderr, "draws %llu then %llu\n", (unsigned long long)first, (unsigned long long)second);
            exit(0);
        },
        ::testing::ExitedWithCode(0), "draws 4096 then 0");
}

class IntroOutroCall : public ::testing::Test {
protected:
    void SetUp() override {
        requireGlContext();
        bpm = 143.0f;
        savedAssets = showAssets;
        if (!showAssets.electroSheet) showAssets.electroSheet = &plainSheet;  // a build without the images
        plainSheet = SpriteSheet{showAssets.whiteTexture, 1, 2};
    }
    void TearDown() override {
        showAssets = savedAssets;
        currentTarget = nullptr;
    }
    AssetRegistry savedAssets{};
    SpriteSheet plainSheet = {};
};

// One call's draws, replayed from its buffers: 52 per bolt for the control points and the walks'
// draws; nothing more (the sprite drawer's tables were made by the warm-up call).
TEST_F(IntroOutroCall, RandomDrawsOfOneCallMatchItsWalks) {
    struct Window {
        float from, to;
    };
    const Window windows[] = {{0.0f, 0.75f}, {30.0f, 31.5f}};  // the figure, the outro's circle
    int tried = 0;
    for (const Window& w : windows) {
        float p = findPosition(w.from, w.to, true);
        if (p < 0) continue;
        tried++;
        float t = p >= 30.0f ? p - 30.0f : p;
        drawIntroOutro(t, p, 0, nullptr);
        uint64_t before = randomDrawCount();
        drawIntroOutro(t, p, 0, nullptr);
        uint64_t draws = randomDrawCount() - before;
        uint64_t expected = 0;
        int first = 0;
        for (int i = 0; i < BOLT_COUNT; i++) {
            Replay replay = replayBolt(i, boltEnergy(p), p, first, BOLT_LIMIT);
            EXPECT_EQ(replay.problems, 0) << "p " << p << " bolt " << i;
            expected += expectedDraws(replay, first);
            first = replay.end;
        }
        EXPECT_EQ(draws, expected) << "p " << p;
    }
    if (!tried) GTEST_SKIP() << "the tables have no level above 0.02: a build without the song";
}

// A clear, a framebuffer full of grey: flag 1 keeps it; flag 16 copies the picture to the target.
TEST_F(IntroOutroCall, FlagsKeepTheStateKeepTheCameraAndCopy) {
    float quiet = findPosition(0.0f, 32.0f, false);
    ASSERT_GE(quiet, 0.0f);
    Texture* target = createScreenTexture();
    struct Case {
        int flags;
        bool cleared, cameraApplied, copied;
    };
    const Case cases[] = {
        {0, true, true, false},
        {SCENE_KEEPSTATE, false, true, false},
        {SCENE_KEEPCAMERA, true, false, false},
        {SCENE_COPY, true, true, true},
        {SCENE_KEEPSTATE | SCENE_COPY, false, true, true},
    };
    std::vector<unsigned char> grey((size_t)target->width * target->height * 4, 0x80);
    for (const Case& c : cases) {
        std::vector<unsigned char> fill = grey;
        updateTexture(target, fill.data());
        currentTarget = target;  // what the clear of the reset covers: the lower-left 640 x 360
        glViewport(0, 0, 640, 480);
        glClearColor(0.5f, 0.5f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);

        drawIntroOutro(quiet, quiet, c.flags, target);

        EXPECT_EQ(currentTarget, target) << "flags " << c.flags;
        std::vector<unsigned char> frame = readPixels(0, 0, 640, 360);
        const unsigned char* corner = &frame[((size_t)10 * 640 + 10) * 4];
        EXPECT_EQ(corner[0] == 0, c.cleared) << "flags " << c.flags;
        float projection[16];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        EXPECT_EQ(projection[11] == -1.0f, c.cameraApplied) << "flags " << c.flags << ": a perspective";
        TextureLevel copy = readTextureLevel(target->name, 0);
        ASSERT_EQ(copy.width, target->width);
        int same = 0, greyLeft = 0;
        for (int y = 0; y < 360; y++)
            for (int x = 0; x < 640; x++) {
                const unsigned char* t = copy.at(x, y);
                const unsigned char* f = &frame[((size_t)y * 640 + x) * 4];
                same += t[0] == f[0] && t[1] == f[1] && t[2] == f[2];
                greyLeft += t[0] == 0x80;
            }
        if (c.copied) {
            EXPECT_EQ(same, 640 * 360) << "flags " << c.flags;
        } else {
            EXPECT_EQ(greyLeft, 640 * 360) << "flags " << c.flags;
        }
    }
}

// The picture itself, read back from the copy: every lit texel lies near the bolts' path (the
// figure, the morph, the outro's circle, each as its camera shows it) and there are many of them.
TEST_F(IntroOutroCall, BoltsLightThePathAndNothingElse) {
    struct Case {
        float t, p;
        double nearBand, farBand;  // world units from the unjittered path
    };
    static const Case cases[] = {{0.5f, 0.5f, 0.25, 0.45}, {0.95f, 0.95f, 0.15, 0.3}, {0.8f, 30.8f, 0.15, 0.3}};
    int drawn = 0;
    for (const Case& c : cases) drawn += boltLevel(c.p) > 0.02;
    if (!drawn) GTEST_SKIP() << "the tables have no level above 0.02 there: a build without the song";
    // The bolts are random walks from the shared generator: the bands hold for the walks of a
    // fresh process.
    auto bolts = [] {
        Texture* target = createScreenTexture();
        for (const Case& c : cases) {
            if (boltLevel(c.p) <= 0.02) continue;
            drawIntroOutro(c.t, c.p, SCENE_COPY, target);
            TextureLevel copy = readTextureLevel(target->name, 0);
            ASSERT_GE(copy.width, 640);
            float m = introFade(c.t, c.p);
            double distance = introCameraDistance(c.t);
            int near = 0, far = 0;
            for (int row = 0; row < 360; row++)
                for (int x = 0; x < 640; x++) {
                    const unsigned char* texel = copy.at(x, row);
                    if ((texel[0] | texel[1] | texel[2]) == 0) continue;
                    // The camera looks along +z from -z: world x runs to the left of the picture.
                    double wx = -(x + 0.5 - 320) / 320 * distance * 16 / 9, wy = (row + 0.5 - 180) / 180 * distance;
                    double closest = 1e9;
                    for (int k = 0; k + 1 < PATH_POINTS; k++) {
                        double ax = sin(2 * PI * k / 13) * m * 0.666 + (1 - m) * pathFigure[k][0];
                        double ay = cos(2 * PI * k / 13) * m * 0.666 + (1 - m) * pathFigure[k][1];
                        double bx = sin(2 * PI * (k + 1) / 13) * m * 0.666 + (1 - m) * pathFigure[k + 1][0];
                        double by = cos(2 * PI * (k + 1) / 13) * m * 0.666 + (1 - m) * pathFigure[k + 1][1];
                        double dx = bx - ax, dy = by - ay, length = dx * dx + dy * dy;
                        double u = length > 0 ? ((wx - ax) * dx + (wy - ay) * dy) / length : 0;
                        u = u < 0 ? 0 : (u > 1 ? 1 : u);
                        closest = std::min(closest, std::hypot(wx - ax - u * dx, wy - ay - u * dy));
                    }
                    near += closest < c.nearBand;
                    far += closest > c.farBand;
                }
            EXPECT_GE(near, 20) << "p " << c.p;
            EXPECT_EQ(far, 0) << "p " << c.p;
        }
    };
    EXPECT_EXIT(checkAndExit(bolts), ::testing::ExitedWithCode(0), "");
}

}  // namespace
