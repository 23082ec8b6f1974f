// Images as they come, good and bad, through the real loaders: a loose file that is not in the
// directory (a warning, then it loads), a progressive JPEG (loads like the baseline one), damaged
// entropy-coded data that would otherwise load as garbage (fatal, naming the file), and headers
// that ask for more than any texture of the show (refused before the decoder allocates).
#include <gtest/gtest.h>

#include <algorithm>  // max
#include <cstdlib>    // abs, free
#include <fstream>
#include <iterator>   // istreambuf_iterator
#include <string>
#include <vector>

#include "assets/jpeg.h"  // readJpeg, JPEG_MAX_SIDE, JPEG_MAX_SCANS
#include "render/texture.h"
#include "support/gl_test.h"  // requireGlContext
#include "support/jpeg_fixture.h"
#include "support/temp_dir.h"

namespace {

const int SIZE = 64;

std::vector<unsigned char> pattern() {
    return makeSamples(SIZE, SIZE, 3, [](int x, int y, int c) { return (x * 3 + y * 2 + c * 60) & 255; });
}

// The middle of the scan overwritten with stuffed 0xFF bytes (FF 00): a run of one bits, which
// no Huffman code is, and no marker.
std::string withBadCodes(std::string bytes) {
    size_t scan = bytes.find("\xFF\xDA");
    size_t from = scan + (bytes.size() - scan) / 3;
    if (bytes[from - 1] == '\xFF') from++;  // do not split a stuffed pair that was there
    for (size_t i = from; i + 1 < from + (bytes.size() - scan) / 3; i += 2) {
        bytes[i] = '\xFF';
        bytes[i + 1] = '\0';
    }
    return bytes;
}

// A greyscale picture in 64 progressive scans, or 65: the DC coefficients in one scan (or in two,
// the second refining the first's low bit), then each of the 63 AC coefficients in a scan of its own.
std::string inScans(int scans) {
    const int size = 16;
    bool refined = scans == 65;
    std::vector<FixtureScan> script = {{0, 0, 0, refined ? 1 : 0}};
    if (refined) script.push_back({0, 0, 1, 0});
    for (int k = 1; k <= 63; k++) script.push_back({k, k, 0, 0});
    return encodeGreyJpegInScans(size, size, makeSamples(size, size, 1, [](int x, int y, int) { return x * 9 + y * 5; }),
                                 script);
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class BadImages : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        requireGlContext();
        dir = enterTempDir();
    }
    void TearDown() override { leaveTempDir(dir); }
};

TEST_F(BadImages, LooseUnlistedImageWarnsThenLoads) {
    writeJpeg("loose/picture.jpg", SIZE, SIZE / 2, FIXTURE_RGB, makeSamples(SIZE, SIZE / 2, 3, [](int, int, int) { return 90; }));
    ::testing::internal::CaptureStderr();
    Texture* texture = loadTexture("loose/picture.jpg", nullptr, nullptr, 1.0f, 1.0f, 1.0f, 0);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "warning: loaded from disk: loose/picture.jpg\n");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, SIZE);
    EXPECT_EQ(texture->height, SIZE / 2);
    EXPECT_NE(texture->name, 0u);
}

TEST_F(BadImages, ProgressiveJpegDecodesLikeTheBaselineOne) {
    std::vector<unsigned char> rgb = pattern();
    writeFile("baseline.jpg", encodeJpeg(SIZE, SIZE, FIXTURE_RGB, rgb));
    writeFile("progressive.jpg", encodeJpeg(SIZE, SIZE, FIXTURE_RGB, rgb, true));
    int bw = 0, bh = 0, pw = 0, ph = 0;
    unsigned char* baseline = readJpeg("baseline.jpg", &bw, &bh);
    unsigned char* progressive = readJpeg("progressive.jpg", &pw, &ph);
    ASSERT_EQ(pw, SIZE);
    ASSERT_EQ(ph, SIZE);
    int worst = 0;
    for (size_t i = 0; i < (size_t)SIZE * SIZE * 3; i++) worst = std::max(worst, std::abs(baseline[i] - progressive[i]));
    EXPECT_LE(worst, 2);  // both exact to quality 100; only rounding between the two codings
    free(baseline);
    free(progressive);
}

TEST_F(BadImages, DamagedScanDataIsFatalInsteadOfGarbage) {
    writeFile("damaged.jpg", withBadCodes(encodeJpeg(SIZE, SIZE, FIXTURE_RGB, pattern())));
    int width = 0, height = 0;
    EXPECT_EXIT(readJpeg("damaged.jpg", &width, &height), ::testing::ExitedWithCode(0),
                "error decoding damaged.jpg: Corrupt JPEG data");
}

}  // namespace

namespace {

// At the bounds a picture decodes: the largest side, in several scans (the decoder then holds the
// whole picture's coefficients, within its memory limit), and the most scans.
TEST_F(BadImages, PicturesAtTheBoundsDecode) {
    const int side = JPEG_MAX_SIDE;
    writeFile("largest.jpg", encodeJpeg(side, side, FIXTURE_RGB,
                                        makeSamples(side, side, 3, [](int x, int y, int c) { return (x + y + c * 80) & 255; }),
                                        true));
    static_assert(JPEG_MAX_SCANS == 64, "the fixture writes 64 or 65 scans");
    writeFile("scans.jpg", inScans(JPEG_MAX_SCANS));
    for (const char* name : {"largest.jpg", "scans.jpg"}) {
        SCOPED_TRACE(name);
        int width = 0, height = 0;
        unsigned char* pixels = readJpeg(name, &width, &height);
        EXPECT_NE(pixels, nullptr);
        EXPECT_EQ(width, std::string(name) == "scans.jpg" ? 16 : side);
        free(pixels);
    }
}

// Over them it is fatal with the reason, before the picture's buffers exist: the kept inputs
// (arithmetic-coded, several scans) asked for gigabytes and took half a minute.
TEST_F(BadImages, PicturesOverTheBoundsAreFatalNamingTheSize) {
    auto flat = [](int w, int h) { return encodeJpeg(w, h, FIXTURE_GREY, makeSamples(w, h, 1, [](int, int, int) { return 9; })); };
    struct Case { const char* what; std::string bytes; std::string message; };
    const Case cases[] = {
        {"the kept huge header", fileBytes(TVL02_SOURCE_DIR "/fuzz/findings/jpeg-huge-sof9.jpg"),
         "the picture is 64271 x 65040 pixels, larger than the 2048 x 2048 the show can use"},
        {"the kept slow header", fileBytes(TVL02_SOURCE_DIR "/fuzz/findings/jpeg-slow-sof9.jpg"),
         "the picture is 64271 x 16400 pixels"},
        {"one column too wide", flat(JPEG_MAX_SIDE + 1, 8), "the picture is 2049 x 8 pixels"},
        {"one row too high", flat(8, JPEG_MAX_SIDE + 1), "the picture is 8 x 2049 pixels"},
        {"one scan too many", inScans(JPEG_MAX_SCANS + 1), "more than 64 scans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.bytes.size(), 100u);
        writeFile("over.jpg", c.bytes);
        int width = 0, height = 0;
        EXPECT_EXIT(readJpeg("over.jpg", &width, &height), ::testing::ExitedWithCode(0),
                    "error decoding over.jpg: " + c.message);
    }
}

}  // namespace
