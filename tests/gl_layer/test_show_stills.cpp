// The whole show through the layer: the reference stills (30 song positions at 960 x 540, 16:9)
// drawn by this build's capture tool and by the default build's, compared still by still. The
// glow squares and sums the picture, so a rounding difference of 1 can grow to a few levels on
// bright edges; a feature drawn wrongly moves far more pixels than that.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>  // WIFEXITED, WEXITSTATUS

#include <algorithm>  // max
#include <cstdint>    // uint32_t
#include <cstdio>
#include <cstdlib>  // system, abs, mkdtemp
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const stillPositions[] = {"0.2",  "0.5",  "0.95", "1.2",  "2.4",  "3.5",  "4.2",  "5.3",
                                      "6.5",  "8.2",  "9.4",  "9.6",  "11",   "12",   "13.5", "15.2",
                                      "16",   "17.6", "19",   "21",   "22.5", "23.6", "25.6", "26.5",
                                      "28.2", "29",   "30.5", "30.8", "31.2", "31.45"};

// At most this share of a still's pixels may have a channel off by more than 8; measured at most
// 1.3 % (the tunnel's glow at 17.6), and from 0 to 0.6 % elsewhere.
const double MAX_SHARE_OFF = 0.02;
const int FAR_OFF = 8;

bool readRgb(const std::string& path, int* width, int* height, std::vector<unsigned char>* rgb) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        *width = cairo_image_surface_get_width(surface);
        *height = cairo_image_surface_get_height(surface);
        int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        rgb->resize((size_t)*width * *height * 3);
        for (int y = 0; y < *height; y++)
            for (int x = 0; x < *width; x++) {
                uint32_t pixel = *(const uint32_t*)(data + (size_t)y * stride + x * 4);  // opaque
                unsigned char* out = &(*rgb)[((size_t)y * *width + x) * 3];
                out[0] = (pixel >> 16) & 255;
                out[1] = (pixel >> 8) & 255;
                out[2] = pixel & 255;
            }
    }
    cairo_surface_destroy(surface);
    return ok;
}

// The capture tool of a build folder, run from that folder (where its datafile.dat is).
bool capture(const std::string& buildDir, const char* position, const std::string& out) {
    std::string command = "cd '" + buildDir + "' && ./tvl02-capture --size 960x540 --aspect 16:9 --still " +
                          position + " --out '" + out + "' >/dev/null";
    int status = std::system(command.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct StillDifference {
    double shareOff = 0;  // of pixels with a channel off by more than 8
    int largest = 0;
};

StillDifference differenceOf(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    StillDifference d;
    size_t pixels = a.size() / 3, off = 0;
    for (size_t p = 0; p < pixels; p++) {
        int worst = 0;
        for (int c = 0; c < 3; c++) worst = std::max(worst, std::abs(a[p * 3 + c] - b[p * 3 + c]));
        d.largest = std::max(d.largest, worst);
        if (worst > FAR_OFF) off++;
    }
    d.shareOff = pixels ? (double)off / pixels : 0;
    return d;
}

}  // namespace

TEST(GlLayerShow, StillsDrawAsDesktopGlDraws) {
    std::string pattern = (fs::temp_directory_path() / "tvl02-layer-stills-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(&pattern[0]));
    std::string folder = pattern;
    bool allClose = true;
    for (const char* position : stillPositions) {
        std::string legacyPath = folder + "/gl-" + position + ".png", layerPath = folder + "/es3-" + position + ".png";
        ASSERT_TRUE(capture(TVL02_LEGACY_BUILD_DIR, position, legacyPath)) << "desktop GL still at " << position;
        ASSERT_TRUE(capture(TVL02_LAYER_BUILD_DIR, position, layerPath)) << "layer still at " << position;
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        std::vector<unsigned char> legacy, layer;
        ASSERT_TRUE(readRgb(legacyPath, &w1, &h1, &legacy) && readRgb(layerPath, &w2, &h2, &layer)) << position;
        ASSERT_TRUE(w1 == w2 && h1 == h2) << position;
        StillDifference d = differenceOf(legacy, layer);
        printf("still %-6s off by more than %d: %6.3f%%  largest %3d\n", position, FAR_OFF, 100 * d.shareOff,
               d.largest);
        EXPECT_LE(d.shareOff, MAX_SHARE_OFF) << "still at " << position;
        allClose = allClose && d.shareOff <= MAX_SHARE_OFF;
    }
    if (allClose) fs::remove_all(folder);
    else printf("stills kept in %s\n", folder.c_str());
}
