#include <GL/gl.h>
#include <gtest/gtest.h>

#include <set>
#include <memory>  // unique_ptr
#include <vector>

#include "render/render_textures.h"
#include "render/show_assets.h"  // showStarted
#include "render/display.h"  // display
#include "support/gl_test.h"
#include "support/test_window_targets.h"
#include "support/jpeg_fixture.h"  // readTextureLevel, textureLevelCount

// The test window is 640 x 480 with a 0.75 picture: render targets are 1024 x 512, of which
// 640 x 360 are used.
class RenderTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        requireGlContext();
        targets.reset(new TestWindowTargets());
        savedShowStarted = showStarted;
        showStarted = 0;  // built before the show, where the bar could be drawn
    }
    void TearDown() override {
        targets.reset();
        showStarted = savedShowStarted;
    }
    std::unique_ptr<TestWindowTargets> targets;
    int savedShowStarted = 0;
};

// Compares a whole level with one colour, in R, G, B, A order. ASSERT stops at the first wrong
// texel, but it returns from this helper only, so the calling test carries on.
static void expectEveryTexel(const TextureLevel& level, int r, int g, int b, int a) {
    // A level of width 0 would give the loops nothing to compare and pass unnoticed.
    ASSERT_GT(level.width, 0);
    for (int y = 0; y < level.height; y++)
        for (int x = 0; x < level.width; x++) {
            const unsigned char* t = level.at(x, y);
            ASSERT_EQ(t[0], r) << x << ", " << y;
            ASSERT_EQ(t[1], g) << x << ", " << y;
            ASSERT_EQ(t[2], b) << x << ", " << y;
            ASSERT_EQ(t[3], a) << x << ", " << y;
        }
}

TEST_F(RenderTextureTest, SolidTextureOfOneTexelWithoutMipmaps) {
    int before = loadCount;
    // Flag 32 asks for a single level. The four colour values differ from one another, as do the
    // three scales, so swapped arguments would show.
    Texture* tex = createSolidTexture(1, 1, 255, 128, 7, 200, 1.0f, 2.0f, 3.0f, 32);
    EXPECT_EQ(loadCount, before) << "only the asset table advances the bar";
    EXPECT_EQ(tex->width, 1);
    EXPECT_EQ(tex->height, 1);
    EXPECT_EQ(tex->uScale, 1.0f);
    EXPECT_EQ(tex->vScale, 2.0f);
    EXPECT_EQ(tex->wScale, 3.0f);
    EXPECT_EQ(tex->flags, 32u);
    EXPECT_EQ(textureLevelCount(tex->name), 1);
    expectEveryTexel(readTextureLevel(tex->name, 0), 255, 128, 7, 200);
}

TEST_F(RenderTextureTest, SolidAndBlankTexturesKeepTheirSizesAndMaskTheFlags) {
    struct Case {
        int width, height;
        RenderFlags flags;
        // The texture keeps flags & 0x08000020: 0x660 leaves 32, and 0x08000400 leaves 0x08000000.
        RenderFlags stored;
        // Without flag 32 the sides are halved down to 1 x 1, so 16 x 16 gives sides of 16, 8, 4,
        // 2 and 1: five levels.
        int levels;
    };
    const Case cases[] = {
        {8, 4, 0, 0, 4},                // 8 x 4, 4 x 2, 2 x 1, 1 x 1 from the show's builder
        {128, 1, 32, 32, 1},            // the spectrum strip
        {256, 256, 0x660, 32, 1},       // render-state bits dropped
        {16, 16, 0x08000400, 0x08000000, 5},
    };
    for (const Case& c : cases) {
        Texture* solid = createSolidTexture(c.width, c.height, 10, 20, 30, 40, 1.0f, 1.0f, 1.0f, c.flags);
        Texture* blank = createBlankTexture(c.width, c.height, 0.5f, 1.0f, 1.0f, c.flags);
        // Both builders must agree on size, flags and level count. They differ in their texels and
        // in the uScale passed above.
        for (Texture* tex : {solid, blank}) {
            EXPECT_EQ(tex->width, c.width);
            EXPECT_EQ(tex->height, c.height);
            EXPECT_EQ(tex->flags, c.stored) << std::hex << c.flags;
            EXPECT_EQ(textureLevelCount(tex->name), c.levels) << c.width << " x " << c.height;
        }
        EXPECT_EQ(blank->uScale, 0.5f);
        expectEveryTexel(readTextureLevel(blank->name, 0), 0, 0, 0, 0);
        expectEveryTexel(readTextureLevel(solid->name, 0), 10, 20, 30, 40);
    }
}

