#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "render/render_textures.h"  // createSolidTexture, createBlankTexture
#include "render/texture.h"
#include "assets/analysis.h"  // spectrumAt
#include "render/show_assets.h"    // the pod's textures
#include "core/demo.h"      // showTempo
#include "core/music.h"     // bpm
#include "geometry/primitives.h"
#include "render/mesh_draw.h"  // compileMesh
#include "render/camera.h"
#include "render/render_state.h"
#include "scenes/pod.h"
#include "scenes/pod_mesh.h"  // currentPod
#include "support/gl_test.h"

static void expectTexel(const unsigned char* t, int r, int g, int b, int a, const char* what) {
    EXPECT_EQ(t[0], r) << what;
    EXPECT_EQ(t[1], g) << what;
    EXPECT_EQ(t[2], b) << what;
    EXPECT_EQ(t[3], a) << what;
}

// A value that maps to byte b: its middle, clear of the truncation edges.
static float valueOfByte(int b) { return (b + 0.5f) / 255.0f; }

TEST(StripTexel, ByteAndItsPaleBlueChannels) {
    struct { float value; int r, g, b; } cases[] = {
        {-0.5f, 0, 0, 0},         {0.0f, 0, 0, 0},          {NAN, 0, 0, 0},
        {valueOfByte(1), 0, 0, 1}, {valueOfByte(2), 0, 1, 2}, {valueOfByte(3), 1, 1, 3},
        {valueOfByte(4), 1, 2, 4}, {valueOfByte(5), 2, 2, 5}, {valueOfByte(10), 4, 5, 10},
        {valueOfByte(100), 40, 59, 100},
        {1.0f, 102, 152, 255},     {1.0001f, 102, 152, 255}, {78.0f, 102, 152, 255},
    };
    for (const auto& c : cases) {
        unsigned char t[4];
        stripTexel(c.value, t);
        expectTexel(t, c.r, c.g, c.b, c.b, ("value " + std::to_string(c.value)).c_str());
    }
}

// Every byte: R and G are b x 0.4 and b x 0.6 truncated exactly; the double nearest 0.6 lies
// below it, so a positive multiple of 5 gives a G one lower than 3b/5, while the double nearest
// 0.4 lies above it and R is 2b/5 exactly for those.
TEST(StripTexel, EveryByteTruncatesTheExactProducts) {
    for (int b = 0; b < 256; b++) {
        unsigned char t[4];
        stripTexel(valueOfByte(b), t);
        ASSERT_EQ(t[2], b);
        ASSERT_EQ(t[3], b);
        ASSERT_EQ(t[0], 2 * b / 5) << "b " << b;
        int g = 3 * b / 5 - (b > 0 && b % 5 == 0 ? 1 : 0);
        ASSERT_EQ(t[1], g) << "b " << b;
    }
}

TEST(StripValue, EdgeValuesOfTheSpectrum) {
    unsigned char t[4];
    for (float gain : {0.25f, 0.3f, 1.0f, 100.0f}) {
        std::string what = "gain " + std::to_string(gain);
        stripTexel(stripValue(0.05f, gain, 0.0f, 0.0f), t);  // maps to nothing at offset 0
        expectTexel(t, 0, 0, 0, 0, what.c_str());
        stripTexel(stripValue(1.0f / gain + 0.0501f, gain, 0.0f, 0.0f), t);
        expectTexel(t, 102, 152, 255, 255, what.c_str());
        // Scene A's first frame: offset 1 lights every value from 0.05 up fully.
        for (float spectrum : {0.05f, 0.06f, 1.0f, 78.0f}) {
            stripTexel(stripValue(spectrum, gain, 1.0f, 0.0f), t);
            expectTexel(t, 102, 152, 255, 255, what.c_str());
        }
        stripTexel(stripValue(0.0f, gain, 1.0f, 0.0f), t);
        EXPECT_LT(t[2], 255) << what;  // below 0.05 the offset is no longer enough
    }
}

