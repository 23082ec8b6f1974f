#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>    // ceil
#include <cstdlib>  // free
#include <string>
#include <vector>

#include "assets/jpeg.h"  // readJpeg, JPEG_MAX_SIDE
#include "render/texture.h"
#include "render/show_assets.h"  // showStarted
#include "support/gl_test.h"
#include "support/jpeg_fixture.h"
#include "support/temp_dir.h"

// Every fixture is an unlisted loose file, which the archive reads from disk (with a warning).
// The loads happen before the show starts, where the bar could be drawn; only the asset table draws it.
class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        requireGlContext();
        savedShowStarted = showStarted;
        showStarted = 0;
        // Fixture paths are relative, so the temporary directory has to be entered before a test
        // writes its first file.
        dir = enterTempDir();
    }
    void TearDown() override {
        leaveTempDir(dir);
        showStarted = savedShowStarted;
    }
    TempDir dir;
    int savedShowStarted = 0;
};

// An image as readJpeg delivers it: three bytes a pixel, with no padding between rows, so pixel x,
// y starts at (y * width + x) * 3.
struct DecodedJpeg {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

// Copies the pixels into a vector and frees readJpeg's buffer, which belongs to the caller and is
// released with free. There is no error path here, because readJpeg ends the program on a bad
// file.
static DecodedJpeg decode(const char* file) {
    DecodedJpeg image;
    unsigned char* pixels = readJpeg(file, &image.width, &image.height);
    image.rgb.assign(pixels, pixels + (size_t)image.width * image.height * 3);
    free(pixels);
    return image;
}

// The texture's level 0 holds the image's pixels from its top row down, alpha as given, and
// opaque white everywhere right of and below the image.
static void expectImageInTexture(const TextureLevel& level, const DecodedJpeg& image, const unsigned char* alpha) {
    for (int y = 0; y < level.height; y++) {
        for (int x = 0; x < level.width; x++) {
            const unsigned char* texel = level.at(x, y);
            bool inside = x < image.width && y < image.height;
            // Outside the image this index means nothing; it is used only when inside is true.
            size_t p = ((size_t)y * image.width + x) * 3;
            unsigned char want[4] = {255, 255, 255, 255};
            if (inside) {
                want[0] = image.rgb[p];
                want[1] = image.rgb[p + 1];
                want[2] = image.rgb[p + 2];
                // The alpha source is also an RGB image, of the same size as the colour one, so
                // the same index p finds its red byte. A null alpha means opaque.
                want[3] = alpha ? alpha[p] : 255;
            }
            for (int c = 0; c < 4; c++)
                ASSERT_EQ(texel[c], want[c]) << "texel " << x << ", " << y << " channel " << c;
        }
    }
}

TEST_F(TextureTest, ReadJpegGivesTheImageRowsFromTheTop) {
    writeGradientJpeg("fixture/gradient.jpg", 40, 30);
    DecodedJpeg image = decode("fixture/gradient.jpg");
    ASSERT_EQ(image.width, 40);
    ASSERT_EQ(image.height, 30);
    // JPEG is lossy, so the decoded values may be off by up to 4 from the gradient that was
    // written.
    auto near = [&](int x, int y, int r, int g, int b) {
        const unsigned char* p = &image.rgb[((size_t)y * 40 + x) * 3];
        EXPECT_NEAR(p[0], r, 4) << x << ", " << y;
        EXPECT_NEAR(p[1], g, 4) << x << ", " << y;
        EXPECT_NEAR(p[2], b, 4) << x << ", " << y;
    };
    // Red changes only from left to right and green only from top to bottom, so these three
    // corners tell a mirrored image from one read bottom row first.
    near(0, 0, 20, 230, 90);    // top left
    near(39, 0, 220, 230, 90);  // top right
    near(0, 29, 20, 30, 90);    // bottom left
}

TEST_F(TextureTest, GreyscaleJpegLoadsAsGrey) {
    // The brightest sample is 40 + 3 * 31 + 2 * 15 = 163, so nothing wraps or clips in a byte.
    auto grey = [](int x, int y, int) { return 40 + 3 * x + 2 * y; };
    writeJpeg("fixture/grey.jpg", 32, 16, FIXTURE_GREY, makeSamples(32, 16, 1, grey));
    DecodedJpeg image = decode("fixture/grey.jpg");
    ASSERT_EQ(image.width, 32);
    for (int y = 0; y < 16; y++) {
        for (int x = 0; x < 32; x++) {
            const unsigned char* p = &image.rgb[((size_t)y * 32 + x) * 3];
            // The three channels must be exactly equal, since they come from one grey sample. The
            // tolerance below is for that sample's own compression loss.
            EXPECT_EQ(p[0], p[1]);
            EXPECT_EQ(p[0], p[2]);
            EXPECT_NEAR(p[0], grey(x, y, 0), 3) << x << ", " << y;
        }
    }
    // 32 x 16 is already a power of two each way, so there is no padding and the image fills level
    // 0.
    Texture* tex = loadTexture("fixture/grey.jpg", nullptr, nullptr, 1.0f, 1.0f, 1.0f, 0x20);
    expectImageInTexture(readTextureLevel(tex->name, 0), image, nullptr);
}

struct PaddingCase {
    int width, height;
    // The scales passed by the caller, which loadTexture multiplies by the share of the texture
    // that the image covers.
    float u, v;
    int texWidth, texHeight;
};

TEST_F(TextureTest, PadsToPowersOfTwoAndScalesToTheImage) {
    const PaddingCase cases[] = {
        {300, 200, 1.0f, 1.0f, 512, 256},
        {300, 200, 2.0f, 3.0f, 512, 256},
        {256, 256, 1.0f, 1.0f, 256, 256},  // not padded: the scales are the caller's exactly
        {256, 256, 2.0f, 0.5f, 256, 256},
        {37, 1, 1.0f, 1.0f, 64, 1},        // one pixel high stays one texel high
        {1, 5, 1.0f, 1.0f, 1, 8},
    };
    for (const PaddingCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // The same file is overwritten for each case, so it has to be decoded again before the
        // comparison.
        writeGradientJpeg("fixture/image.jpg", c.width, c.height);
        DecodedJpeg image = decode("fixture/image.jpg");
        Texture* tex = loadTexture("fixture/image.jpg", nullptr, nullptr, c.u, c.v, 1.5f, 0);
        EXPECT_EQ(tex->width, c.texWidth);
        EXPECT_EQ(tex->height, c.texHeight);
        // For 300 in 512 the share is 0.5859375, so a caller's scale of 2 becomes 1.171875. For
        // 200 in 256 it is 0.78125, and a scale of 3 becomes 2.34375.
        EXPECT_FLOAT_EQ(tex->uScale, (float)c.width / c.texWidth * c.u);
        EXPECT_FLOAT_EQ(tex->vScale, (float)c.height / c.texHeight * c.v);
        EXPECT_EQ(tex->wScale, 1.5f);
        // EXPECT_FLOAT_EQ above allows a few units of rounding. With no padding on this side the
        // factor is exactly 1, so plain equality must hold.
        if (c.width == c.texWidth) {
            EXPECT_EQ(tex->uScale, c.u);
        }
        if (c.height == c.texHeight) {
            EXPECT_EQ(tex->vScale, c.v);
        }
        TextureLevel level = readTextureLevel(tex->name, 0);
        ASSERT_EQ(level.width, c.texWidth);
        ASSERT_EQ(level.height, c.texHeight);
        expectImageInTexture(level, image, nullptr);
    }
}

// Red, green and blue apart from one another, so a channel read from the wrong place shows.
static void writeAlphaSource(const char* file, int width, int height) {
    // At 24 x 12 red runs from 10 to 181 while green stays at 200 and blue at 60. Alpha taken from
    // green or blue would therefore be flat.
    auto sample = [](int x, int y, int c) { return c == 0 ? 10 + 6 * x + 3 * y : c == 1 ? 200 : 60; };
    writeJpeg(file, width, height, FIXTURE_RGB, makeSamples(width, height, 3, sample));
}

TEST_F(TextureTest, AlphaOnlyTextureIsWhiteWithTheAlphaImagesRed) {
    writeAlphaSource("fixture/alpha.jpg", 24, 12);
    DecodedJpeg alpha = decode("fixture/alpha.jpg");
    // Without a colour image the alpha image sets the size: 24 x 12 is padded to 32 x 16.
    Texture* tex = loadTexture(nullptr, "fixture/alpha.jpg", nullptr, 1.0f, 1.0f, 1.0f, 0);
    EXPECT_EQ(tex->width, 32);
    EXPECT_EQ(tex->height, 16);
    // Copied for its width and height. The colour bytes are then set to white, while alpha keeps
    // the red values to expect in the fourth channel.
    DecodedJpeg white = alpha;
    for (unsigned char& byte : white.rgb) byte = 255;
    expectImageInTexture(readTextureLevel(tex->name, 0), white, alpha.rgb.data());
}

TEST_F(TextureTest, ColourAndAlphaCombine) {
    writeGradientJpeg("fixture/colour.jpg", 24, 12);
    writeAlphaSource("fixture/alpha.jpg", 24, 12);
    DecodedJpeg colour = decode("fixture/colour.jpg");
    DecodedJpeg alpha = decode("fixture/alpha.jpg");
    Texture* tex = loadTexture("fixture/colour.jpg", "fixture/alpha.jpg", nullptr, 1.0f, 1.0f, 1.0f, 0);
    expectImageInTexture(readTextureLevel(tex->name, 0), colour, alpha.rgb.data());
}

static int unchanged(int packed) { return packed; }

// Each channel moves one byte down: R takes G, G takes B, B takes A, A takes R.
static int rotateChannels(int packed) {
    // R is the lowest byte and A the highest, so an alpha of 128 or more makes packed negative.
    // Shifting it as unsigned brings in zeros instead of copies of the sign bit, which would spoil
    // the OR.
    unsigned p = (unsigned)packed;
    // 0x40302010 becomes 0x00403020 | 0x10000000 = 0x10403020: R goes from 0x10 to 0x20, and A
    // from 0x40 to 0x10.
    return (int)(p >> 8 | p << 24);
}

TEST_F(TextureTest, PixelFunctionSeesAndReturnsPackedRgba) {
    writeGradientJpeg("fixture/colour.jpg", 20, 10);
    writeAlphaSource("fixture/alpha.jpg", 20, 10);
    Texture* plain = loadTexture("fixture/colour.jpg", "fixture/alpha.jpg", nullptr, 1.0f, 1.0f, 1.0f, 0);
    Texture* same = loadTexture("fixture/colour.jpg", "fixture/alpha.jpg", unchanged, 1.0f, 1.0f, 1.0f, 0);
    Texture* rotated = loadTexture("fixture/colour.jpg", "fixture/alpha.jpg", rotateChannels, 1.0f, 1.0f, 1.0f, 0);
    int levels = textureLevelCount(plain->name);
    ASSERT_EQ(levels, 6);  // 32 x 16 down to 1 x 1
    // Checked before the loop, which compares the levels of both textures by the same index.
    ASSERT_EQ(textureLevelCount(same->name), levels);
    for (int l = 0; l < levels; l++)
        EXPECT_EQ(readTextureLevel(same->name, l).texels, readTextureLevel(plain->name, l).texels) << "level " << l;

    TextureLevel before = readTextureLevel(plain->name, 0);
    TextureLevel after = readTextureLevel(rotated->name, 0);
    // Only the 20 x 10 image is compared here, not the 32 x 16 texture, because the function is
    // applied to image pixels.
    for (int y = 0; y < 10; y++) {
        for (int x = 0; x < 20; x++) {
            const unsigned char* p = before.at(x, y);
            const unsigned char* q = after.at(x, y);
            ASSERT_EQ(q[0], p[1]);
            ASSERT_EQ(q[1], p[2]);
            ASSERT_EQ(q[2], p[3]);
            ASSERT_EQ(q[3], p[0]);
        }
    }
    EXPECT_EQ(after.at(25, 3)[0], 255) << "the padding is not passed through the function";
}

struct FlagsCase {
    RenderFlags flags;
    // The stored value is flags & 0x08000020. Of 0x0C00063F that leaves 0x08000020, and of 0x640
    // it leaves nothing.
    RenderFlags stored;
    // Halving 16 x 8 down to 1 x 1 takes five levels; bit 0x20 cuts that to one.
    int levels;  // of a 16 x 8 image
};

TEST_F(TextureTest, KeepsOnlyTheNoMipmapAndEnvMapFlags) {
    const FlagsCase cases[] = {
        {0x0, 0x0, 5},
        {0x20, 0x20, 1},                 // no mipmaps: one level
        {0x640, 0x0, 5},                 // render-state bits only
        {0x08000000, 0x08000000, 5},     // environment map
        {0x0C00063F, 0x08000020, 1},     // every unit bit and some state bits
    };
    writeGradientJpeg("fixture/image.jpg", 16, 8);
    for (const FlagsCase& c : cases) {
        Texture* tex = loadTexture("fixture/image.jpg", nullptr, nullptr, 1.0f, 1.0f, 1.0f, c.flags);
        EXPECT_EQ(tex->flags, c.stored) << std::hex << c.flags;
        EXPECT_EQ(textureLevelCount(tex->name), c.levels) << std::hex << c.flags;
    }
}

TEST_F(TextureTest, LoadsLeaveTheProgressBarToTheAssetTable) {
    writeGradientJpeg("fixture/image.jpg", 8, 8);
    int before = loadCount;
    Texture* first = loadTexture("fixture/image.jpg", nullptr, nullptr, 1.0f, 1.0f, 1.0f, 0);
    EXPECT_EQ(loadCount, before);
    // A sheet goes through the same texture loading. The 3 and 2 are its frames across and its
    // rows, which are recorded beside the texture.
    SpriteSheet* sheet = loadSpriteSheet("fixture/image.jpg", nullptr, 3, 2, 0x20);
    EXPECT_EQ(loadCount, before);
    EXPECT_EQ(sheet->framesAcross, 3);
    EXPECT_EQ(sheet->rows, 2);
    EXPECT_EQ(sheet->texture->flags, 0x20u);
    // The frame counts do not enter the texture's scale. The 8 x 8 image needs no padding, so it
    // stays 1.
    EXPECT_EQ(sheet->texture->uScale, 1.0f);
    // Loading the same file twice makes two GL textures; a repeated load does not hand back the
    // first one.
    EXPECT_NE(sheet->texture->name, first->name);
}

// Death tests run first, in a fresh copy of the program that makes its own GL context.
using TextureDeathTest = TextureTest;

TEST_F(TextureDeathTest, NoFileAtAllIsFatal) {
    // A fatal error exits with code 0, as a normal end would, so the text on stderr is what
    // identifies it. EXPECT_EXIT runs the call in a child process and fails if it returns instead
    // of exiting.
    EXPECT_EXIT(loadTexture(nullptr, nullptr, nullptr, 1.0f, 1.0f, 1.0f, 0), ::testing::ExitedWithCode(0),
                "error: stoopid");
}

TEST_F(TextureDeathTest, AlphaImageOfAnotherSizeIsFatal) {
    writeGradientJpeg("fixture/colour.jpg", 24, 12);
    // 24 x 12 and 24 x 16 both pad to 32 x 16, so the mismatch shows only if the image sizes are
    // compared, not the texture sizes.
    writeAlphaSource("fixture/alpha.jpg", 24, 16);
    EXPECT_EXIT(loadTexture("fixture/colour.jpg", "fixture/alpha.jpg", nullptr, 1.0f, 1.0f, 1.0f, 0),
                ::testing::ExitedWithCode(0),
                "alpha image fixture/alpha.jpg is 24 x 16, but colour image fixture/colour.jpg is 24 x 12");
}

// The decoder refuses a picture over its own bound first; under it, the texture's own check
// speaks for a GL whose largest texture is smaller.
TEST_F(TextureDeathTest, ImageLargerThanTheLargestTextureIsFatal) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (largest >= 65500) GTEST_SKIP() << "no JPEG is wider than this GL's largest texture";
    int width = largest + 1;
    writeJpeg("fixture/wide.jpg", width, 8, FIXTURE_GREY, makeSamples(width, 8, 1, [](int, int, int) { return 7; }));
    std::string size = std::to_string(width) + " x 8";
    EXPECT_EXIT(loadTexture("fixture/wide.jpg", nullptr, nullptr, 1.0f, 1.0f, 1.0f, 0), ::testing::ExitedWithCode(0),
                width > JPEG_MAX_SIDE ? "error: error decoding fixture/wide.jpg: the picture is " + size
                                      : "error: fixture/wide.jpg is " + size);
}

