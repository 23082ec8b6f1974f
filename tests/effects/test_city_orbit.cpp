#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "render/show_assets.h"
#include "effects/city_growth.h"
#include "effects/city_orbit.h"
#include "generators/city.h"
#include "geometry/math.h"
#include "render/camera.h"
#include "render/render_state.h"
#include "render/texture_units.h"  // texGenPlaneS, texGenPlaneT
#include "support/gl_test.h"

namespace {

// A single white texel looks the same at any texture coordinate, so the tests need none of the
// show's pictures.
Texture* standIn() {
    Texture* tex = new Texture{0, 1, 1, 1, 1, 1, RF_NOMIPMAP};
    unsigned char texel[4] = {255, 255, 255, 255};
    glGenTextures(1, &tex->name);
    glBindTexture(GL_TEXTURE_2D, tex->name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    return tex;
}

struct OrbitArgs {
    float t, blend, sway, pulse, scale;
};

std::vector<Vec3> snapshot() {
    std::vector<Vec3> all;
    all.insert(all.end(), city.wallPositionsAnim, city.wallPositionsAnim + city.wallVertexCount);
    all.insert(all.end(), city.wallNormalsAnim, city.wallNormalsAnim + city.wallVertexCount);
    all.insert(all.end(), city.roofPositionsAnim, city.roofPositionsAnim + city.roofVertexCount);
    all.insert(all.end(), city.roofNormals, city.roofNormals + city.roofVertexCount);
    return all;
}

// The size test comes first so that memcmp can't read past the shorter vector. Comparing bytes is
// stricter than comparing floats: 0.0 and -0.0 count as different here.
bool sameBits(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), sizeof(Vec3) * a.size()) == 0;
}

class CityOrbit : public ::testing::Test {
protected:
    void SetUp() override { buildCity(); }
};

class CityOrbitDrawing : public CityOrbit {
protected:
    void SetUp() override {
        saved = showAssets;
        for (int k = 0; k < 4; k++) planeS[k] = texGenPlaneS[k], planeT[k] = texGenPlaneT[k];
        requireGlContext();
        CityOrbit::SetUp();
        Texture* white = standIn();
        showAssets.mapTexture = showAssets.mapLitTexture = showAssets.noiseEnvTexture = white;
        showAssets.windowsTexture = showAssets.windowsLitTexture = showAssets.frameTexture = showAssets.frame2Texture = showAssets.metalTexture = white;
        resetRenderState(clearBlack);
        camera = defaultCamera(1500.0f);
        camera.zFar = 8000;
        applyCamera(&camera);
    }
    // The texture globals and object planes replaced here are put back for other tests.
    void TearDown() override {
        showAssets = saved;
        for (int k = 0; k < 4; k++) texGenPlaneS[k] = planeS[k], texGenPlaneT[k] = planeT[k];
    }
    Camera camera;
    AssetRegistry saved{};
    float planeS[4], planeT[4];
};

}  // namespace

TEST_F(CityOrbit, FastFormMatchesThePlainFormBitForBit) {
    OrbitArgs cases[] = {{10.0f, 0.0f, 0.0f, 0.0f, 1.0f},  {11.3f, 0.4f, 2.0f, 0.7f, 1.0f},
                         {12.7f, 1.0f, 3.0f, 0.2f, 0.6f},  {15.2f, 1.0f, 0.5f, 1.0f, 0.01f},
                         {10.25f, 0.5f, 1.5f, 0.0f, 1.0f}};
    for (const OrbitArgs& c : cases) {
        updateOrbitGeometry(c.t, c.blend, c.sway, c.pulse, c.scale);
        // This copy must be taken before the plain form runs, because both forms write to the same
        // arrays.
        std::vector<Vec3> fast = snapshot();
        updateOrbitGeometryPlain(c.t, c.blend, c.sway, c.pulse, c.scale);
        EXPECT_TRUE(sameBits(fast, snapshot())) << "t " << c.t << ", blend " << c.blend;
    }
}

// At blend 0 every vertex sits at its static place, but the normals are the boxes'.
TEST_F(CityOrbit, BlendZeroKeepsThePlacesWithBoxNormals) {
    updateOrbitGeometry(11.5f, 0.0f, 2.0f, 0.5f, 1.0f);
    ASSERT_GT(city.wallVertexCount, 0);
    EXPECT_EQ(std::memcmp(city.wallPositionsAnim, city.wallPositions, sizeof(Vec3) * city.wallVertexCount), 0);
    EXPECT_EQ(std::memcmp(city.roofPositionsAnim, city.roofPositions, sizeof(Vec3) * city.roofVertexCount), 0);
    int different = 0;
    for (int i = 0; i < city.wallVertexCount; i++) {
        const Vec3& n = city.wallNormalsAnim[i];
        ASSERT_NEAR(n.x * n.x + n.z * n.z, 1.0f, 1e-5);
        ASSERT_EQ(n.y, 0.0f);
        different += n.x != city.wallNormals[i].x || n.z != city.wallNormals[i].z;
    }
    EXPECT_GT(different, 0);
    for (int b = 0; b < city.blockCount; b++) {
        for (int c = 0; c < 8; c++) {
            const Vec3& n = city.roofNormals[8 * b + c];
            ASSERT_TRUE(n.x == 0 && n.z == 0 && n.y == (c < 4 ? 1.0f : -1.0f)) << b << " " << c;
        }
    }
}