TEST(StripPattern, GridValuesAndTheShowsHalfTurn) {
    // clamp(sin(i PI/4 + 16 i PI) sin(i PI/16 - 32 i PI), 0, 1) with PI = 3.141582653589793.
    // Texel 4 would be 0 with the true pi; the whole turns fall short and leave 4.6e-4.
    const double expected[9] = {0, 0.1381487208873282, 0.383273462067005, 0.3936023576152934,
                                0.00046020616396636436, 0, 0, 0, 0};
    for (int i = 0; i < 9; i++) EXPECT_NEAR(stripPattern(i, 1.0f), expected[i], 1e-7) << "texel " << i;
    for (int i = 0; i < 128; i++) {
        float p = stripPattern(i, 1.0f);
        ASSERT_GE(p, 0.0f);
        ASSERT_LE(p, 1.0f);
        EXPECT_EQ(stripPattern(i, 0.0f), 0.0f);
        EXPECT_EQ(stripPattern(i, 0.5f), (float)((double)p * 0.5)) << "texel " << i;
    }
}

// The pod's textures are stand-ins of this suite, whatever other tests left in the globals, and
// go back when a test ends; the meshes are made as start-up makes them where the program has none.
struct PodTextures {
    Texture* strip;
    Texture* metalEnv;
    Texture* diagram;
    Texture* pallotex;
};

static PodTextures currentPodTextures() {
    return PodTextures{showAssets.stripTexture, showAssets.metalEnvTexture, showAssets.diagramTextures[2], showAssets.pallotexTexture};
}

static void installPodTextures(const PodTextures& t) {
    showAssets.stripTexture = t.strip;
    showAssets.metalEnvTexture = t.metalEnv;
    showAssets.diagramTextures[2] = t.diagram;
    showAssets.pallotexTexture = t.pallotex;
}

static const PodTextures& podStandIns() {
    static PodTextures t = {createBlankTexture(128, 1, 1.0f, 1.0f, 1.0f, RF_NOMIPMAP),
                            createSolidTexture(64, 64, 100, 100, 120, 255, 1, 1, 1, 0),
                            createSolidTexture(64, 64, 40, 80, 40, 128, 1, 1, 1, 0),
                            createSolidTexture(64, 64, 128, 128, 128, 255, 1, 1, 1, 0)};
    return t;
}

class PodElement : public ::testing::Test {
protected:
    float savedBpm = 0;
    PodTextures saved{};
    void SetUp() override {
        requireGlContext();
        savedBpm = bpm;
        bpm = showTempo;
        saved = currentPodTextures();
        installPodTextures(podStandIns());
        if (!showAssets.sphereMesh) showAssets.sphereMesh = compileMesh(makeUvSphere(16, 16, 0));
        if (!showAssets.wrapSphereMesh) showAssets.wrapSphereMesh = compileMesh(makeWrapSphere(16, 16, 0));
    }
    void TearDown() override {
        bpm = savedBpm;
        installPodTextures(saved);
        disableTextureUnits();  // the pod's pair and stack leave units 1 and 2 on
        resetRenderState(nullptr);
    }

    // A position in the middle of the song where the spectrum is lively.
    static float livelyPosition() { return 12.3f; }
};

TEST_F(PodElement, FillSpectrumStripComposesTheStepsAndUploads) {
    const float pos = livelyPosition();
    struct { float gain, offset, weight; } cases[] = {{0.3f, 0.0f, 0.0f}, {0.25f, 0.0f, 0.0f}, {0.3f, 1.0f, 0.0f},
                                                     {0.1f, 0.2f, 1.0f}, {0.0f, 0.0f, 1.0f}};
    for (const auto& c : cases) {
        fillSpectrumStrip(pos, c.gain, c.offset, c.weight);
        int lit = 0;
        for (int i = 0; i < 128; i++) {
            unsigned char t[4];
            stripTexel(stripValue(spectrumAt(pos, i), c.gain, c.offset, stripPattern(i, c.weight)), t);
            ASSERT_EQ(memcmp(t, stripTexels[i], 4), 0) << "texel " << i << " gain " << c.gain;
            lit += t[2] > 0;
        }
        EXPECT_GT(lit, 0);
        std::vector<unsigned char> uploaded(128 * 4);
        glBindTexture(GL_TEXTURE_2D, showAssets.stripTexture->name);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, uploaded.data());
        EXPECT_EQ(memcmp(uploaded.data(), stripTexels, sizeof(stripTexels)), 0);
    }
}

