#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "render/show_assets.h"
#include "effects/street_cubes.h"
#include "generators/city.h"
#include "geometry/math.h"
#include "geometry/primitives.h"
#include "render/mesh_draw.h"  // compileMesh
#include "render/camera.h"
#include "render/render_state.h"
#include "support/gl_test.h"
#include "support/replay_random.h"  // ReplayGenerator

namespace {

float walk[4096][3];

}  // namespace

TEST(StreetWalk, ReplayOfTheSteps) {
    ReplayGenerator replay{randomSeed()};
    uint64_t draws = randomDrawCount();
    fillStreetWalk(walk);
    EXPECT_EQ(randomDrawCount() - draws, 4096u);
    int a = 0, b = 8, w = 0;
    for (int k = 0; k < 4096; k++) {
        ASSERT_EQ(walk[k][0], (float)a) << k;
        ASSERT_EQ(walk[k][1], (float)b) << k;
        ASSERT_EQ(walk[k][2], (float)w) << k;
        int r = replay.irand() % 4;
        w = r == 0 || r == 2;
        a += r == 2 ? 1 : (r == 0 ? -1 : 0);
        b += r == 3 ? 1 : (r == 1 ? -1 : 0);
        b = b == 0 ? 2 : (b == 8 ? 6 : b);
    }
}

// Whatever the generator's state: the walk starts at (0, 8, 0), every step moves one sector
// (w = 1) or one ring (w = 0), b bounces back from 0 and 8 and never sits on either again, and
// once below 8 it stays within 1..7. The start on 8 bounces to 6 after any first step but up.
TEST(StreetWalk, StartAndBounds) {
    fillStreetWalk(walk);
    EXPECT_EQ(walk[0][0], 0.0f);
    EXPECT_EQ(walk[0][1], 8.0f);
    EXPECT_EQ(walk[0][2], 0.0f);
    bool below = false;
    for (int k = 1; k < 4096; k++) {
        float da = walk[k][0] - walk[k - 1][0], db = walk[k][1] - walk[k - 1][1];
        float b = walk[k][1], before = walk[k - 1][1];
        ASSERT_TRUE(walk[k][2] == 0.0f || walk[k][2] == 1.0f);
        if (walk[k][2] == 1.0f) {
            ASSERT_EQ(std::fabs(da), 1.0f) << k;
            ASSERT_EQ(db, k == 1 ? -2.0f : 0.0f) << k;
        } else {
            ASSERT_EQ(da, 0.0f) << k;
            bool step = std::fabs(db) == 1.0f;
            bool bounce = (before == 1 && b == 2) || (before == 7 && b == 6) || (before == 9 && b == 6) ||
                          (k == 1 && b == 6);
            ASSERT_TRUE(step || bounce) << k << ": " << before << " -> " << b;
        }
        ASSERT_NE(b, 0.0f);
        ASSERT_NE(b, 8.0f);
        ASSERT_GE(b, 1.0f);
        if (below) {
            ASSERT_LE(b, 7.0f) << k;
        }
        below = below || b < 8;
    }
}

class StreetCubes : public ::testing::Test {
protected:
    void SetUp() override {
        buildCity();
        buildStreetWalk();
        std::memcpy(saved, streetWalk, sizeof saved);
    }
    void TearDown() override { std::memcpy(streetWalk, saved, sizeof saved); }
    float saved[4096][3];
};

TEST_F(StreetCubes, CubeZeroStartsOnRingEightOfSectorThree) {
    StreetCubePlace p = streetCubePlace(0.0f, 0);
    EXPECT_EQ(p.angle, 0.0f);
    EXPECT_EQ(p.radius, city.ringRadius[3][8] * 16);
}