// At blend 1 each block is a box on its level's ring, centred on the orbit point within the
// wander, half sizes 15 to 35, half height from the level's and the pulse's height.
TEST_F(CityOrbit, BlendOneBoxesOnTheirRings) {
    OrbitArgs cases[] = {{12.0f, 1.0f, 0.0f, 0.0f, 1.0f}, {13.4f, 1.0f, 0.0f, 1.0f, 0.5f}};
    for (const OrbitArgs& c : cases) {
        updateOrbitGeometry(c.t, c.blend, c.sway, c.pulse, c.scale);
        for (int b = 0; b < city.blockCount; b++) {
            int s = (int)city.blocks[b].x, r = (int)city.blocks[b].y;
            const Vec3* top = city.roofPositionsAnim + 8 * b;
            const Vec3* bottom = top + 4;
            double cx = 0, cz = 0;
            for (int k = 0; k < 4; k++) {
                ASSERT_EQ(top[k].y, -bottom[3 - k].y);
                ASSERT_EQ(top[k].x, bottom[3 - k].x);
                cx += top[k].x / 4, cz += top[k].z / 4;
            }
            double angle = 2 * PI * s / 16, radius = 100.0 * r + 200;
            double ox = c.scale * radius * std::sin(angle), oz = c.scale * radius * std::cos(angle);
            ASSERT_LE(std::hypot(cx - ox, cz - oz), c.scale * 40 * std::sqrt(2.0) + 1e-3) << b;
            double side = std::hypot(top[1].x - top[0].x, top[1].z - top[0].z);
            ASSERT_GE(side, 30 - 1e-3);
            ASSERT_LE(side, 70 + 1e-3);
            double h = ((150 - 15.0 * r) + 50.0 * c.pulse) * c.scale;
            ASSERT_GE(top[0].y, 0.5 * (h + 5) - 1e-3);
            ASSERT_LE(top[0].y, 1.5 * (h + 5) + 1e-3);
            const Vec3* wall = city.wallPositionsAnim + 16 * b;
            ASSERT_EQ(wall[0].y, bottom[0].y);
            ASSERT_EQ(wall[2].y, top[0].y);
        }
    }
}

TEST_F(CityOrbitDrawing, BlendOneDrawsNoGroundAndKeepsTheColour) {
    struct Case {
        float blend;
        bool ground;
    } cases[] = {{1.0f, false}, {0.5f, true}, {0.0f, true}};
    for (const Case& c : cases) {
        glColor4f(0.25f, 0.5f, 1.0f, 1.0f);
        CityDrawCounts before = cityDrawCounts;
        GLfloat matrix[16], after[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
        cityOrbitEffect(12.0f, c.blend, 1.0f, 0.3f, &camera, 1.0f, 35.0f);
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        EXPECT_EQ(std::memcmp(matrix, after, sizeof matrix), 0) << "the rotations stay inside";
        EXPECT_EQ(cityDrawCounts.ground - before.ground, c.ground ? city.groundQuadCount : 0) << c.blend;
        EXPECT_EQ(cityDrawCounts.walls - before.walls, city.wallQuadCount);  // level 7 is drawn, empty
        EXPECT_EQ(cityDrawCounts.roofs - before.roofs, city.roofQuadCount);
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_FLOAT_EQ(colour[0], c.ground ? 0.75f : 0.25f) << c.blend;
        EXPECT_EQ(cityDrawCounts.lastShape.wallPositions, city.wallPositionsAnim);
        EXPECT_EQ(cityDrawCounts.lastShape.wallNormals, city.wallNormalsAnim);
        EXPECT_EQ(cityDrawCounts.lastShape.roofPositions, city.roofPositionsAnim);
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    }
}

// The houses show on screen: the orbiting boxes light pixels of the cleared picture.
TEST_F(CityOrbitDrawing, BoxesAreDrawn) {
    clearView(clearBlack);
    glColor4f(1, 1, 1, 1);
    // Blend 1 draws no ground, so the lit pixels must come from the houses.
    cityOrbitEffect(12.0f, 1.0f, 0.0f, 0.0f, &camera, 1.0f, 0.0f);
    std::vector<unsigned char> pixels = readPixels(0, 60, 640, 360);
    int lit = 0;
    // Steps over RGBA pixels and looks at red only. The 1000 asked for are under half a percent of
    // the 230400 read.
    for (size_t i = 0; i < pixels.size(); i += 4) lit += pixels[i] > 0;
    EXPECT_GT(lit, 1000);
}
