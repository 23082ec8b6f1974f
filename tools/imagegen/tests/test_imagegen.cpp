// Checks two runs of tvl02-imagegen, made by the setup entries, for what the show relies on in
// their output: baseline 3-component JPEGs, alpha images sized like their colour images, a font
// grid that the show's glyph scan accepts, signed-add images centred on mid-grey, the logo
// source's size, sprites that fade out inside their cells, and identical bytes from both runs.
#include <gtest/gtest.h>

#include <algorithm>  // max, min
#include <cctype>     // isdigit
#include <cstdlib>    // abs
#include <cstring>    // strchr
#include <string>
#include <vector>

#include "glyph_grid.h"
#include "jpeg_io.h"
#include "tool_runs.h"

namespace {
const char* const IMAGE_NAMES[30] = {
    "electropart_a", "electropart_c", "frame", "frame2", "gridi", "kaavio1_a", "kaavio1_c", "kaavio2_a",
    "kaavio2_c", "kaavio3_a", "kaavio3_c", "kaavio4_a", "kaavio4_c", "map", "map3", "metal", "metalenvi2",
    "neuropol", "neuropol_a", "noiseenvi", "vastel", "pallotex", "redlight", "sky", "space", "space2",
    "windows_a", "windows_a2", "windows_c", "yellowlight"};

std::string runDir(int run) { return runFolder("run" + std::to_string(run)); }

// The tool's two runs are setup entries of the suite, made once for all the tests' processes.
class ImagegenOutput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(runProblem("run1"), "") << "first run of the tool failed";
        ASSERT_EQ(runProblem("run2"), "") << "second run of the tool failed";
    }

    static std::vector<unsigned char> fileBytes(int run, const std::string& file) {
        std::vector<unsigned char> bytes;
        EXPECT_TRUE(readWholeFile(runDir(run) + "/" + file, bytes)) << file;
        return bytes;
    }

    static DecodedJpeg image(const std::string& name) {
        DecodedJpeg d = decodeJpeg(fileBytes(1, name + ".jpg"));
        EXPECT_TRUE(d.ok) << name << " does not decode";
        return d;
    }
};

// The start-of-frame marker that opens the first frame: 0xC0 baseline, 0xC1 extended sequential,
// 0xC2 progressive, ...; 0 when there is none.
int startOfFrameMarker(const std::vector<unsigned char>& jpeg) {
    size_t i = 2;
    while (i + 4 <= jpeg.size() && jpeg[i] == 0xFF) {
        int marker = jpeg[i + 1];
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) return marker;
        i += 2 + (jpeg[i + 2] << 8 | jpeg[i + 3]);
    }
    return 0;
}

TEST_F(ImagegenOutput, EveryImageIsABaselineJpegOfThreeComponents) {
    for (const char* name : IMAGE_NAMES) {
        std::vector<unsigned char> jpeg = fileBytes(1, std::string(name) + ".jpg");
        ASSERT_GE(jpeg.size(), 4u) << name;
        EXPECT_EQ(jpeg[0], 0xFF) << name;
        EXPECT_EQ(jpeg[1], 0xD8) << name;
        EXPECT_EQ(startOfFrameMarker(jpeg), 0xC0) << name << " is not baseline";
        DecodedJpeg d = decodeJpeg(jpeg);
        EXPECT_TRUE(d.ok) << name;
        EXPECT_EQ(d.components, 3) << name;
        EXPECT_FALSE(d.progressive) << name;
    }
}

TEST_F(ImagegenOutput, AlphaImagesHaveTheSizeOfTheirColourImages) {
    const char* const pairs[][2] = {{"kaavio1_c", "kaavio1_a"}, {"kaavio2_c", "kaavio2_a"}, {"kaavio3_c", "kaavio3_a"},
                                    {"kaavio4_c", "kaavio4_a"}, {"electropart_c", "electropart_a"},
                                    {"neuropol", "neuropol_a"}};
    for (const auto& pair : pairs) {
        DecodedJpeg colour = image(pair[0]), alpha = image(pair[1]);
        EXPECT_EQ(colour.image.width, alpha.image.width) << pair[0];
        EXPECT_EQ(colour.image.height, alpha.image.height) << pair[0];
    }
}

// The show's glyph scan: a pixel of a cell is ink when its red byte is above 8.
struct CellScan {
    int start = -1, end = -1;    // first and last column with ink
    int top = -1, bottom = -1;   // first and last row with ink
};