// A valid JPEG, damaged in one way per case; each must end the show with libjpeg's reason.
struct DamageCase {
    const char* name;
    // Takes the bytes by value, so each case damages its own copy and the good image serves them
    // all.
    std::string (*damage)(std::string bytes);
    // A pattern searched for in the child's stderr; it may match part of the output.
    const char* message;
};

static std::string notAJpeg(std::string) { return "this is a text file, not an image"; }
static std::string emptied(std::string) { return ""; }
// The cut falls in the scan only while the scan is larger than the headers, so the source image
// must have plenty of detail.
static std::string truncatedInTheScan(std::string bytes) { return bytes.substr(0, bytes.size() / 2); }
// A table of 64 quantisation values does not fit in 30 bytes, so the file ends before its headers
// are complete.
static std::string truncatedInTheHeader(std::string bytes) { return bytes.substr(0, 30); }
static std::string badPrecision(std::string bytes) {
    // FF C0 is the marker of a baseline frame header, so the encoded image has to be baseline for
    // it to be found.
    size_t frame = bytes.find("\xFF\xC0");
    // libjpeg's usual build expects 8 here. The marker takes offsets 0 and 1 and the length 2 and
    // 3, which puts the precision at 4.
    bytes[frame + 4] = 7;  // marker, two length bytes, then the sample precision
    return bytes;
}

