#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "render/show_assets.h"
#include "effects/city_growth.h"
#include "effects/city_orbit.h"
#include "generators/city.h"
#include "geometry/math.h"
#include "particles/particles.h"
#include "render/camera.h"
#include "render/render_state.h"
#include "render/texture_units.h"
#include "support/fresh_process.h"
#include "support/gl_test.h"
#include "support/replay_random.h"  // ReplayGenerator

namespace {

// A one-texel texture of one colour, sampled without mipmaps.
Texture* standIn(unsigned char r, unsigned char g, unsigned char b) {
    Texture* tex = new Texture{0, 1, 1, 1, 1, 1, RF_NOMIPMAP};
    unsigned char texel[4] = {r, g, b, 255};
    glGenTextures(1, &tex->name);
    glBindTexture(GL_TEXTURE_2D, tex->name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    return tex;
}

// The asset registry and object planes these tests replace, put back afterwards.
struct SharedState {
    AssetRegistry assets;
    float planeS[4], planeT[4];
};

class CityGrowth : public ::testing::Test {
protected:
    void SetUp() override {
        saved.assets = showAssets;
        for (int k = 0; k < 4; k++) saved.planeS[k] = texGenPlaneS[k], saved.planeT[k] = texGenPlaneT[k];
        requireGlContext();
        buildCity();
        Texture* red = standIn(255, 0, 0);
        Texture* white = standIn(255, 255, 255);
        Texture* black = standIn(0, 0, 0);
        showAssets.mapTexture = red;
        showAssets.noiseEnvTexture = white;
        showAssets.mapLitTexture = black;
        showAssets.windowsTexture = showAssets.windowsLitTexture = showAssets.frameTexture = showAssets.sparkleTexture = white;
        showAssets.frame2Texture = showAssets.metalTexture = white;
        showAssets.redLightTexture = showAssets.yellowLightTexture = black;  // screen-blended black adds nothing
        resetRenderState(clearBlack);
        camera = defaultCamera(1.0f);
        float eye[3] = {0, 1000, 0}, up[3] = {0, 0, 1};
        for (int k = 0; k < 3; k++) camera.eye[k] = eye[k], camera.up[k] = up[k], camera.target[k] = 0;
        camera.zNear = 1;
        camera.zFar = 8000;
        applyCamera(&camera);
        // The lamp drawer builds its tables on its first batch: do it now, outside the counts.
        Vec3 ahead{0, 0, 0};
        ParticleArrays a = {};
        a.positions = &ahead;
        ParticleLook look = {&camera, 1, 1, 0, 0};
        drawParticles(a, 1, black, look);
        // Scene B calls the effect too, in whatever order the tests run: its first call, with
        // the discards, is made here, and only the first-call test's fresh process skips it.
        if (makeFirstCall) cityGrowthEffect(0.0f, &camera, 0, 0, 0);
    }

    void TearDown() override {
        showAssets = saved.assets;
        for (int k = 0; k < 4; k++) texGenPlaneS[k] = saved.planeS[k], texGenPlaneT[k] = saved.planeT[k];
    }

    // Draws one frame and returns the number of random draws it took.
    uint64_t grow(float t, float collapse = 0, float pulse = 0, float sway = 0) {
        uint64_t draws = randomDrawCount();
        cityGrowthEffect(t, &camera, collapse, pulse, sway);
        uint64_t taken = randomDrawCount() - draws;
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        return taken;
    }

    // The colour of the pixel that shows the ground point at angle a and radius rho.
    unsigned char groundRed(double a, double rho) {
        double model[16], projection[16], x, y, z;
        int viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        gluProject(std::sin(a) * rho, 0, std::cos(a) * rho, model, projection, viewport, &x, &y, &z);
        return readPixels((int)x, (int)y, 1, 1)[0];
    }

    Camera camera;
    SharedState saved;
    bool makeFirstCall = true;
};

class CityGrowthFirstCall : public CityGrowth {
protected:
    CityGrowthFirstCall() { makeFirstCall = false; }
};

}  // namespace

// In a fresh process, where nothing has called the effect yet.
TEST_F(CityGrowthFirstCall, Discards1024ThenOneDrawPerLamp) {
    EXPECT_EXIT(checkAndExit([this] {
                    uint64_t draws = randomDrawCount();
                    cityGrowthEffect(1.0f, &camera, 0, 0, 0);
                    EXPECT_EQ(randomDrawCount() - draws, 1024u + 16384u);
                    EXPECT_EQ(grow(1.0f), 16384u);
                }),
                ::testing::ExitedWithCode(0), "");
}

// Which levels stand, grow or are left out, by the walls and roofs drawn and the draws taken.
TEST_F(CityGrowth, LevelsByTime) {
    struct Case {
        float t;
        int solidLevels;    // levels 0 .. solidLevels - 1 drawn grown
        int growingLevel;   // -1: none
    } cases[] = {
        {0.5f, 0, -1}, {2.0f, 0, -1}, {2.2f, 0, -1}, {2.25f, 0, 0}, {2.375f, 0, 0}, {2.5f, 1, 1},
        {2.6f, 1, 1},  {2.8f, 2, 2},  {3.9f, 6, 6},  {4.0f, 7, -1}, {9.0f, 7, -1},
    };
    for (const Case& c : cases) {
        CityDrawCounts before = cityDrawCounts;
        ReplayGenerator replay{randomSeed()};
        uint64_t draws = grow(c.t);
        int solidWalls = c.solidLevels ? city.levelWallQuads[c.solidLevels - 1] : 0;
        int solidRoofs = c.solidLevels ? city.levelRoofQuads[c.solidLevels - 1] : 0;
        long expectedWalls = solidWalls;
        if (c.growingLevel >= 0) {
            int from = c.growingLevel ? city.levelWallQuads[c.growingLevel - 1] : 0;
            int count = city.levelWallQuads[c.growingLevel] - from;
            // The outline's draw is the frame's first from the generator.
            float r = replay.frand();
            double g = std::fmod((c.t - 2.0) * 4, 1.0);
            expectedWalls += (g >= 0.5 ? count : 0) + (2 * g > r ? count : 0);
        }
        EXPECT_EQ(draws, 16384u + (c.growingLevel >= 0 ? 1u : 0u)) << c.t;
        EXPECT_EQ(cityDrawCounts.walls - before.walls, expectedWalls) << c.t;
        EXPECT_EQ(cityDrawCounts.roofs - before.roofs, solidRoofs) << c.t;
        int groundLevel = std::min((int)(8 * c.t), 7);
        EXPECT_EQ(cityDrawCounts.ground - before.ground, city.levelGroundQuads[groundLevel]) << c.t;
    }
}

// The ground spreads with trunc(8 t) levels: a ring-3 point is bare at t = 0 and mapped at 0.5.
TEST_F(CityGrowth, GroundSpreadsLevelByLevel) {
    double a = 0.5 * (2 * PI / 16);  // the middle of sector 0
    double ring0 = (city.ringRadius[0][0] + city.ringRadius[0][1]) * 8;
    double ring3 = (city.ringRadius[0][3] + city.ringRadius[0][4]) * 8;
    clearView(clearBlack);
    grow(0.0f);
    EXPECT_GT(groundRed(a, ring0), 150);
    EXPECT_EQ(groundRed(a, ring3), 0);
    clearView(clearBlack);
    grow(0.5f);
    EXPECT_GT(groundRed(a, ring0), 150);
    EXPECT_GT(groundRed(a, ring3), 150);
}

TEST_F(CityGrowth, LampRules) {
    struct Case {
        float t, collapse, pulse;
        float sizeOn;  // the size of every lamp that is on
    } cases[] = {
        {5.0f, 0, 0, 1}, {5.0f, 0, 32, 2}, {5.0f, 1, 100, 2}, {3.99f, 0.5f, 32, 1}, {2.0f, 0, 0, 1},
    };
    for (const Case& c : cases) {
        grow(c.t, c.collapse, c.pulse);
        float keep = 1 - c.collapse * c.collapse * c.collapse;
        float base = std::pow(0.5f * c.t, 5.0f);
        for (int i = 0; i < CITY_LAMPS; i++) {
            float fi = i / 16384.0f;
            ASSERT_TRUE(lampSizes[i] == 0 || lampSizes[i] == c.sizeOn) << c.t << " " << i << " " << lampSizes[i];
            if (fi < base - 0.0051f) {
                ASSERT_NE(lampSizes[i], 0.0f) << i;
            }
            if (fi > base + 0.0051f) {
                ASSERT_EQ(lampSizes[i], 0.0f) << i;
            }
            ASSERT_FLOAT_EQ(lampPositions[i].x, city.lamps[i].x * keep);
            ASSERT_EQ(lampPositions[i].y, city.lamps[i].y);
            ASSERT_FLOAT_EQ(lampPositions[i].z, city.lamps[i].z * keep);
        }
    }
}

// A pulse below 32 doubles only the lamps of the first pulse / 32 of the array.
TEST_F(CityGrowth, PulseDoublesTheFirstLamps) {
    grow(6.0f, 0, 8);
    for (int i = 0; i < CITY_LAMPS; i++) {
        ASSERT_EQ(lampSizes[i], i < CITY_LAMPS / 4 ? 2.0f : 1.0f) << i;
    }
}

TEST_F(CityGrowth, CollapseOnePutsEveryLampOnTheAxis) {
    grow(5.0f, 1.0f, 0);
    for (int i = 0; i < CITY_LAMPS; i++) {
        ASSERT_EQ(lampPositions[i].x, 0.0f);
        ASSERT_EQ(lampPositions[i].z, 0.0f);
        ASSERT_EQ(lampPositions[i].y, 8.0f);
    }
}

TEST_F(CityGrowth, DrawsTheStaticArraysAfterTheOrbitAndSetsThePlanes) {
    cityOrbitEffect(11.0f, 0.5f, 1.0f, 0.2f, &camera, 1.0f, 0.0f);
    ASSERT_EQ(cityDrawCounts.lastShape.wallPositions, city.wallPositionsAnim);
    texGenPlaneT[2] = 1;
    long roofs = cityDrawCounts.roofs;
    grow(3.0f);
    ASSERT_GT(cityDrawCounts.roofs, roofs) << "a grown level was drawn";
    EXPECT_EQ(cityDrawCounts.lastShape.wallPositions, city.wallPositions);
    EXPECT_EQ(cityDrawCounts.lastShape.wallNormals, city.wallNormals);
    EXPECT_EQ(cityDrawCounts.lastShape.roofPositions, city.roofPositions);
    const float s[4] = {1, 0, 0, 0}, t[4] = {0, 1, 0, 0};
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(texGenPlaneS[k], s[k]);
        EXPECT_EQ(texGenPlaneT[k], t[k]);
    }
}

// The wall drawer leaves no client array on and counts what it drew.
TEST_F(CityGrowth, WallDrawerRestoresTheClientState) {
    long walls = cityDrawCounts.walls;
    drawCityWalls(standingCity(), 4, 8, 0, city.wallTexA, nullptr, city.wallTexB, nullptr);
    EXPECT_EQ(cityDrawCounts.walls - walls, 8);
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}