TEST_F(PodElement, OffsetOneLightsEveryAudibleBinFully) {
    const float pos = livelyPosition();
    fillSpectrumStrip(pos, 0.3f, 1.0f, 0.0f);
    int audible = 0, quiet = 0;
    for (int i = 0; i < 128; i++) {
        if (spectrumAt(pos, i) < 0.05f) {
            quiet++;
            EXPECT_LT(stripTexels[i][2], 255) << "texel " << i;
            continue;
        }
        audible++;
        expectTexel(stripTexels[i], 102, 152, 255, 255, ("texel " + std::to_string(i)).c_str());
    }
    EXPECT_GT(audible, 0);
    EXPECT_GT(quiet, 0);
}

// Grown from 9.375 to 15.125 with growth 2 (pos - 9.5) in, 1, 1 - 2 (pos - 14.5) out: the
// triangle count tells the growth (m = 0: 704, 0.5: 960, 1.25: 1216, 2 and up: 1728).
TEST_F(PodElement, FormAndGrowthFollowTheSongPosition) {
    struct { float pos; int triangles; } cases[] = {
        {9.374f, 0},     {9.375f, 704},   {9.5f, 704},     {9.6f, 960},    {9.75f, 1216},
        {10.0f, 1728},   {12.0f, 1728},   {14.4999f, 1728}, {14.75f, 1216}, {15.0f, 704},
        {15.1f, 704},    {15.125f, 0},    {1.0f, 0},       {20.0f, 0},
    };
    for (const auto& c : cases) {
        freePodMesh(currentPod);
        currentPod = nullptr;
        memset(stripTexels, 0xab, sizeof(stripTexels));  // no texel of the rule has R = G = B
        resetRenderState(clearBlack);
        drawPod(c.pos, 1.0f, 0.3f, 0.0f);
        bool stripWritten = stripTexels[0][0] != 0xab || stripTexels[0][2] != 0xab;
        if (c.triangles == 0) {
            EXPECT_EQ(currentPod, nullptr) << "pos " << c.pos << ": the spectrum ball builds no pod";
            EXPECT_TRUE(stripWritten) << "pos " << c.pos;
        } else {
            ASSERT_NE(currentPod, nullptr) << "pos " << c.pos;
            EXPECT_EQ(currentPod->triangleCount, c.triangles) << "pos " << c.pos;
            EXPECT_FALSE(stripWritten) << "pos " << c.pos << ": the grown pod leaves the strip alone";
        }
    }
}

TEST_F(PodElement, BothFormsDrawAtTheCentreAndKeepTheModelview) {
    for (float pos : {5.0f, 12.0f}) {
        resetRenderState(clearBlack);
        Camera cam = defaultCamera(pos < 9 ? 4.0f : 30.0f);
        applyCamera(&cam);
        float before[16], after[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, before);
        drawPod(pos, 1.0f, 0.3f, 1.0f);
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        EXPECT_EQ(memcmp(before, after, sizeof(before)), 0) << "pos " << pos;
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        std::vector<unsigned char> centre = readPixels(viewport[0] + viewport[2] / 2, viewport[1] + viewport[3] / 2, 1, 1);
        std::vector<unsigned char> corner = readPixels(viewport[0] + 2, viewport[1] + 2, 1, 1);
        EXPECT_GT(centre[0] + centre[1] + centre[2], 100) << "pos " << pos;
        EXPECT_EQ(corner[0] + corner[1] + corner[2], 0) << "pos " << pos;
    }
}