static std::string heightZero(std::string bytes) {
    size_t frame = bytes.find("\xFF\xC0");
    bytes[frame + 5] = bytes[frame + 6] = 0;  // marker, length, precision, then the height
    return bytes;
}

TEST_F(TextureDeathTest, DamagedJpegIsFatalAndNamesTheFile) {
    const DamageCase cases[] = {
        {"not a JPEG", notAJpeg, "error decoding fixture/bad.jpg: Not a JPEG file"},
        {"empty", emptied, "error decoding fixture/bad.jpg: Empty input file"},
        {"truncated scan", truncatedInTheScan, "error decoding fixture/bad.jpg: Premature end of JPEG file"},
        {"truncated header", truncatedInTheHeader, "error decoding fixture/bad.jpg: Premature end of JPEG file"},
        {"bad precision", badPrecision, "error decoding fixture/bad.jpg: Unsupported JPEG data precision 7"},
        {"height zero", heightZero, "error decoding fixture/bad.jpg: Empty JPEG image"},
    };
    std::vector<unsigned char> samples = makeSamples(64, 64, 3, [](int x, int y, int c) { return (x * 7 + y * 13 + c * 50) & 255; });
    std::string good = encodeJpeg(64, 64, FIXTURE_RGB, samples);
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("fixture/bad.jpg", c.damage(good));
        int width, height;
        EXPECT_EXIT(readJpeg("fixture/bad.jpg", &width, &height), ::testing::ExitedWithCode(0), c.message);
    }
}

