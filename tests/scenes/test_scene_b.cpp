// Scene B: its arithmetic by tables of scene times (the orbit factors, the cameras and their
// choice, the flashes, the column, the city's shrink and spin), the random draws of the trails
// and of whole frames counted against the rules, and a few things its pictures must show.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>  // chdir, getcwd

#include <algorithm>  // max, min, copy
#include <cmath>
#include <cstdio>  // fopen
#include <vector>

#include "assets/archive.h"       // archiveDirectory, archiveEntryCount
#include "assets/analysis.h"        // levelAt
#include "core/assets.h"          // loadAssets, electroSheet
#include "core/demo.h"            // showTempo
#include "core/music.h"           // bpm
#include "generators/city.h"      // buildCity
#include "render/display.h"  // display
#include "platform/offscreen.h"
#include "render/render_state.h"    // resetRenderState, disableTextureUnits
#include "render/texture_units.h"   // texGenPlaneS, texGenPlaneT
#include "scenes/scene.h"
#include "scenes/scene_b.h"
#include "support/fresh_process.h"
#include "support/gl_test.h"

namespace {

const double PI_ = PI;

// ---- orbit factors and the sparkle saw-tooth

TEST(SceneBOrbit, FactorsRiseFromTenAndFallBackAtTheEnd) {
    struct Case {
        float t;
        double k, s;
    } cases[] = {
        {0, 0, 1},       {9.99f, 0, 1},   {10, 0, 1},   {12, 1.5, 1},
        {14, 3, 1},      {14.4f, 3, 1},   {14.5f, 3, 1},  // easeCos(1) = 1, easeCos(0) = 0
        {15, 3 * 0.4999975, 1 - 0.4999975}, {15.5f, 0, 0}, {16, 0, 0},
    };
    for (const Case& c : cases) {
        SceneBOrbit o = sceneBOrbitFactors(c.t);
        EXPECT_NEAR(o.k, c.k, 1e-5) << "t = " << c.t;
        EXPECT_NEAR(o.s, c.s, 1e-5) << "t = " << c.t;
    }
}

TEST(SceneBOrbit, SparkleIsASawToothOfTheSecondHalfOfEveryQuarter) {
    struct Case {
        float t;
        double a;
    } cases[] = {
        {0, 0},       {1.9f, 0},       {2, 0},          // before 2 fmod is negative
        {2.125f, 0},  {2.1875f, 0.5},  {2.2375f, 0.9},  {2.25f, 0},  {5.2f, 0.6}, {15.95f, 0.6},
    };
    for (const Case& c : cases) EXPECT_NEAR(sceneBSparkleSize(c.t), c.a, 1e-4) << "t = " << c.t;
}

// ---- cameras

TEST(SceneBCameras, ChoiceFollowsTheRulesInTheirOrder) {
    struct Case {
        float t;
        int cam;
    } cases[] = {
        {0, 0},     {3.99f, 0},  {4, 6},       {4.25f, 1},  {4.5f, 6},    {4.75f, 1},  {7.49f, 1},
        {7.5f, 2},  {8.25f, 2},  {8.3f, 2},    // 7.5 - 8.5 is applied after 8.25 - 9
        {8.5f, 1},  {8.74f, 1},  {8.99f, 1},   {9, 6},      {9.3f, 1},    {9.99f, 1},  {10, 4},
        {10.74f, 4}, {10.75f, 3}, {12, 3},      {14.49f, 3}, {14.5f, 5},   {16, 5},
    };
    for (const Case& c : cases) EXPECT_EQ(sceneBCamera(c.t), c.cam) << "t = " << c.t;
}

void expectVec(const float* v, double x, double y, double z, double tolerance, const char* what, float t) {
    EXPECT_NEAR(v[0], x, tolerance) << what << " x at t = " << t;
    EXPECT_NEAR(v[1], y, tolerance) << what << " y at t = " << t;
    EXPECT_NEAR(v[2], z, tolerance) << what << " z at t = " << t;
}

TEST(SceneBCameras, RecordsAtTheirEdges) {
    struct Case {
        float t;
        int cam;
        double eye[3], target[3];
        double fov;
    } cases[] = {
        {0, 0, {0, 800, 1}, {0, 0, 0}, 35},
        {0.25f, 0, {0, 800, 301}, {0, 0, 0}, 35},
        {1.99f, 0, {0, 800, 2101}, {0, 0, 0}, 35},
        {2, 0, {0, 50, 150}, {0, 100, 0}, 35},  // the spiral starts at radius 150
        {4, 0, {1470 * std::sin(2.0), 210, 1470 * std::cos(2.0)}, {0, 100, 0}, 35},
        {7.5f, 2, {0, 3000, -1000}, {0, 50, 0}, 35},
        {8, 2, {0, 600, -200}, {0, 50, 0}, 85},
        {10, 4, {0, 3000, 1000}, {0, 0, 0}, 20},
        {10.25f, 4, {0, 3000 - 2800 * std::sqrt(0.5), 1000 - 500 * std::sqrt(0.5)}, {0, 0, 0},
         20 + 70 * (0.5 - 0.5 * std::cos(PI_ * 0.125))},
        {10.5f, 4, {0, 200, 500}, {0, 0, 0}, 90},  // p = 1, fully widened
        {14.5f, 5, {0, -1000, -130}, {0, 0, 0}, 70},
        {15.5f, 5, {0, 0, -130}, {0, 0, 0}, 70},
    };
    for (const Case& c : cases) {
        Camera cams[SCENE_B_CAMERAS];
        sceneBCameras(c.t, cams);
        const Camera& cam = cams[c.cam];
        expectVec(cam.eye, c.eye[0], c.eye[1], c.eye[2], 0.05, "eye", c.t);
        expectVec(cam.target, c.target[0], c.target[1], c.target[2], 1e-3, "target", c.t);
        EXPECT_NEAR(cam.fov, c.fov, 1e-3) << "camera " << c.cam << " at t = " << c.t;
    }
}

// Near 1 and far 8000 everywhere, 12000 for the wide orbit and the view from below.
TEST(SceneBCameras, ClippingAndUpAreTheSceneDefaults) {
    const float far[SCENE_B_CAMERAS] = {8000, 8000, 8000, 12000, 8000, 12000, 8000};
    for (float t : {0.0f, 3.0f, 7.75f, 10.25f, 12.0f, 15.0f}) {
        Camera cams[SCENE_B_CAMERAS];
        sceneBCameras(t, cams);
        for (int i = 0; i < SCENE_B_CAMERAS; i++) {
            EXPECT_EQ(cams[i].zNear, 1.0f) << "camera " << i << " at t = " << t;
            EXPECT_EQ(cams[i].zFar, far[i]) << "camera " << i << " at t = " << t;
            expectVec(cams[i].up, 0, 1, 0, 0, "up", t);
            EXPECT_EQ(cams[i].shiftX, 0.0f);
            EXPECT_EQ(cams[i].shiftY, 0.0f);
        }
    }
}

TEST(SceneBCameras, MovingCamerasFollowTheirPaths) {
    for (float t : {4.0f, 5.3f, 9.1f, 11.0f, 11.25f, 13.7f}) {
        Camera cams[SCENE_B_CAMERAS], later[SCENE_B_CAMERAS];
        sceneBCameras(t, cams);
        sceneBCameras((float)(t + 0.05), later);
        // Camera 1 looks at a point on the diagonal x = z.
        EXPECT_EQ(cams[1].target[0], cams[1].target[2]) << "t = " << t;
        EXPECT_EQ(cams[1].fov, 35.0f);
        // Camera 6 looks at where it will be 0.05 patterns later, at ground level, 480/500 as far out.
        EXPECT_NEAR(cams[6].target[0], 0.96 * later[6].eye[0], 0.05) << "t = " << t;
        EXPECT_NEAR(cams[6].target[2], 0.96 * later[6].eye[2], 0.05) << "t = " << t;
        EXPECT_EQ(cams[6].target[1], 0.0f);
        EXPECT_EQ(cams[6].eye[1], 1000.0f);
        // Camera 3 stays within its radius of 400..600, below for the first quarter of every half
        // pattern and above for the second.
        EXPECT_LE(std::fabs(cams[3].eye[0]), 600.01);
        EXPECT_LE(std::fabs(cams[3].eye[2]), 600.01);
        double half = std::fmod(2.0 * t, 1.0);
        EXPECT_EQ(cams[3].eye[1], half < 0.5 ? -1200.0f : 1000.0f) << "t = " << t;
        EXPECT_EQ(cams[3].fov, 80.0f);
    }
}

// Camera 1's eye and camera 3's eye and roll at a few positions, worked out by hand from the
// table (B2 and B4 the whole half and quarter patterns; the scene's PI, 3.141582653589793, so the
// roll at a whole pattern is not quite 0).
TEST(SceneBCameras, OrbitsReachTheWorkedOutPoints) {
    struct Case {
        float t;
        int cam;
        double eye[3];
        double roll;
    } cases[] = {
        {4.0f, 1, {127.859, 358.408, -958.631}, 0},
        {4.75f, 1, {929.040, 161.811, 443.417}, 0},
        {5.3f, 1, {-498.422, 411.048, 646.507}, 0},
        {9.1f, 1, {-397.788, 289.781, -1010.787}, 0},
        {11.0f, 3, {297.201, -1200, -309.470}, 0.0066},
        {11.25f, 3, {-400.482, 1000, 398.817}, -42.4216},
        {12.6f, 3, {311.197, -1200, -217.306}, 57.0657},
        {13.7f, 3, {-25.105, -1200, 528.721}, -48.5459},
    };
    for (const Case& c : cases) {
        Camera cams[SCENE_B_CAMERAS];
        sceneBCameras(c.t, cams);
        expectVec(cams[c.cam].eye, c.eye[0], c.eye[1], c.eye[2], 0.05, c.cam == 1 ? "camera 1 eye" : "camera 3 eye", c.t);
        EXPECT_NEAR(cams[c.cam].roll, c.roll, 2e-3) << "camera " << c.cam << " at t = " << c.t;
    }
}

// ---- flashes, space, column, shrink and spin

TEST(SceneBFlash, CityFlashRisesAtEightAndDecaysOverAPattern) {
    struct Case {
        float t;
        double fl;
    } cases[] = {{0, 0}, {7.99f, 0}, {8, 0}, {8.0625f, 0.5}, {8.125f, 1}, {8.625f, 0.5}, {9.125f, 0}, {9.9f, 0}};
    for (const Case& c : cases) EXPECT_NEAR(sceneBCityFlash(c.t), c.fl, 1e-5) << "t = " << c.t;
}

TEST(SceneBFlash, SpheresOpenThreeWindows) {
    struct Case {
        float t;
        int shown;
        double x, lum, size;
    } cases[] = {
        {7.99f, 0, 0, 0, 0},
        {8, 1, 0, 1, 100},
        {8.0625f, 1, 0.25, 0.75, 600},
        {8.25f, 0, 0, 0, 0},
        {9.5f, 0, 0, 0, 0},
        {10, 1, 0, 0.5, 100},  // brightness 0.5, size 100 as the swoop begins
        {10.125f, 1, 0.5, 0.25, (10 * std::sqrt(0.5) + 1) * 100},
        {10.25f, 1, 0, 0.5, 100},  // the second window starts afresh
        {10.4375f, 1, 0.75, 0.125, (10 * std::sqrt(0.75) + 1) * 100},
        {10.5f, 0, 0, 0, 0},
        {14, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        FlashSphere sphere{-1, -1, -1};
        ASSERT_EQ(sceneBFlashSphere(c.t, &sphere), c.shown) << "t = " << c.t;
        if (!c.shown) continue;
        EXPECT_NEAR(sphere.x, c.x, 1e-5) << "t = " << c.t;
        EXPECT_NEAR(sphere.lum, c.lum, 1e-5) << "t = " << c.t;
        EXPECT_NEAR(sphere.size, c.size, 1e-3) << "t = " << c.t;
    }
}

TEST(SceneBFlash, SpaceDomeFadesOutFromFourteen) {
    struct Case {
        float t;
        double lum;
    } cases[] = {{10, 0.666}, {13.99f, 0.666}, {14, 0.666}, {14.5f, 0.333}, {15, 0}, {16, 0}};
    for (const Case& c : cases) EXPECT_NEAR(sceneBSpaceBrightness(c.t), c.lum, 1e-5) << "t = " << c.t;
}

TEST(SceneBColumn, GrowsFlashesAndShowsTheGrid) {
    struct Case {
        float t;
        double a1, b1, w;
    } cases[] = {
        {7.5f, 0, 0, 0},     {7.75f, 0.5, 0, 0},  // no flash before 8, whatever (8.25 - t) says
        {7.99f, 0.98, 0, 0}, {8, 1, 1, 1},        {8.125f, 1, 0.125, 1}, {8.25f, 1, 0, 1},
        {10.49f, 1, 0, 1},   {10.5f, 1, 0, 0},    {15, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SpectrumColumn col = sceneBColumn(c.t);
        EXPECT_NEAR(col.a1, c.a1, 1e-4) << "t = " << c.t;
        EXPECT_NEAR(col.b1, c.b1, 1e-5) << "t = " << c.t;
        EXPECT_EQ(col.w, c.w) << "t = " << c.t;
    }
}

TEST(SceneBCity, ShrinksInTheLastHalfPatternAndSpinsFromEleven) {
    struct Scale {
        float songPos;
        double fo;
    } scales[] = {{25.5f, 1}, {31, 1}, {31.25f, std::sqrt(0.5)}, {31.45f, std::sqrt(0.1)}, {31.5f, 0}, {32, 0}};
    for (const Scale& c : scales) EXPECT_NEAR(sceneBCityScale(c.songPos), c.fo, 1e-5) << c.songPos;
    struct Spin {
        float t;
        double degrees;
    } spins[] = {{10, 0}, {10.99f, 0}, {11, 0}, {12, 180}, {13, std::pow(2.0, 1.2) * 180}, {15, std::pow(4.0, 1.2) * 180}};
    for (const Spin& c : spins) EXPECT_NEAR(sceneBSpin(c.t), c.degrees, 1e-3) << "t = " << c.t;
}

// ---- heads, emission and the trails' random draws

// The lookups convert by the song's tempo, which the song clock sets when the music starts.
class SceneBTrails : public ::testing::Test {
protected:
    void SetUp() override {
        savedBpm = bpm;
        bpm = showTempo;
        fillTrailNoiseB();
    }
    void TearDown() override { bpm = savedBpm; }
    float savedBpm = 0;
};

// The rule from the level at the frame's song position, for any tables.
bool levelEmits(float songPos) {
    float level = levelAt(songPos, 1);
    EXPECT_TRUE(std::isfinite(level)) << "no tempo for the lookups";
    double lvl = level * 0.35;
    lvl = lvl < 0 ? 0 : (lvl > 1 ? 1 : lvl);
    return (float)(lvl * lvl) > 0.05;
}

// Draws of the particle step: q from 10 to 14.5, a rotation per head, then per trail one irand
// and a rotation per trail particle. count is the set's count after the frame.
uint64_t expectedTrailDraws(float t, int count) {
    if (t < 8 || t >= 14.5f) return 0;
    if (t >= 10) return 1 + 16 + 16 + (uint64_t)(count - 16);
    if (!levelEmits(t + 15.5f)) return 0;
    return 16 + 16 + (uint64_t)(count - 16);
}

bool expectEmission(float t) {
    if (t < 8 || t >= 14.5f) return false;
    return t >= 10 || levelEmits(t + 15.5f);
}

TEST_F(SceneBTrails, HeadsRingTheCentreAndSpreadFromTen) {
    for (int j = 0; j < SCENE_B_HEADS; j++) {
        double theta = j * 0.0625 * PI_ * 2;
        for (float t : {8.0f, 9.7f, 10.0f, 10.5f, 11.0f, 13.3f}) {
            Vec3 h = sceneBHead(t, j);
            EXPECT_NEAR(h.x, 1000 * std::sin(theta), 1e-3) << j;
            EXPECT_NEAR(h.z, 1000 * std::cos(theta), 1e-3) << j;
            double g = t < 10 ? 0 : (t > 11 ? 1 : t - 10.0);
            double y = (std::fmod(4.0 * t + 4.583 * j, 1.0) - 0.5) * 4000 * g;
            EXPECT_NEAR(h.y, y, 0.01) << "head " << j << " at t = " << t;
            EXPECT_LE(std::fabs(h.y), 2000 * g + 1e-3);
        }
    }
}

TEST_F(SceneBTrails, EmissionFollowsTheLevelThenRunsEveryFrame) {
    for (float t = 7.5f; t < 16; t += 0.125f) {
        uint64_t before = randomDrawCount();
        SceneBEmission e = sceneBEmission(t, t + 15.5f);
        uint64_t draws = randomDrawCount() - before;
        EXPECT_EQ(draws, t >= 10 && t < 14.5f ? 1u : 0u) << "t = " << t;
        if (t >= 10 && t < 14.5f) {
            EXPECT_TRUE(e.emit);
            EXPECT_GE(e.q, 0.5f);
            EXPECT_LE(e.q, 1.00024f);  // frand reaches 1.0004659
        } else if (t >= 14.5f) {
            EXPECT_FALSE(e.emit) << "t = " << t;
        } else {
            EXPECT_EQ((bool)e.emit, levelEmits(t + 15.5f)) << "t = " << t;
        }
    }
}

TEST_F(SceneBTrails, NoiseIsFilledOnceWith4096Draws) {
    std::vector<float> noise(trailNoiseB, trailNoiseB + 4096);  // given back at the end
    int filled = trailNoiseBFilled;
    trailNoiseBFilled = 0;
    uint64_t before = randomDrawCount();
    fillTrailNoiseB();
    EXPECT_EQ(randomDrawCount() - before, 4096u);
    before = randomDrawCount();
    fillTrailNoiseB();
    EXPECT_EQ(randomDrawCount() - before, 0u);
    EXPECT_EQ(trailNoiseBFilled, 1);
    for (float v : trailNoiseB) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0005f);
    }
    std::copy(noise.begin(), noise.end(), trailNoiseB);
    trailNoiseBFilled = filled;
}

// Each trail walks from radius 1000 or more towards the origin in 5-unit steps until within 25:
// at least 195 particles per trail.
TEST_F(SceneBTrails, DrawsMatchTheRulesAndTrailsReachTheCentre) {
    for (float t : {7.9f, 8.0f, 8.4f, 8.9f, 9.3f, 9.75f, 10.0f, 10.6f, 12.0f, 14.4f, 14.5f, 15.2f}) {
        sceneBTrails.count = -1;  // a frame that walks nothing must leave it alone
        uint64_t before = randomDrawCount();
        float size = -1;
        int drawn = sceneBBuildTrails(t, t + 15.5f, &size);
        uint64_t draws = randomDrawCount() - before;
        ASSERT_EQ((bool)drawn, expectEmission(t)) << "t = " << t;
        if (!drawn) {
            EXPECT_EQ(draws, 0u) << "t = " << t;
            EXPECT_EQ(sceneBTrails.count, -1) << "t = " << t;
            continue;
        }
        const SceneParticles& s = sceneBTrails;
        EXPECT_EQ(draws, expectedTrailDraws(t, s.count)) << "t = " << t;
        EXPECT_GE(s.count, 16 + 16 * 195) << "t = " << t;
        EXPECT_LE(s.count, PARTICLE_CAPACITY);
        EXPECT_GT(size, 0.0f);
        EXPECT_LE(size, 20.01f);
        for (int j = 0; j < 16; j++) {
            Vec3 h = sceneBHead(t, j);
            EXPECT_EQ(s.positions[j].x, h.x);
            EXPECT_EQ(s.positions[j].y, h.y);
            EXPECT_EQ(s.positions[j].z, h.z);
        }
        int negative = 0;
        for (int i = 0; i < s.count; i++) {
            EXPECT_EQ(s.numberBuffer[i], 1);
            EXPECT_EQ(s.fadeBuffer[i], 0.0f);
            ASSERT_GE(s.rotations[i], 0.0f);
            ASSERT_LE(s.rotations[i], 1.0005f);
            if (s.positions[i].y < 0) negative++;
        }
        // Stored as |y| before 10; afterwards the heads below the ring start trails below it.
        if (t < 10) {
            EXPECT_EQ(negative, 0) << "t = " << t;
        } else if (t >= 10.5f) {
            EXPECT_GT(negative, 0) << "t = " << t;
        }
        // The last particle ends its trail near the origin.
        const Vec3& last = s.positions[s.count - 1];
        EXPECT_LE(std::sqrt(last.x * last.x + last.y * last.y + last.z * last.z), 25.0f) << "t = " << t;
    }
}

// ---- whole frames on the GL, with the show's data

bool fileExists(const char* path) {
    FILE* file = fopen(path, "rb");
    if (file) fclose(file);
    return file != nullptr;
}

// The stand-in build has no archive, or a directory of empty entries.
bool buildHasRealData() {
    if (!fileExists(TVL02_BUILD_DIR "/datafile.dat")) return false;
    for (int i = 0; i < archiveEntryCount; i++)
        if (archiveDirectory[i].length > 0) return true;
    return false;
}

const int W = 640, H = 480;  // 4:3: the picture is rows 60..419

class SceneBFrame : public ::testing::Test {
protected:
    void SetUp() override {
        if (!buildHasRealData()) GTEST_SKIP() << "this build has stand-in data only";
        requireGlContext();
        static bool loaded = false;
        if (!loaded) {
            char cwd[4096];
            ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
            ASSERT_EQ(chdir(TVL02_BUILD_DIR), 0);
            if (!showAssets.electroSheet)
                loadAssets();
            else
                buildCity();  // another suite's city tests may have left their own
            ASSERT_EQ(chdir(cwd), 0);
            loaded = true;
        }
        savedBpm = bpm;
        bpm = showTempo;
        savedSettings = settings;
        settings.displayAspect = 4.0f / 3.0f;
        settings.pictureAspect = 0.75f;
        std::copy(texGenPlaneS, texGenPlaneS + 4, savedPlaneS);
        std::copy(texGenPlaneT, texGenPlaneT + 4, savedPlaneT);
        ASSERT_TRUE(offscreenCreate(W, H, 0, display.depthBits)) << offscreenError();
    }
    void TearDown() override {
        if (offscreenActive()) offscreenDestroy();
        if (savedBpm < 0) return;  // skipped before anything was changed
        bpm = savedBpm;
        settings = savedSettings;
        std::copy(savedPlaneS, savedPlaneS + 4, texGenPlaneS);  // the city growth rewrites them
        std::copy(savedPlaneT, savedPlaneT + 4, texGenPlaneT);
        disableTextureUnits();
        resetRenderState(nullptr);
    }
    float savedBpm = -1;
    SetupResult savedSettings{};
    float savedPlaneS[4] = {}, savedPlaneT[4] = {};
    static std::vector<unsigned char> frameAt(float songPos, int flags = 0) {
        drawSceneB(songPos - 15.5f, songPos, flags, nullptr);
        std::vector<unsigned char> rgba((size_t)W * H * 4);
        offscreenReadPixels(rgba.data());
        return rgba;
    }
};

// The growth effect's lamps draw 16384 a frame before 10, and its growing level one more.
uint64_t expectedCityDraws(float t) {
    if (t >= 10) return 0;
    int grown = (int)((t - 2.0) * 0.5 * 8);
    return 16384 + (grown >= 1 && grown <= 7 ? 1 : 0);
}

TEST_F(SceneBFrame, RandomDrawsOfAFrameMatchTheRules) {
    // First calls build their tables: sparkle points, street walk, sprite rotations.
    frameAt(20.5f);
    frameAt(27.5f);
    for (float t : {1.0f, 3.0f, 5.5f, 8.1f, 8.6f, 9.3f, 9.9f, 10.2f, 12.0f, 14.6f, 15.9f}) {
        uint64_t before = randomDrawCount();
        drawSceneB(t, t + 15.5f, 0, nullptr);
        uint64_t draws = randomDrawCount() - before;
        EXPECT_EQ(draws, expectedCityDraws(t) + expectedTrailDraws(t, sceneBTrails.count)) << "t = " << t;
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << "t = " << t;
    }
}

// With SCENE_KEEPCAMERA the projection stays the sparkle pass's orthographic one (identity for
// -1..1); otherwise the camera's perspective is applied.
TEST_F(SceneBFrame, KeepCameraLeavesTheProjectionAlone) {
    for (int flags : {0, SCENE_KEEPCAMERA}) {
        frameAt(19.0f, flags);
        float m[16];
        glGetFloatv(GL_PROJECTION_MATRIX, m);
        if (flags) {
            EXPECT_EQ(m[11], 0.0f) << "the perspective was applied";
        } else {
            EXPECT_EQ(m[11], -1.0f) << "no perspective";
        }
    }
}

struct Brightness {
    double bright;  // share of pixels whose brightest channel is above 160
    double white;   // share of pixels with every channel above 230
};

// Rows first..last of the frame, top-down.
Brightness brightnessOf(const std::vector<unsigned char>& rgba, int first, int last) {
    long bright = 0, white = 0, n = 0;
    for (int y = first; y <= last; y++)
        for (int x = 0; x < W; x++, n++) {
            const unsigned char* p = &rgba[((size_t)y * W + x) * 4];
            int hi = std::max(p[0], std::max(p[1], p[2])), lo = std::min(p[0], std::min(p[1], p[2]));
            bright += hi > 160;
            white += lo > 230;
        }
    return {(double)bright / n, (double)white / n};
}

// The city, the sparkle points and the trails grow from the shared generator: the pictures are
// those of a fresh process, which builds the assets itself.
TEST_F(SceneBFrame, PicturesShowTheLitCityAndTheFlash) {
    auto pictures = [] {
        // 19.0: the crane low over the grown city; its lit windows and lamps fill the lower half.
        Brightness lower = brightnessOf(frameAt(19.0f), 240, 419);
        EXPECT_GT(lower.bright, 0.03) << "no lit city in the lower half at 19.0";
        // 23.6: the flash sphere and the spectrum column.
        Brightness picture = brightnessOf(frameAt(23.6f), 60, 419);
        EXPECT_GT(picture.white, 0.005) << "nothing bright at 23.6";
        // 31.2: the city has shrunk into a small clump; most of the picture is dark.
        Brightness outro = brightnessOf(frameAt(31.2f), 60, 419);
        EXPECT_LT(outro.bright, 0.1);
        // Letterbox bars stay black.
        Brightness bars = brightnessOf(frameAt(23.6f), 0, 59);
        EXPECT_EQ(bars.bright, 0.0);
    };
    EXPECT_EXIT(checkAndExit(pictures), ::testing::ExitedWithCode(0), "");
}

}  // namespace
