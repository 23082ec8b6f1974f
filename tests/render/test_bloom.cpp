#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>  // max
#include <functional>
#include <memory>  // unique_ptr
#include <vector>

#include "render/display.h"          // display
#include "render/render_textures.h"  // createScreenChain, updateTexture
#include "render/bloom.h"
#include "render/camera.h"        // currentTarget
#include "render/render_state.h"  // resetRenderState, disableTextureUnits, colourWhite
#include "support/gl_test.h"
#include "support/test_window_targets.h"
#include "support/jpeg_fixture.h"  // readTextureLevel

// The test window is 640 x 480 with a 0.75 picture: the chain is 1024 x 512 down to 4 x 2, and
// the scene's frame is the 640 x 360 lower-left corner of the back buffer.
static const int frameWidth = 640, frameHeight = 360;

typedef std::function<void(int x, int y, unsigned char* rgba)> FramePainter;

// Draws a frame of frameWidth x frameHeight pixels into the lower-left corner, as a scene would.
static void drawFrame(const FramePainter& paint) {
    std::vector<unsigned char> pixels((size_t)frameWidth * frameHeight * 4);
    for (int y = 0; y < frameHeight; y++)
        for (int x = 0; x < frameWidth; x++) {
            unsigned char* p = &pixels[((size_t)y * frameWidth + x) * 4];
            p[0] = p[1] = p[2] = 0;
            p[3] = 255;
            paint(x, y, p);
        }
    resetRenderState(nullptr);
    disableTextureUnits();  // any enabled unit would texture the drawn pixels
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glViewport(0, 0, 640, 480);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glRasterPos2f(-1, -1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDrawPixels(frameWidth, frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

class BloomTest : public ::testing::Test {
protected:
    void SetUp() override {
        requireGlContext();
        targets.reset(new TestWindowTargets());
        ASSERT_EQ(display.rtWidth, 1024);
        ASSERT_EQ(display.rtHeight, 512);
        chain = createScreenChain();
        ASSERT_EQ(chain->count, 9);
    }
    void TearDown() override {
        currentTarget = nullptr;
        targets.reset();
    }
    std::unique_ptr<TestWindowTargets> targets;
    TextureChain* chain = nullptr;

    TextureLevel level(int i) { return readTextureLevel(chain->levels[i].name, 0); }
};

// Texels of a level that are not black, inside or outside a box (in level texels).
struct LitCount {
    int inside = 0, outside = 0;
};

static LitCount countLit(const TextureLevel& level, int x0, int y0, int x1, int y1) {
    LitCount count;
    for (int y = 0; y < level.height; y++)
        for (int x = 0; x < level.width; x++) {
            const unsigned char* t = level.at(x, y);
            if ((t[0] | t[1] | t[2]) == 0) continue;
            bool inBox = x >= x0 && x < x1 && y >= y0 && y < y1;
            (inBox ? count.inside : count.outside)++;
        }
    return count;
}

// An 8 x 8 white dot at (200, 100) of a black frame.
static void whiteDot(int x, int y, unsigned char* p) {
    if (x >= 200 && x < 208 && y >= 100 && y < 108) p[0] = p[1] = p[2] = 255;
}

TEST_F(BloomTest, BrightDotSpreadsIntoAHaloAndDarkAreasStayDark) {
    drawFrame(whiteDot);
    std::vector<unsigned char> frame = readPixels(0, 0, frameWidth, frameHeight);
    bloomPass(chain, 1, 2.0f, 5, colourWhite);

    TextureLevel sharp = level(0);
    for (int y = 0; y < frameHeight; y += 7)
        for (int x = 0; x < frameWidth; x += 5)
            ASSERT_EQ(sharp.at(x, y)[0], frame[((size_t)y * frameWidth + x) * 4]) << x << ", " << y;

    TextureLevel half = level(1);  // the dot covers texels 100..103 x 50..53
    EXPECT_EQ(half.at(101, 51)[0], 255) << "every tap inside the dot, squared stays white";
    LitCount lit = countLit(half, 100, 50, 104, 54);
    EXPECT_EQ(lit.inside, 16);
    EXPECT_GT(lit.outside, 8) << "a halo around the dot";
    EXPECT_EQ(countLit(half, 96, 46, 108, 58).outside, 0) << "and nothing further away";

    // Deeper levels widen it: the dot covers at most 2 x 2 texels of level 2 and a quarter texel
    // of level 4, the glow more than 3 x 3. From level 5 on it fades below one step of 8 bits.
    for (int i = 2; i < chain->count; i++) {
        int scale = 1 << i;
        int cx = 204 / scale, cy = 104 / scale;
        LitCount near = countLit(level(i), cx - 3, cy - 3, cx + 4, cy + 4);
        if (i <= 4) {
            EXPECT_GT(near.inside, 9) << "level " << i;
        }
        EXPECT_EQ(near.outside, 0) << "level " << i;
    }
}

TEST_F(BloomTest, CompositeRedrawsTheFrameAndAddsTheGlow) {
    drawFrame(whiteDot);
    bloomPass(chain, 1, 2.0f, 5, colourWhite);
    TextureLevel sharp = level(0);

    // Weight 0 adds nothing: the letterboxed screen is level 0 as it is, 60 rows up.
    compositeChain(chain, 0.0f, 0);
    EXPECT_EQ(currentTarget, nullptr);
    std::vector<unsigned char> screen = readPixels(0, 60, frameWidth, frameHeight);
    for (int y = 0; y < frameHeight; y++)
        for (int x = 0; x < frameWidth; x++)
            ASSERT_EQ(screen[((size_t)y * frameWidth + x) * 4], sharp.at(x, y)[0]) << x << ", " << y;

    compositeChain(chain, 1.0f, 0);
    screen = readPixels(0, 60, frameWidth, frameHeight);
    auto red = [&](int x, int y) { return (int)screen[((size_t)y * frameWidth + x) * 4]; };
    EXPECT_EQ(red(204, 104), 255);
    EXPECT_GT(red(196, 104), 0) << "the halo reaches past the dot";
    EXPECT_GT(red(204, 112), 0);
    EXPECT_EQ(red(20, 20), 0);
    EXPECT_EQ(red(600, 300), 0);
    std::vector<unsigned char> bar = readPixels(0, 0, 640, 60);
    for (size_t i = 0; i < bar.size(); i += 4) ASSERT_EQ(bar[i] | bar[i + 1] | bar[i + 2], 0) << "letterbox bar";
}

// A uniform grey frame: its blur is itself, so squaring shows as a plain power of the value.
TEST_F(BloomTest, SquaringsRaiseTheBlurredLevelToAPower) {
    auto grey = [](int, int, unsigned char* p) { p[0] = p[1] = p[2] = 128; };
    int blurred[3] = {0, 0, 0};
    for (int squarings = 0; squarings < 3; squarings++) {
        drawFrame(grey);
        bloomPass(chain, squarings, 2.0f, 5, colourWhite);
        blurred[squarings] = level(1).at(160, 90)[0];
        EXPECT_NEAR(level(2).at(80, 45)[0], blurred[squarings], 3) << "levels below repeat level 1";
    }
    double v = blurred[0] / 255.0;
    EXPECT_NEAR(blurred[0], 128, 3) << "five taps of a fifth each";
    EXPECT_NEAR(blurred[1], 255 * v * v, 2);
    EXPECT_NEAR(blurred[2], 255 * v * v * v, 2);
}

TEST_F(BloomTest, ChainOfOneLevelOnlyCopiesTheFrame) {
    std::vector<unsigned char> marker((size_t)512 * 256 * 4, 77);
    updateTexture(&chain->levels[1], marker.data());
    TextureChain one = *chain;
    one.count = 1;

    drawFrame(whiteDot);
    bloomPass(&one, 1, 2.0f, 5, colourWhite);
    EXPECT_EQ(level(0).at(204, 104)[0], 255);
    EXPECT_EQ(level(0).at(100, 100)[0], 0);
    EXPECT_EQ(level(1).texels, marker) << "level 1 is not touched";

    compositeChain(&one, 1.0f, 0);
    std::vector<unsigned char> screen = readPixels(0, 60, frameWidth, frameHeight);
    EXPECT_EQ(screen[((size_t)104 * frameWidth + 204) * 4], 255);
    EXPECT_EQ(screen[((size_t)100 * frameWidth + 100) * 4], 0) << "only level 0 is drawn";
}

// Red rises by 0.7 a row and green by 0.39 a column. One tap at angle 0 moves level 1's source
// by (0, radius / 256): radius 8 gives 8 / 256 x 360 = 11.25 frame rows, so red reads 7.9
// higher, and green stays.
TEST_F(BloomTest, OneTapIsTheSourceShiftedUpByTheRadius) {
    auto ramps = [](int x, int y, unsigned char* p) {
        p[0] = (unsigned char)(y * 0.7);
        p[1] = (unsigned char)(x * 0.39);
    };
    TextureLevel unshifted, shifted;
    for (float radius : {0.0f, 8.0f}) {
        drawFrame(ramps);
        bloomPass(chain, 0, radius, 1, colourWhite);
        (radius == 0 ? unshifted : shifted) = level(1);
    }
    double redRise = 0, greenRise = 0;
    int samples = 0;
    for (int y = 20; y < 150; y++)
        for (int x = 20; x < 300; x += 10) {
            redRise += shifted.at(x, y)[0] - unshifted.at(x, y)[0];
            greenRise += shifted.at(x, y)[1] - unshifted.at(x, y)[1];
            samples++;
        }
    EXPECT_NEAR(redRise / samples, 11.25 * 0.7, 0.4);
    EXPECT_NEAR(greenRise / samples, 0.0, 0.2);
    EXPECT_NEAR(unshifted.at(150, 90)[0], 180 * 0.7, 2) << "one tap at full strength";
}

TEST_F(BloomTest, TintColoursTheFirstBlurredLevelAndThroughItTheRest) {
    const float red[4] = {1, 0, 0, 1};
    drawFrame([](int, int, unsigned char* p) { p[0] = p[1] = p[2] = 255; });
    bloomPass(chain, 0, 2.0f, 5, red);
    EXPECT_EQ(level(0).at(320, 180)[1], 255) << "level 0 keeps the frame's colours";
    for (int i = 1; i < 4; i++) {
        TextureLevel blurred = level(i);
        const unsigned char* t = blurred.at(320 >> i, 180 >> i);
        EXPECT_GT(t[0], 240) << "level " << i;
        EXPECT_EQ(t[1], 0) << "level " << i;
        EXPECT_EQ(t[2], 0) << "level " << i;
    }
}

// Every level, the deepest too, holds this frame's blur after one pass: the part of each level
// the frame covers starts out in a marker colour that no blur of a grey frame can have (the rest
// black, as the show makes them), and none of it may survive.
TEST_F(BloomTest, OnePassRewritesEveryLevel) {
    // The texels a level's copy from the screen writes: the used part, whole texels only.
    auto usedWidth = [&](int i) { return std::max(1, (int)(chain->levels[i].width * chain->levels[i].uScale)); };
    auto usedHeight = [&](int i) { return std::max(1, (int)(chain->levels[i].height * chain->levels[i].vScale)); };
    for (int i = 0; i < chain->count; i++) {
        const Texture& t = chain->levels[i];
        std::vector<unsigned char> marker((size_t)t.width * t.height * 4, 0);
        for (int y = 0; y < usedHeight(i); y++)
            for (int x = 0; x < usedWidth(i); x++) {
                unsigned char* texel = &marker[((size_t)y * t.width + x) * 4];
                texel[0] = texel[2] = texel[3] = 255;
            }
        updateTexture(&chain->levels[i], marker.data());
    }
    drawFrame([](int, int, unsigned char* p) { p[0] = p[1] = p[2] = 128; });
    bloomPass(chain, 0, 2.0f, 5, colourWhite);
    for (int i = 0; i < chain->count; i++) {
        TextureLevel blurred = level(i);
        int marked = 0;
        for (int y = 0; y < usedHeight(i); y++)
            for (int x = 0; x < usedWidth(i); x++) {
                const unsigned char* t = blurred.at(x, y);
                if (t[0] != t[1] || t[2] != t[1]) marked++;  // a blur of greys and black is grey
            }
        EXPECT_EQ(marked, 0) << "level " << i << " (" << usedWidth(i) << " x " << usedHeight(i) << " used)";
    }
}
