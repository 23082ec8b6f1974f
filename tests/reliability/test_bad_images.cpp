// Images as they come, good and bad, through the real loaders: a loose file that is not in the
// directory (a warning, then it loads), a progressive JPEG (loads like the baseline one), and
// damaged entropy-coded data that would otherwise load as garbage (fatal, naming the file).
#include <gtest/gtest.h>

#include <algorithm>  // max
#include <cstdlib>    // abs, free
#include <string>
#include <vector>

#include "assets/jpeg.h"  // readJpeg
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
