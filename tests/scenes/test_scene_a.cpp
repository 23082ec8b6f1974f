// Scene A: its pure parts against tables of song positions (the ring, pod radius, camera and sky
// dome windows and their edges), the heads and trail targets, the random draws of its first and
// of later frames, the scene flags on a GL context with stand-in assets, and stills of the real
// data: the pod lit at the centre, and light that the nested tubes put on the picture.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>  // chdir

#include <cmath>
#include <cstdio>
#include <cstdlib>  // exit
#include <string>
#include <vector>

#include "assets/archive.h"          // archiveDirectory, archiveEntryCount
#include "render/render_textures.h"  // createSolidTexture, createBlankTexture
#include "assets/analysis.h"           // levelAt
#include "core/assets.h"
#include "core/demo.h"   // showStarted, showTempo
#include "core/music.h"  // bpm
#include "effects/sparkle.h"
#include "generators/tendrils.h"
#include "geometry/math.h"  // clamp01
#include "geometry/primitives.h"
#include "render/mesh_draw.h"  // compileMesh  // sphereMesh, wrapSphereMesh
#include "particles/particles.h"  // drawSpriteParticles
#include "render/camera.h"
#include "render/render_state.h"
#include "scenes/scene.h"
#include "scenes/scene_a.h"
#include "support/fresh_process.h"
#include "support/gl_test.h"
#include "support/replay_random.h"  // nextSeed, ReplayGenerator

static const std::string buildDir = TVL02_BUILD_DIR;

// Whether the frame at t walks trails, and their size: from the level table, as described.
static float expectedAmp(float t) { return (float)std::pow(clamp01(levelAt(t, 1) * 0.35), 1.5); }
static bool expectEmit(float t) {
    if ((t >= 10 && t < 14) || t >= 15) return false;
    return expectedAmp(t) > 0.05f;
}

static double length(const Vec3& v) { return std::sqrt((double)v.x * v.x + (double)v.y * v.y + (double)v.z * v.z); }

// ---- pure parts

TEST(SceneAParts, RingSizeFactorAndSpin) {
    const float sizes[][2] = {{1.0f, 1}, {1.5f, 1}, {9.0f, 1}, {9.5f, 0.5f}, {9.75f, 0.25f}, {10.0f, 0}, {12.0f, 0}};
    for (const auto& c : sizes) EXPECT_FLOAT_EQ(sceneARingSize(c[0]), c[1]) << "t = " << c[0];
    // (3 - t)^2 + 1 before 3, then 1, then ((t - 15) * 4)^2 * 5 + 1.
    const float factors[][2] = {{1.0f, 5},       {1.5f, 3.25f},   {2.0f, 2}, {3.0f, 1}, {9.0f, 1},
                                {14.99f, 1},     {15.0f, 1},      {15.25f, 6}, {15.5f, 21}};
    for (const auto& c : factors) EXPECT_FLOAT_EQ(sceneARingFactor(c[0]), c[1]) << "t = " << c[0];
    EXPECT_EQ(sceneARingPhase(2.0f), (float)(2.0 * PI * 4));
}

TEST(SceneAParts, SparkleRampsUpHoldsAndRampsDown) {
    struct Case {
        float t;
        int runs;
        float size;
    } cases[] = {{2.99f, 0, 0}, {3.0f, 1, 0},   {5.0f, 1, 0.5f}, {7.0f, 1, 1}, {7.99f, 1, 1},
                 {8.0f, 1, 1},  {9.0f, 1, 0.5f}, {9.5f, 1, 0.25f}, {10.0f, 0, 0}, {12.0f, 0, 0}};
    for (const Case& c : cases) {
        float size = -1;
        EXPECT_EQ(sceneASparkleSize(c.t, &size), c.runs) << "t = " << c.t;
        if (c.runs) {
            EXPECT_NEAR(size, c.size, 1e-6) << "t = " << c.t;
        }
    }
}