// Placement between two hand-set walk entries, through cube 0 at q = 4 t, over radii that
// differ from sector to sector.
TEST_F(StreetCubes, PlacementAlongOneStep) {
    float radii[16][16];
    std::memcpy(radii, city.ringRadius, sizeof radii);
    for (int s = 0; s < 16; s++) {
        for (int r = 0; r < 16; r++) city.ringRadius[s][r] = (float)(8 + 3 * s + 10 * r);
    }
    struct Case {
        float from[3], to[3];
        float f;
        double g, h;  // the angle's and the radius's share of the step
    } cases[] = {
        {{2, 3, 0}, {3, 3, 1}, 0.05f, 0.0, 0.5},   // towards higher a: radius first
        {{2, 3, 0}, {3, 3, 1}, 0.55f, 0.5, 1.0},
        {{3, 3, 1}, {2, 3, 1}, 0.05f, 0.0, 0.0},   // towards lower a: radius last
        {{3, 3, 1}, {2, 3, 1}, 0.95f, 0.9444444, 0.5},
        {{2, 3, 1}, {2, 4, 0}, 0.25f, 0.25, 0.25},  // across rings: both linear
        {{-5, 9, 0}, {-5, 10, 0}, 0.5f, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        std::memcpy(streetWalk[20], c.from, sizeof c.from);
        std::memcpy(streetWalk[21], c.to, sizeof c.to);
        StreetCubePlace p = streetCubePlace((20 + c.f) / 4, 0);
        double a0 = c.from[0] * 22.5, a1 = c.to[0] * 22.5;
        double r0 = city.ringRadius[(int)(c.from[0] + 3) & 15][(int)c.from[1] & 15] * 16;
        double r1 = city.ringRadius[(int)(c.to[0] + 3) & 15][(int)c.to[1] & 15] * 16;
        EXPECT_NEAR(p.angle, a1 * c.g + a0 * (1 - c.g), 1e-3) << c.f;
        EXPECT_NEAR(p.radius, r1 * c.h + r0 * (1 - c.h), 1e-2) << c.f;
    }
    std::memcpy(city.ringRadius, radii, sizeof radii);
}

// Each cube is 10.1 walk entries ahead of the one before; the string moves 4 entries a pattern.
TEST_F(StreetCubes, CubesSpreadAlongTheWalk) {
    for (int i = 0; i < 250; i += 37) {
        StreetCubePlace a = streetCubePlace(1.0f, i);
        float t = (float)(1.0 + 10.1 * i / 4.0);
        StreetCubePlace b = streetCubePlace(t, 0);
        // Within the float rounding of q, steepest in the radius's tenth of a sector step.
        EXPECT_NEAR(a.angle, b.angle, 0.05) << i;
        EXPECT_NEAR(a.radius, b.radius, 2.0) << i;
    }
}

// Cube 0 at t = 0 fills the middle of a view from just in front of it.
TEST_F(StreetCubes, DrawsTheCubes) {
    requireGlContext();
    if (!showAssets.cubeMesh) showAssets.cubeMesh = compileMesh(makeCube(1.0f, 0));
    Texture* white = new Texture{0, 1, 1, 1, 1, 1, RF_NOMIPMAP};
    unsigned char texel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white->name);
    glBindTexture(GL_TEXTURE_2D, white->name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    Texture *frame2 = showAssets.frame2Texture, *metal = showAssets.metalTexture;
    showAssets.frame2Texture = showAssets.metalTexture = white;
    resetRenderState(clearBlack);
    float rho = city.ringRadius[3][8] * 16;
    Camera cam = defaultCamera(1.0f);
    float eye[3] = {rho, 20, -60}, target[3] = {rho, 20, 0};
    std::memcpy(cam.eye, eye, sizeof eye);
    std::memcpy(cam.target, target, sizeof target);
    cam.zNear = 1;
    cam.zFar = 8000;
    applyCamera(&cam);
    clearView(clearBlack);
    glColor4f(1, 1, 1, 1);
    streetCubesEffect(0.0f);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_GT(readPixels(320, 240, 1, 1)[0], 100);
    showAssets.frame2Texture = frame2, showAssets.metalTexture = metal;
}