CellScan scanCell(const RgbImage& img, int row, int column) {
    CellScan s;
    int cw = img.width / 8, ch = img.height / 8;
    int ox = column * img.width / 8, oy = row * img.height / 8;
    for (int y = 0; y < ch; y++) {
        for (int x = 0; x < cw; x++) {
            if (img.bytes[(size_t(oy + y) * img.width + ox + x) * 3] <= 8) continue;
            if (s.start < 0 || x < s.start) s.start = x;
            s.end = std::max(s.end, x);
            if (s.top < 0) s.top = y;
            s.bottom = y;
        }
    }
    return s;
}

TEST_F(ImagegenOutput, FontGridPassesTheGlyphScanForAll64Characters) {
    DecodedJpeg font = image("neuropol");
    ASSERT_EQ(font.image.width % 8, 0);
    int cw = font.image.width / 8, ch = font.image.height / 8;
    for (int n = 0; n < 64; n++) {
        CellScan s = scanCell(font.image, n / 8, n % 8);
        SCOPED_TRACE(glyphCharacters[n]);
        ASSERT_GE(s.start, 0) << "no ink";
        EXPECT_GT(s.end, s.start) << "ink in one column only";
        // Clear of the neighbouring cells on every side.
        EXPECT_GT(s.start, 0);
        EXPECT_LT(s.end, cw - 1);
        EXPECT_GT(s.top, 0);
        EXPECT_LT(s.bottom, ch - 1);
        // The layout places a glyph by its cell's centre: its ink must be centred.
        EXPECT_LE(std::abs(s.start + s.end - (cw - 1)), 4) << "start " << s.start << " end " << s.end;
    }
}

TEST_F(ImagegenOutput, GlyphsStandOnOneBaseline) {
    DecodedJpeg font = image("neuropol_a");
    const char* flatBottomed = "abcdehklmnrstuvwxz0123456789";  // no descenders, no overshoot below
    int reference = -1;
    for (int n = 0; n < 64; n++) {
        if (glyphCharacters[n][1] != 0 || !strchr(flatBottomed, glyphCharacters[n][0])) continue;
        CellScan s = scanCell(font.image, n / 8, n % 8);
        if (reference < 0) reference = s.bottom;
        EXPECT_NEAR(s.bottom, reference, 2) << glyphCharacters[n];
    }
    EXPECT_GE(reference, 0);
}

TEST_F(ImagegenOutput, SignedAddImagesAverageMidGrey) {
    for (const char* name : {"metal", "pallotex", "space"}) {
        DecodedJpeg d = image(name);
        double sum = 0;
        for (unsigned char b : d.image.bytes) sum += b;
        EXPECT_NEAR(sum / d.image.bytes.size(), 127.5, 3.0) << name;
    }
}

// Screen-blended and additive sprites must be black at the edges of their cells, or every quad
// would show its square outline (and the two rows of the sprite sheet would bleed together).
TEST_F(ImagegenOutput, SpritesFadeToBlackAtTheirCellEdges) {
    struct Case {
        const char* name;
        int rows;
    };
    const Case cases[] = {{"yellowlight", 1}, {"redlight", 1}, {"electropart_c", 2}, {"electropart_a", 2}};
    for (const Case& c : cases) {
        DecodedJpeg d = image(c.name);
        const RgbImage& img = d.image;
        int cellHeight = img.height / c.rows, brightest = 0;
        for (int y = 0; y < img.height; y++) {
            for (int x = 0; x < img.width; x++) {
                int cy = y % cellHeight;
                bool edge = x < 2 || x >= img.width - 2 || cy < 2 || cy >= cellHeight - 2;
                if (!edge) continue;
                for (int k = 0; k < 3; k++) brightest = std::max(brightest, int(img.bytes[(size_t(y) * img.width + x) * 3 + k]));
            }
        }
        EXPECT_LE(brightest, 3) << c.name;
    }
}

double luminance(const RgbImage& img, size_t pixel) {
    const unsigned char* p = &img.bytes[pixel * 3];
    return (p[0] + p[1] + p[2]) / 3.0;
}