TEST(SceneAParts, PodRadiusWithItsNotchesAndHalving) {
    struct Case {
        float t, r;
    } cases[] = {
        {1.0f, 4},
        {9.25f, 8},        // the notch starts at twice the size: 1 - triWave(0) = 2
        {9.3125f, 4},      // triWave(0.5) = 0
        {9.375f, 0},       // 1 - triWave(1): the pod vanishes
        {9.4375f, 2},      // back to 1, and halved
        {10.0f, 2},
        {15.0f, 4},        // 4 x 2 x 0.5
        {15.125f, 0},      // the second notch's bottom, no longer halved
        {15.25f, (float)(easeCos(15.25f - 15.0f) * 96.0 + 4)},
        {15.49f, (float)(easeCos(15.49f - 15.0f) * 96.0 + 4)},
    };
    for (const Case& c : cases) EXPECT_NEAR(sceneAPodRadius(c.t), c.r, 1e-5) << "t = " << c.t;
    EXPECT_NEAR(sceneAPodRadius(15.49f), 50.49, 0.01);
}

TEST(SceneAParts, TrailsStopForTheTendrilsAndTheCrane) {
    struct Case {
        float t, amp;
        int emits;
    } cases[] = {
        {2.0f, 0.06f, 1}, {9.9f, 1, 1}, {10.0f, 1, 0}, {13.99f, 1, 0}, {14.0f, 1, 1}, {14.99f, 1, 1}, {15.0f, 1, 0},
        // The threshold is the double 0.05: the float nearest it lies above and starts trails,
        // the float below it does not.
        {2.0f, 0.05f, 1}, {2.0f, std::nextafter(0.05f, 0.0f), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(sceneAEmitsTrails(c.t, c.amp), c.emits) << "t = " << c.t;
    bpm = showTempo;
    for (float t : {1.0f, 2.69f, 9.6f}) EXPECT_EQ(sceneATrailAmp(t), expectedAmp(t)) << "t = " << t;
}

TEST(SceneAParts, CameraChoiceAndFieldsAcrossTheScene) {
    struct Case {
        float t;
        int cam;
        float fov, eyeY;
    } cases[] = {
        {1.0f, 0, 80, 0},    {3.99f, 0, 80, 0},  // camera 0 only before 4, at 80 degrees
        {4.0f, 0, 90, 0},    {4.25f, 1, 50, -1}, {4.5f, 2, 90, -1}, {4.75f, 3, 70, -1},
        {9.5f, 2, 60, -1},   {9.75f, 2, 60, -1},  // camera 2 only, narrowed
        {10.0f, 0, 90, 6},   {10.25f, 1, 50, -1}, {14.25f, 1, 50, -1},
        {14.5f, 4, 90, 8},   {15.0f, 4, 50, 8},  // the crane
        {15.49f, 4, (float)(50 - 15 * easeCos(0.49f)), (float)(8 + 792 * easeCos(0.49f))},
    };
    for (const Case& c : cases) {
        Camera cams[5];
        int cam = sceneACamera(c.t, cams);
        EXPECT_EQ(cam, c.cam) << "t = " << c.t;
        EXPECT_NEAR(cams[cam].fov, c.fov, 1e-4) << "t = " << c.t;
        if (c.eyeY >= 0) {
            EXPECT_NEAR(cams[cam].eye[1], c.eyeY, 1e-3) << "t = " << c.t;
        }
        EXPECT_EQ(cams[cam].zNear, 0.1f);
        EXPECT_EQ(cams[cam].zFar, 1000.0f);
        EXPECT_EQ(cams[cam].up[1], 1.0f);
    }
    Camera cams[5];
    sceneACamera(15.49f, cams);
    EXPECT_NEAR(cams[4].eye[1], 391.6, 0.05);
    EXPECT_NEAR(cams[4].fov, 42.74, 0.005);
}

TEST(SceneAParts, CameraEyesTargetsAndRolls) {
    const float t = 6.3f;
    Camera c[5];
    sceneACamera(t, c);
    EXPECT_FLOAT_EQ(c[0].eye[2], -12);
    EXPECT_FLOAT_EQ(c[1].eye[0], (float)(28 * std::sin((double)t)));
    EXPECT_FLOAT_EQ(c[1].eye[1], (float)(28 * std::cos((double)t)));
    EXPECT_FLOAT_EQ(c[1].eye[2], -16);
    EXPECT_FLOAT_EQ(c[1].target[2], 8);
    EXPECT_FLOAT_EQ(c[1].roll, 20);
    EXPECT_FLOAT_EQ(c[2].eye[0], (float)(12 * std::sin(2 * PI * t)));
    EXPECT_FLOAT_EQ(c[2].eye[1], (float)(5 * std::sin(PI * t)));
    EXPECT_FLOAT_EQ(c[2].eye[2], (float)(15 * std::cos(2 * PI * t)));
    EXPECT_FLOAT_EQ(c[2].roll, -20);
    // Camera 3's eye is a unit direction stretched by (16, 16, 24).
    double ux = c[3].eye[0] / 16.0, uy = c[3].eye[1] / 16.0, uz = c[3].eye[2] / 24.0;
    EXPECT_NEAR(ux * ux + uy * uy + uz * uz, 1, 1e-5);
    EXPECT_NEAR(ux / uy, std::sin(5.28 * t) / std::sin(7.29 * t), 1e-4);
    EXPECT_FLOAT_EQ(c[3].target[1], (float)(4 * std::sin(5.83 * t)));
    EXPECT_FLOAT_EQ(c[3].roll, (float)(45 * std::sin(PI * t)));
    sceneACamera(14.2f, c);
    EXPECT_FLOAT_EQ(c[4].eye[1], 8);
    EXPECT_FLOAT_EQ(c[4].eye[2], -1);
}

TEST(SceneAParts, SkyDomeBrightnessAndIntroFade) {
    struct Case {
        float t;
        int drawn;
        float e;
    } cases[] = {{8.99f, 0, 0},      {9.0f, 1, 0},   {9.5f, 1, 0.375f}, {10.0f, 1, 0.75f}, {12.0f, 1, 0.75f},
                 {14.0f, 1, 0.75f},  {14.25f, 1, 0.375f}, {14.49f, 1, 0.015f}, {14.5f, 0, 0}};
    for (const Case& c : cases) {
        float e = -1;
        EXPECT_EQ(sceneASkyBrightness(c.t, &e), c.drawn) << "t = " << c.t;
        if (c.drawn) {
            EXPECT_NEAR(e, c.e, 1e-5) << "t = " << c.t;
        }
    }
    const float fades[][2] = {{1.0f, 1}, {1.125f, 0.125f}, {1.25f, 0}, {2.0f, 0}};
    for (const auto& c : fades) EXPECT_FLOAT_EQ(sceneAIntroFade(c[0]), c[1]) << "t = " << c[0];
}

static SceneParticles heads;

TEST(SceneAParts, WanderingHeadsBeforeOneAndAHalfThenRings) {
    heads.count = 0;
    sceneAHeads(1.49f, &heads);
    ASSERT_EQ(heads.count, 15);
    for (int j = 0; j < 15; j++) {
        EXPECT_EQ(heads.sizeFactors[j], 0.0f) << j;  // invisible: they only start trails
        EXPECT_EQ(heads.fadeBuffer[j], 0.0f) << j;
        EXPECT_LE(std::fabs(heads.positions[j].x), 20.0f);
    }
    // The first head by the formula, B = 11.
    double t = 1.49f, b = 11;
    double x0 = 20 * std::sin(2.89 * t + b - std::sin(5.5838 * t + std::sin(3.288 * t + b)));
    EXPECT_FLOAT_EQ(heads.positions[0].x, (float)x0);

    for (float ringT : {1.5f, 2.0f, 9.5f}) {
        heads.count = 0;
        sceneAHeads(ringT, &heads);
        ASSERT_EQ(heads.count, 15);
        float m = sceneARingFactor(ringT);
        for (int ring = 0; ring < 3; ring++) {
            for (int j = 0; j < 5; j++) {
                int i = ring * 5 + j;
                EXPECT_NEAR(length(heads.positions[i]), (j + 6) * m, 1e-4 * (j + 6) * m) << "t " << ringT << ", " << i;
                EXPECT_EQ(heads.sizeFactors[i], sceneARingSize(ringT));
                EXPECT_EQ(heads.numberBuffer[i], 0);
                EXPECT_EQ(heads.rotations[i], 0.0f);
            }
        }
        // Ring 1's first particle is not tilted: it turns by W in the y = 0 plane.
        float w = sceneARingPhase(ringT);
        EXPECT_NEAR(heads.positions[0].x, 6 * m * std::cos((double)w), 1e-4 * m);
        EXPECT_EQ(heads.positions[0].y, 0.0f);
        EXPECT_NEAR(heads.positions[0].z, -6 * m * std::sin((double)w), 1e-4 * m);
    }
}

TEST(SceneAParts, TrailsEndOnThePodsSphere) {
    const Vec3 head = {3, -7, 12};
    for (float t : {2.0f, 5.5f, 14.2f}) {
        float r = sceneAPodRadius(t);
        Vec3 target = sceneATrailTarget(t, r, head);
        EXPECT_NEAR(length(target), r, 1e-4 * r) << "t = " << t;
        Vec3 nudged = {(float)(head.x + std::sin(7.829 * t)), (float)(head.y + std::sin(9.153 * t)),
                       (float)(head.z + std::sin(5.827 * t))};
        EXPECT_NEAR(target.x / r, nudged.x / length(nudged), 1e-5);
    }
    Vec3 centre = sceneATrailTarget(9.375f, sceneAPodRadius(9.375f), head);  // r = 0
    EXPECT_EQ(length(centre), 0.0);
}

TEST(SceneAParts, TendrilSpritesFollowTheBrightBands) {
    // At t = 10, sin(320 + 0.005 k) is about 1 at k = 403 and about -1 at k = 1031.
    const Vec3 point = {0.01f, 3.0f, -0.02f};
    Vec3 p;
    float size;
    ASSERT_EQ(sceneATendrilSprite(10.0f, 403, &point, &p, &size), 1);
    EXPECT_FLOAT_EQ(p.x, 2.0f);   // x
    EXPECT_FLOAT_EQ(p.y, -4.0f);  // the cloud's z becomes world y
    EXPECT_FLOAT_EQ(p.z, 600.0f);  // z' = 6 - fmod(120 + 3, 8) = 3
    EXPECT_NEAR(size, 4 * (1 - 0.16666 * 3), 1e-3);
    EXPECT_EQ(sceneATendrilSprite(10.0f, 1031, &point, &p, &size), 0);
    // w5 >= 0.25, i.e. w >= 0.25^(1/5): the band's edges.
    int shown = 0, expected = 0;
    for (int k = 0; k < 2000; k++) {
        float w = (float)(0.5 + 0.5 * std::sin(32.0 * 10.0 + 0.005 * k));
        expected += std::pow((double)w, 5) >= 0.25;
        shown += sceneATendrilSprite(10.0f, k, &point, &p, &size);
    }
    EXPECT_EQ(shown, expected);
    // One turn of the band later the same point shows again, its y scrolled on by 12 per pattern.
    const Vec3 low = {0, -7.5f, 0};
    const float later = (float)(10.0 + 2 * M_PI / 32);
    ASSERT_EQ(sceneATendrilSprite(later, 403, &low, &p, &size), 1);
    EXPECT_NEAR(p.z, 200 * (6 - std::fmod(12.0 * later - 7.5, 8.0)), 1e-2);
}

// ---- the scene on a GL context, with stand-in assets where the test program has none

static Texture* solid(int r, int g, int b, int a) { return createSolidTexture(8, 8, r, g, b, a, 1, 1, 1, 32); }

// The textures and sheets the scene and its pod read, whatever other tests left in the globals;
// the meshes and the tendril cloud only where the test program has none.
struct StandIns {
    Texture* sparkle;
    Texture* strip;
    Texture* space;
    Texture* metalEnv;
    Texture* pallotex;
    Texture* diagrams[4];
    SpriteSheet* electro;
    SpriteSheet* yellow;
};

static StandIns currentAssets() {
    return StandIns{showAssets.sparkleTexture, showAssets.stripTexture, showAssets.spaceTexture, showAssets.metalEnvTexture, showAssets.pallotexTexture,
                    {showAssets.diagramTextures[0], showAssets.diagramTextures[1], showAssets.diagramTextures[2], showAssets.diagramTextures[3]},
                    showAssets.electroSheet, showAssets.yellowSheet};
}

static void installAssets(const StandIns& a) {
    showAssets.sparkleTexture = a.sparkle;
    showAssets.stripTexture = a.strip;
    showAssets.spaceTexture = a.space;
    showAssets.metalEnvTexture = a.metalEnv;
    showAssets.pallotexTexture = a.pallotex;
    for (int i = 0; i < 4; i++) showAssets.diagramTextures[i] = a.diagrams[i];
    showAssets.electroSheet = a.electro;
    showAssets.yellowSheet = a.yellow;
}

static const StandIns& standIns() {
    static StandIns s = {createBlankTexture(256, 256, 1, 1, 1, 32),
                         createBlankTexture(128, 1, 1, 1, 1, 32),
                         solid(128, 128, 128, 255),
                         solid(160, 160, 160, 255),
                         solid(160, 160, 160, 255),
                         {solid(200, 200, 200, 255), solid(200, 200, 200, 255), solid(200, 200, 200, 255),
                          solid(200, 200, 200, 255)},
                         new SpriteSheet{solid(255, 255, 255, 255), 1, 2},
                         new SpriteSheet{solid(255, 200, 0, 255), 1, 1}};
    return s;
}

static void provideMeshesAndCloud() {
    if (!showAssets.sphereMesh) showAssets.sphereMesh = compileMesh(makeUvSphere(16, 16, 0));
    if (!showAssets.wrapSphereMesh) showAssets.wrapSphereMesh = compileMesh(makeWrapSphere(16, 16, 0));
    if (!tendrilPoints) {
        // A fixed spiral in the cloud's range: x, z about 0, y within -8..8.
        static Vec3 cloud[TENDRIL_POINTS];
        for (int k = 0; k < TENDRIL_POINTS; k++)
            cloud[k] = Vec3{(float)(0.5 * std::sin(k * 0.01)), (float)(std::fmod(k * 0.001, 16.0) - 8),
                            (float)(0.5 * std::cos(k * 0.013))};
        tendrilPoints = cloud;
        tendrilPointCount = TENDRIL_POINTS;
    }
}

// The sprite drawer builds its rotation tables on its first batch; build them before counting.
static void warmSpriteDrawer() {
    Camera cam = defaultCamera(10);
    Vec3 p = {0, 0, 0};
    float fade = 0, size = 1;
    int row = 0;
    ParticleArrays a = {};
    a.positions = &p;
    a.sizeFactors = &size;
    a.fadeBuffer = &fade;
    a.numberBuffer = &row;
    ParticleLook look = {&cam, 1, 1, 0, 0};
    drawSpriteParticles(showAssets.electroSheet, a, 1, look);
}

class SceneATest : public ::testing::Test {
protected:
    void SetUp() override {
        requireGlContext();
        bpm = showTempo;
        saved = currentAssets();
        installAssets(standIns());
        provideMeshesAndCloud();
        resetRenderState(nullptr);
    }
    void TearDown() override {
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        currentTarget = nullptr;
        resetRenderState(nullptr);
        installAssets(saved);
    }
    StandIns saved{};
};

// In a fresh process (the death-test child re-runs this test alone): the noise comes first, then
// the sparkle points when the sparkle runs, then one irand per trail and one frand per trail
// particle.
TEST_F(SceneATest, FirstCallDrawsTheNoiseThenTheSparkleThenTheTrails) {
    for (float t : {1.0f, 2.0f, 5.0f}) {
        EXPECT_EXIT(
            {
                warmSpriteDrawer();
                std::string problems;
                uint32_t seed = randomSeed();
                uint64_t before = randomDrawCount();
                drawSceneA(t, t, 0, nullptr);
                uint64_t drawn = randomDrawCount() - before;
                bool emit = expectEmit(t);
                bool sparkle = t >= 3 && t < 10;
                uint64_t expected = 4096 + (sparkle ? 2000 : 0) + (emit ? sceneATrails.count : 0);
                if (drawn != expected)
                    problems += "drew " + std::to_string(drawn) + ", expected " + std::to_string(expected) + "; ";
                if (!emit && sceneATrails.count != 15) problems += "trail particles without a trail; ";
                for (int i = 0; i < 4096; i++) {
                    seed = nextSeed(seed);
                    if (trailNoiseA[i] != floatOfSeed(seed)) {
                        problems += "noise entry " + std::to_string(i) + " is not draw " + std::to_string(i) + "; ";
                        break;
                    }
                }
                if (sparkle && sparklePoints[0].x != (float)(2.0 * floatOfSeed(nextSeed(seed)) - 1))
                    problems += "the sparkle points do not follow the noise; ";
                fprintf(stderr, "%s\n", problems.c_str());
                exit(problems.empty() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << "t = " << t;
    }
}

TEST_F(SceneATest, LaterCallsDrawOncePerTrailAndOncePerTrailParticle) {
    warmSpriteDrawer();
    for (float t : {1.0f, 1.49f, 2.0f, 2.69f, 5.0f, 9.6f, 12.0f, 14.2f, 15.2f}) {
        SCOPED_TRACE("t = " + std::to_string(t));
        drawSceneA(t, t, 0, nullptr);  // any first-call tables are built now
        uint32_t seed = randomSeed();
        uint64_t before = randomDrawCount();
        drawSceneA(t, t, 0, nullptr);
        uint64_t drawn = randomDrawCount() - before;
        const SceneParticles& s = sceneATrails;
        if (!expectEmit(t)) {
            EXPECT_EQ(drawn, 0u);
            EXPECT_EQ(s.count, 15);  // the heads alone
            continue;
        }
        EXPECT_GT(s.count, 15 * 2);
        EXPECT_EQ(drawn, (uint64_t)s.count);  // 15 irand + count - 15 frand
        // The first trail's u, then its first particle's rotation.
        seed = nextSeed(nextSeed(seed));
        EXPECT_EQ(s.rotations[15], floatOfSeed(seed));
        float size = (float)(expectedAmp(t) * 0.5);
        for (int i = 15; i < s.count; i++) {
            ASSERT_EQ(s.sizeFactors[i], size) << i;
            ASSERT_EQ(s.numberBuffer[i], 1) << i;
            ASSERT_EQ(s.fadeBuffer[i], 0.0f) << i;
        }
        // The first trail leaves head 0 by one step of 0.1.
        Vec3 d = {s.positions[15].x - s.positions[0].x, s.positions[15].y - s.positions[0].y,
                  s.positions[15].z - s.positions[0].z};
        EXPECT_NEAR(length(d), 0.1, 1e-4);
    }
}

TEST_F(SceneATest, TendrilSpritesOnlyFromTenToFourteen) {
    for (float t : {9.99f, 10.0f, 12.0f, 13.99f, 14.0f}) {
        sceneATendrilSprites.count = -1;
        drawSceneA(t, t, 0, nullptr);
        bool streams = t >= 10 && t < 14;
        if (!streams) {
            EXPECT_EQ(sceneATendrilSprites.count, -1) << "t = " << t;
            continue;
        }
        int expected = 0;
        for (int k = 0; k < TENDRIL_POINTS; k++) {
            float w = (float)(0.5 + 0.5 * std::sin(32.0 * t + 0.005 * k));
            expected += std::pow((double)w, 5) >= 0.25;
        }
        EXPECT_EQ(sceneATendrilSprites.count, expected) << "t = " << t;
    }
}

static std::vector<unsigned char> texels(const Texture* tex) {
    std::vector<unsigned char> out((size_t)tex->width * tex->height * 4);
    glBindTexture(GL_TEXTURE_2D, tex->name);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

static int brightness(const std::vector<unsigned char>& rgba, size_t texel) {
    return rgba[texel * 4] + rgba[texel * 4 + 1] + rgba[texel * 4 + 2];
}

// The target's used area is the viewport; SCENE_COPY copies it into the target at the end.
TEST_F(SceneATest, CopyFlagFillsTheTargetWithTheFrame) {
    for (int flags : {0, SCENE_COPY}) {
        Texture* target = createBlankTexture(256, 256, 1, 1, 1, 32);
        drawSceneA(1.0f, 1.0f, flags, target);  // the fully lit ball at the centre
        std::vector<unsigned char> t = texels(target);
        int centre = brightness(t, 128 * 256 + 128);
        if (flags) {
            EXPECT_GT(centre, 60);
        } else {
            EXPECT_EQ(centre, 0);
        }
        currentTarget = nullptr;
    }
}

TEST_F(SceneATest, KeepFlagsKeepTheStateAndTheCamera) {
    // A red screen: the reset clears it, SCENE_KEEPSTATE leaves it. The trails are random walks
    // that may cross the corner; those of a fresh process stay clear of it.
    auto clears = [] {
        for (int flags : {0, SCENE_KEEPSTATE}) {
            glClearColor(1, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            drawSceneA(2.0f, 2.0f, flags, nullptr);
            std::vector<unsigned char> corner = readPixels(2, 62, 1, 1);  // inside the picture, off the pod
            EXPECT_EQ(corner[0] > 200, flags == SCENE_KEEPSTATE) << "flags " << flags;
        }
    };
    EXPECT_EXIT(checkAndExit(clears), ::testing::ExitedWithCode(0), "");
    // A projection of our own: SCENE_KEEPCAMERA leaves it, the scene's camera replaces it.
    for (int flags : {0, SCENE_KEEPCAMERA}) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-3, 3, -3, 3, -3, 3);
        glMatrixMode(GL_MODELVIEW);
        drawSceneA(2.0f, 2.0f, flags, nullptr);
        float m[16];
        glGetFloatv(GL_PROJECTION_MATRIX, m);
        EXPECT_EQ(std::fabs(m[0] - 1.0f / 3) < 1e-6, flags == SCENE_KEEPCAMERA) << "flags " << flags;
    }
}

// ---- stills of the real data, in a fresh process that loads the show's assets as start-up does

static bool buildHasRealData() {
    FILE* file = fopen((buildDir + "/datafile.dat").c_str(), "rb");
    if (!file) return false;
    fclose(file);
    for (int i = 0; i < archiveEntryCount; i++)
        if (archiveDirectory[i].length > 0) return true;
    return false;
}

static std::vector<unsigned char> drawPicture(float t) {
    drawSceneA(t, t, 0, nullptr);
    return readPixels(0, 60, 640, 360);  // the letterboxed picture of the 640 x 480 test window
}

static int centreBrightness(const std::vector<unsigned char>& picture) {
    int sum = 0;
    for (int y = 176; y < 185; y++)
        for (int x = 316; x < 325; x++) sum += brightness(picture, (size_t)y * 640 + x);
    return sum / 81;
}

// Distance along the view axis of the nearest surface that wrote depth at the picture's centre
// (the sky dome and the tendril sprites write none); the cameras' planes are 0.1 and 1000.
static double centreDepthDistance() {
    float d = 1;
    glReadPixels(320, 240, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &d);
    const double n = 0.1, f = 1000;
    return 2 * n * f / (f + n - (2.0 * d - 1) * (f - n));
}

TEST(SceneAStills, PodLitAtTheCentreAndTubesLightThePicture) {
    if (!buildHasRealData()) GTEST_SKIP() << "this build has stand-in data only";
    EXPECT_EXIT(
        {
            requireGlContext();
            if (chdir(buildDir.c_str()) != 0) exit(2);
            loadAssets();
            bpm = showTempo;
            resetRenderState(clearBlack);
            showStarted = 1;
            std::string problems;
            // Every camera at these positions looks at the origin, where the pod sits: the centre
            // shows a lit surface no farther than the origin.
            for (float t : {1.2f, 3.5f, 9.6f, 12.0f, 15.2f}) {
                int centre = centreBrightness(drawPicture(t));
                Camera cams[5];
                const Camera& cam = cams[sceneACamera(t, cams)];
                double eye = std::sqrt(cam.eye[0] * cam.eye[0] + cam.eye[1] * cam.eye[1] + cam.eye[2] * cam.eye[2]);
                double surface = centreDepthDistance();
                if (centre < 30 || surface > eye)
                    problems += "no pod at the centre at " + std::to_string(t) + " (brightness " +
                                std::to_string(centre) + ", surface " + std::to_string(surface) + " of " +
                                std::to_string(eye) + "); ";
            }
            // What the tubes add: the same frame again with see-through diagrams.
            Texture* seeThrough = createSolidTexture(8, 8, 0, 0, 0, 0, 1, 1, 1, 32);
            for (float t : {3.5f, 7.5f}) {
                std::vector<unsigned char> with = drawPicture(t);
                Texture* diagrams[4];
                for (int i = 0; i < 4; i++) {
                    diagrams[i] = showAssets.diagramTextures[i];
                    showAssets.diagramTextures[i] = seeThrough;
                }
                std::vector<unsigned char> without = drawPicture(t);
                for (int i = 0; i < 4; i++) showAssets.diagramTextures[i] = diagrams[i];
                int lit = 0;
                for (size_t p = 0; p < with.size() / 4; p++) lit += brightness(with, p) > brightness(without, p) + 24;
                int needed = t < 7 ? 1 : 640 * 360 / 20;  // faint squares at 3.5, whole diagrams at 7.5
                if (lit < needed)
                    problems += "tubes light " + std::to_string(lit) + " pixels at " + std::to_string(t) + "; ";
            }
            fprintf(stderr, "%s\n", problems.c_str());
            exit(problems.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