TEST_F(TextureDeathTest, CmykJpegIsFatal) {
    // Four samples a pixel, 0, 40, 80 and 120. The file is a valid JPEG, so it is the colour space
    // that readJpeg turns down.
    writeJpeg("fixture/cmyk.jpg", 8, 8, FIXTURE_CMYK, makeSamples(8, 8, 4, [](int, int, int c) { return 40 * c; }));
    int width, height;
    EXPECT_EXIT(readJpeg("fixture/cmyk.jpg", &width, &height), ::testing::ExitedWithCode(0),
                "error decoding fixture/cmyk.jpg: CMYK images are not supported");
}

// The bar: a white band 0.1 high across the middle of the letterboxed picture, x from -1 to
// loadCount / 50 x 2 - 1. The test window is 640 x 480 with a 0.75 picture, so the band spans
// window rows 231..248 and 12.8 columns per step.
class LoadProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGlToStartUp();  // the bar draws with the state of the loading phase: no culling, no depth
        // drawLoadProgress advances loadCount and the tests assign it, so the count of the real
        // loads has to be kept for TearDown.
        savedCount = loadCount;
        savedShowStarted = showStarted;
        showStarted = 0;
    }
    void TearDown() override {
        loadCount = savedCount;
        showStarted = savedShowStarted;
    }
    int savedCount = 0;
    int savedShowStarted = 0;
};