// The lit windows are added over the wall: they must fall on its dark glass, not on the wall.
TEST_F(ImagegenOutput, LitWindowsFallOnTheGlassOfTheWall) {
    DecodedJpeg wall = image("windows_a"), lit = image("windows_c");
    ASSERT_EQ(wall.image.width, lit.image.width);
    ASSERT_EQ(wall.image.height, lit.image.height);
    double underLight = 0, elsewhere = 0;
    size_t litCount = 0, darkCount = 0;
    for (size_t i = 0; i < size_t(lit.image.width) * lit.image.height; i++) {
        double l = luminance(lit.image, i);
        if (l > 60) {
            underLight += luminance(wall.image, i);
            litCount++;
        } else if (l < 2) {
            elsewhere += luminance(wall.image, i);
            darkCount++;
        }
    }
    ASSERT_GT(litCount, 0u);
    ASSERT_GT(darkCount, 0u);
    EXPECT_LT(underLight / litCount, 0.6 * (elsewhere / darkCount));
}

// The glow squares a blurred copy of the frame and adds about eight levels of it back, so a wide
// area of brightness v comes out near v + 8 v^2: white from about 0.3 on. The images laid over
// whole walls, roofs, boxes, the ground, the sky and the pod must keep every channel dark on
// average; their brightness belongs in thin lines and small lights.
TEST_F(ImagegenOutput, ImagesCoveringWholeSurfacesStayDark) {
    struct Case {
        const char* name;
        double brightestChannelMean;  // bound on the mean of the brightest channel, 0..255
    };
    const Case cases[] = {{"frame", 22}, {"frame2", 36}, {"windows_a", 45},
                          {"map", 20},   {"sky", 40},    {"metalenvi2", 34}};
    for (const Case& c : cases) {
        DecodedJpeg d = image(c.name);
        double sums[3] = {0, 0, 0};
        size_t pixels = size_t(d.image.width) * d.image.height;
        for (size_t i = 0; i < pixels; i++)
            for (int k = 0; k < 3; k++) sums[k] += d.image.bytes[i * 3 + k];
        double brightest = std::max(sums[0], std::max(sums[1], sums[2])) / pixels;
        EXPECT_LT(brightest, c.brightestChannelMean) << c.name;
    }
}

// gridi is multiplied over every frame: near-white, so the picture keeps its brightness.
TEST_F(ImagegenOutput, GridLayerBarelyDarkensThePicture) {
    DecodedJpeg grid = image("gridi");
    double sum = 0, darkest = 255;
    for (size_t i = 0; i < size_t(grid.image.width) * grid.image.height; i++) {
        double l = luminance(grid.image, i);
        sum += l;
        darkest = std::min(darkest, l);
    }
    EXPECT_GT(sum / (grid.image.width * grid.image.height), 0.88 * 255);
    EXPECT_GT(darkest, 0.6 * 255);
}

TEST_F(ImagegenOutput, LogoSourceHolds320By100By3Values) {
    std::vector<unsigned char> bytes = fileBytes(1, "logo.cpp");
    std::string source(bytes.begin(), bytes.end());
    size_t declaration = source.find("const unsigned char setupLogoPixels[SETUP_LOGO_HEIGHT][SETUP_LOGO_WIDTH][3] =");
    ASSERT_NE(declaration, std::string::npos);
    EXPECT_NE(source.find("#include \"platform/setup_logo.h\""), std::string::npos);
    size_t i = source.find('{', declaration);
    int values = 0, depth = 0, maxDepth = 0, outOfRange = 0;
    for (; i < source.size(); i++) {
        char c = source[i];
        if (c == '{') maxDepth = std::max(maxDepth, ++depth);
        else if (c == '}' && --depth == 0) break;
        else if (isdigit((unsigned char)c)) {
            int v = 0;
            while (i < source.size() && isdigit((unsigned char)source[i])) v = v * 10 + (source[i++] - '0');
            i--;
            values++;
            if (v > 255) outOfRange++;
        }
    }
    EXPECT_EQ(values, 320 * 100 * 3);
    EXPECT_EQ(maxDepth, 3);
    EXPECT_EQ(outOfRange, 0);
}

TEST_F(ImagegenOutput, TwoRunsWriteIdenticalBytes) {
    std::vector<std::string> files = {"logo.cpp", "sheet.png"};
    for (const char* name : IMAGE_NAMES) files.push_back(std::string(name) + ".jpg");
    for (const std::string& file : files) {
        std::vector<unsigned char> first = fileBytes(1, file), second = fileBytes(2, file);
        EXPECT_FALSE(first.empty()) << file;
        EXPECT_TRUE(first == second) << file << " differs between runs";
    }
}
}  // namespace