TEST_F(RenderTextureTest, ScreenTextureIsOneClampedLevelOfTheRenderTargetSize) {
    ASSERT_EQ(display.rtWidth, 1024);
    ASSERT_EQ(display.rtHeight, 512);
    int before = loadCount;
    Texture* tex = createScreenTexture();
    EXPECT_EQ(loadCount, before) << "only the asset table advances the bar";
    EXPECT_EQ(tex->flags, 0x22u);
    EXPECT_EQ(tex->width, 1024);
    EXPECT_EQ(tex->height, 512);
    EXPECT_FLOAT_EQ(tex->uScale, 640.0f / 1024);
    EXPECT_FLOAT_EQ(tex->vScale, 360.0f / 512);
    EXPECT_EQ(tex->wScale, 1.0f);
    EXPECT_EQ(textureLevelCount(tex->name), 1);
    expectEveryTexel(readTextureLevel(tex->name, 0), 0, 0, 0, 0);
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ((unsigned)format, pickColourFormat());
}

TEST_F(RenderTextureTest, ColourFormatFollowsTheFramebuffersBits) {
    GLint r = 0, g = 0, b = 0, a = 0;
    glGetIntegerv(GL_RED_BITS, &r);
    glGetIntegerv(GL_GREEN_BITS, &g);
    glGetIntegerv(GL_BLUE_BITS, &b);
    glGetIntegerv(GL_ALPHA_BITS, &a);
    // The format expected below is for a frame buffer of 32 bits in all, so a window with other
    // depths stops here instead of looking like a wrong pick.
    ASSERT_EQ(r + g + b + a, 32) << "the test window has an 8-bit alpha channel";
    EXPECT_EQ(pickColourFormat(), (unsigned)GL_RGBA8);
}

TEST_F(RenderTextureTest, ScreenChainHalvesWhileTheSidesAddUpToMoreThanFive) {
    struct Case {
        int width, height;
        int count;
    };
    const Case cases[] = {
        {1024, 512, 9},  // down to 4 x 2
        {1024, 1024, 9},  // down to 4 x 4
        {2, 2, 0},
        {4, 2, 1},
        {3, 3, 1},
    };
    for (const Case& c : cases) {
        display.rtWidth = c.width;
        display.rtHeight = c.height;
        int before = loadCount;
        TextureChain* chain = createScreenChain();
        EXPECT_EQ(loadCount, before) << "only the asset table advances the bar";
        ASSERT_EQ(chain->count, c.count) << c.width << " x " << c.height;
        std::set<unsigned> names;
        for (int i = 0; i < chain->count; i++) {
            const Texture& level = chain->levels[i];
            names.insert(level.name);
            EXPECT_EQ(level.width, c.width >> i);
            EXPECT_EQ(level.height, c.height >> i);
            EXPECT_EQ(level.flags, 0x20u);
            EXPECT_FLOAT_EQ(level.uScale, 640.0f / c.width);
            EXPECT_FLOAT_EQ(level.vScale, 360.0f / c.height);
            EXPECT_EQ(level.wScale, 1.0f);
            TextureLevel texels = readTextureLevel(level.name, 0);
            EXPECT_EQ(texels.width, level.width);
            EXPECT_EQ(texels.height, level.height);
            EXPECT_EQ(textureLevelCount(level.name), 1);
        }
        EXPECT_EQ((int)names.size(), chain->count);
        for (int i = chain->count; i < 16; i++) EXPECT_EQ(chain->levels[i].width, 0) << "level " << i;
    }
}