// Counts the white pixels in one row of the 640-wide window. It tests red and green only and does
// not check that the pixels are adjacent.
static int whiteColumns(int row) {
    std::vector<unsigned char> pixels = readPixels(0, row, 640, 1);
    int count = 0;
    for (int x = 0; x < 640; x++) count += pixels[x * 4] == 255 && pixels[x * 4 + 1] == 255;
    return count;
}

TEST_F(LoadProgressTest, BarGrowsByOneFiftiethPerStep) {
    const int steps[] = {0, 1, 10, 25, 49, 50, 60};
    // Covers an empty bar, a half and a full one, the steps next to both ends, and 60, which is
    // past the full width.
    for (int n : steps) {
        loadCount = n;
        drawLoadProgress();
        // The bar is drawn for the count as it was and the count goes up afterwards, so the first
        // call, at 0, shows no bar.
        EXPECT_EQ(loadCount, n + 1);
        // A column is lit when its centre, x + 0.5, lies left of the bar's end at 12.8 * n. For n
        // = 1 those are columns 0 to 12, thirteen in all, and ceil(12.3) = 13. For n = 60 the
        // result, 768, is cut to the window's 640.
        int expected = std::min(640, (int)std::ceil(12.8 * n - 0.5));
        EXPECT_NEAR(whiteColumns(240), expected, 1) << "after " << n << " steps";
        // Row 232 is one row inside the band's edge, which shows that the band has its full height
        // and not just a middle line.
        EXPECT_NEAR(whiteColumns(232), expected, 1) << "after " << n << " steps";
        // Rows 228 and 252 lie three and four rows outside the band, leaving room for rounding at
        // its edges.
        EXPECT_EQ(whiteColumns(228), 0) << "above the band";
        EXPECT_EQ(whiteColumns(252), 0) << "below the band";
    }
}

TEST_F(LoadProgressTest, DrawsNothingOnceTheShowHasStarted) {
    // A clear colour that is not white gives the whole window a known content, so that a bar drawn
    // by mistake would change it.
    glClearColor(0.2f, 0.4f, 0.6f, 0.8f);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<unsigned char> before = readPixels(0, 0, 640, 480);
    showStarted = 1;
    // With a count of 10 a drawn bar would be 128 columns wide, so an unchanged window cannot be
    // put down to an empty bar.
    loadCount = 10;
    drawLoadProgress();
    EXPECT_EQ(loadCount, 10);
    EXPECT_EQ(readPixels(0, 0, 640, 480), before);
}