// The used area is copied from the lower-left corner of the frame buffer; the rest stays black.
TEST_F(RenderTextureTest, ScreenCopyTakesTheLowerLeftUsedArea) {
    Texture* tex = createScreenTexture();
    // glClear is limited by the scissor box when the test is enabled, so it has to be off for the
    // background to reach the whole window.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 40 / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // Red fills columns 100 to 119 and rows 50 to 59, counted from the lower-left corner.
    glScissor(100, 50, 20, 10);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(600, 400, 40, 80);  // above the used area: not copied
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // The expected bytes are read from the frame buffer, so the rounding of the clear colours is
    // the same on both sides of the comparison.
    std::vector<unsigned char> frame = readPixels(0, 0, 640, 480);

    copyScreenToTexture(tex);
    TextureLevel level = readTextureLevel(tex->name, 0);
    ASSERT_EQ(level.width, 1024);
    for (int y = 0; y < 512; y++) {
        for (int x = 0; x < 1024; x++) {
            const unsigned char* t = level.at(x, y);
            if (x < 640 && y < 360) {
                const unsigned char* f = &frame[((size_t)y * 640 + x) * 4];
                ASSERT_EQ(t[0], f[0]) << x << ", " << y;
                ASSERT_EQ(t[1], f[1]) << x << ", " << y;
                ASSERT_EQ(t[2], f[2]) << x << ", " << y;
                ASSERT_EQ(t[3], f[3]) << x << ", " << y;
            } else {
                // The OR of the four bytes is 0 only if each of them is 0, alpha included.
                ASSERT_EQ(t[0] | t[1] | t[2] | t[3], 0) << x << ", " << y;
            }
        }
    }
    // One texel inside the red rectangle and one just left of its edge at column 100 pin the
    // copy's position down without relying on frame.
    EXPECT_EQ(level.at(105, 55)[0], 255);
    EXPECT_EQ(level.at(99, 55)[0], 10);
}

// The box filter of a 4 x 4 red channel, worked by hand: each texel (sum of its 2 x 2 + 2) / 4.
TEST_F(RenderTextureTest, UpdateBuildsRoundedBoxFilteredLevels) {
    const unsigned char red[16] = {0, 1, 10, 20,     //
                                   2, 1, 30, 40,     //
                                   255, 255, 7, 0,   //
                                   255, 254, 0, 0};  //
    std::vector<unsigned char> pixels(16 * 4);
    // Green is the inverse of red, blue is constant and must come through the filter as 100, and
    // alpha climbs by 16 a texel up to 240.
    for (int t = 0; t < 16; t++) {
        pixels[t * 4] = red[t];
        pixels[t * 4 + 1] = (unsigned char)(255 - red[t]);
        pixels[t * 4 + 2] = 100;
        pixels[t * 4 + 3] = (unsigned char)(t * 16);
    }
    // updateTexture gets a writable buffer, so the input is copied first and level 0 is compared
    // with the copy.
    std::vector<unsigned char> original = pixels;
    Texture* tex = createBlankTexture(4, 4, 1.0f, 1.0f, 1.0f, 0);
    updateTexture(tex, pixels.data());

    ASSERT_EQ(textureLevelCount(tex->name), 3);
    EXPECT_EQ(readTextureLevel(tex->name, 0).texels, original);
    TextureLevel half = readTextureLevel(tex->name, 1);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 2);
    // The third block, 255 + 255 + 255 + 254 = 1019, shows the rounding: adding 2 gives 255, while
    // plain division would give 254. It also needs a sum wider than a byte.
    const int halfRed[4] = {6 / 4, 102 / 4, 1021 / 4, 9 / 4};      // 1, 25, 255, 2
    const int halfGreen[4] = {1018 / 4, 922 / 4, 3 / 4, 1015 / 4};  // 254, 230, 0, 253
    const int halfAlpha[4] = {(0 + 16 + 64 + 80 + 2) / 4, (32 + 48 + 96 + 112 + 2) / 4,
                              (128 + 144 + 192 + 208 + 2) / 4, (160 + 176 + 224 + 240 + 2) / 4};
    for (int t = 0; t < 4; t++) {
        EXPECT_EQ(half.texels[t * 4], halfRed[t]) << t;
        EXPECT_EQ(half.texels[t * 4 + 1], halfGreen[t]) << t;
        EXPECT_EQ(half.texels[t * 4 + 2], 100) << t;
        EXPECT_EQ(half.texels[t * 4 + 3], halfAlpha[t]) << t;
    }
    TextureLevel last = readTextureLevel(tex->name, 2);
    ASSERT_EQ(last.width, 1);
    // The 1 x 1 level is filtered from the already rounded 2 x 2 one: red is 285 / 4 = 71 and
    // green 739 / 4 = 184.
    EXPECT_EQ(last.texels[0], (1 + 25 + 255 + 2 + 2) / 4);
    EXPECT_EQ(last.texels[1], (254 + 230 + 0 + 253 + 2) / 4);
}

// 4 x 2 gives 2 x 1, and from a side of 1 the next level takes the first texel unfiltered.
TEST_F(RenderTextureTest, UpdateDoesNotFilterASideOfOne) {
    const unsigned char red[8] = {10, 20, 30, 40, 50, 60, 70, 80};
    std::vector<unsigned char> pixels(8 * 4, 255);
    for (int t = 0; t < 8; t++) pixels[t * 4] = red[t];
    Texture* tex = createBlankTexture(4, 2, 1.0f, 1.0f, 1.0f, 0);
    updateTexture(tex, pixels.data());
    ASSERT_EQ(textureLevelCount(tex->name), 3);
    TextureLevel half = readTextureLevel(tex->name, 1);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.texels[0], (10 + 20 + 50 + 60 + 2) / 4);
    EXPECT_EQ(half.texels[4], (30 + 40 + 70 + 80 + 2) / 4);
    // The two texels of level 1 are 142 / 4 = 35 and 222 / 4 = 55. Level 2 repeats the 35;
    // averaging the pair would give 45.
    EXPECT_EQ(readTextureLevel(tex->name, 2).texels[0], (10 + 20 + 50 + 60 + 2) / 4);
}

// The spectrum strip's shape: each level is the first texels of the one before.
TEST_F(RenderTextureTest, UpdateOfA128By1StripTakesTheFirstTexels) {
    std::vector<unsigned char> pixels(128 * 4);
    // Neighbouring texels differ by 28 in each channel, modulo 256, so an averaged or skipped
    // texel would not match.
    for (int t = 0; t < 128 * 4; t++) pixels[t] = (unsigned char)(t * 7 + 3);
    std::vector<unsigned char> original = pixels;
    Texture* tex = createBlankTexture(128, 1, 1.0f, 1.0f, 1.0f, 0);
    updateTexture(tex, pixels.data());
    ASSERT_EQ(textureLevelCount(tex->name), 8);
    for (int l = 0; l < 8; l++) {
        TextureLevel level = readTextureLevel(tex->name, l);
        ASSERT_EQ(level.width, 128 >> l);
        ASSERT_EQ(level.height, 1);
        // Level 1 is texels 0 to 63 of the strip, level 2 is texels 0 to 31, and so on to texel 0
        // alone at level 7.
        std::vector<unsigned char> first(original.begin(), original.begin() + (128 >> l) * 4);
        EXPECT_EQ(level.texels, first) << "level " << l;
    }
}

TEST_F(RenderTextureTest, UpdateOfASingleLevelTextureUploadsOneLevel) {
    Texture* tex = createBlankTexture(128, 1, 1.0f, 1.0f, 1.0f, 32);
    std::vector<unsigned char> pixels(128 * 4, 77);
    updateTexture(tex, pixels.data());
    EXPECT_EQ(textureLevelCount(tex->name), 1);
    expectEveryTexel(readTextureLevel(tex->name, 0), 77, 77, 77, 77);
}


TEST(RenderTargetSize, PowersOfTwoHoldingThePicture) {
    struct { int w, h; float aspect; int rtw, rth; } cases[] = {
        {640, 480, 0.75f, 1024, 512}, {1024, 768, 0.75f, 1024, 1024}, {800, 600, 0.75f, 1024, 512},
        {1280, 720, 1.0f, 2048, 1024}, {1024, 640, 0.9f, 1024, 1024}};
    int savedW = display.screenWidth, savedH = display.screenHeight, savedRtW = display.rtWidth, savedRtH = display.rtHeight;
    float savedAspect = settings.pictureAspect;
    for (auto c : cases) {
        display.screenWidth = c.w;
        display.screenHeight = c.h;
        settings.pictureAspect = c.aspect;
        computeRenderTargetSize();
        EXPECT_EQ(display.rtWidth, c.rtw) << c.w << "x" << c.h;
        EXPECT_EQ(display.rtHeight, c.rth) << c.w << "x" << c.h;
    }
    display.screenWidth = savedW;
    display.screenHeight = savedH;
    display.rtWidth = savedRtW;
    display.rtHeight = savedRtH;
    settings.pictureAspect = savedAspect;
}
