// The desktop icons as the tool writes them: square tiles of each size with transparent corners,
// a dark sky at the top and the bright title letters, the same picture at every size.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>  // max
#include <cmath>      // abs
#include <cstdint>    // uint32_t
#include <string>

#include "icon.h"
#include "tool_runs.h"

namespace {
struct Rgba {
    int r, g, b, a;
};

// Cairo's ARGB32 is premultiplied: the opaque pixels the checks read are plain.
Rgba pixel(cairo_surface_t* s, int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(s) + (size_t)y * cairo_image_surface_get_stride(s);
    uint32_t v = ((const uint32_t*)row)[x];
    return {int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255), int(v >> 24)};
}

// Mean of one channel over the square [x0, x0 + n) x [y0, y0 + n).
double boxMean(cairo_surface_t* s, int x0, int y0, int n, int channel) {
    double sum = 0;
    for (int y = y0; y < y0 + n; y++)
        for (int x = x0; x < x0 + n; x++) {
            Rgba p = pixel(s, x, y);
            sum += channel == 0 ? p.r : channel == 1 ? p.g : p.b;
        }
    return sum / (n * n);
}

// The icons are a setup entry's run of the tool.
class IconFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(runProblem("icons"), ""); }
    static cairo_surface_t* load(int size) {
        std::string path = runFolder("icons") + "/tvl02-" + std::to_string(size) + ".png";
        return cairo_image_surface_create_from_png(path.c_str());
    }
};

TEST_F(IconFiles, EachSizeIsARoundedTileWithSkyAndTitle) {
    for (int size : ICON_SIZES) {
        cairo_surface_t* icon = load(size);
        ASSERT_EQ(cairo_surface_status(icon), CAIRO_STATUS_SUCCESS) << size;
        ASSERT_EQ(cairo_image_surface_get_width(icon), size);
        ASSERT_EQ(cairo_image_surface_get_height(icon), size);
        ASSERT_EQ(cairo_image_surface_get_format(icon), CAIRO_FORMAT_ARGB32) << size;
        EXPECT_EQ(pixel(icon, 0, 0).a, 0) << size;
        EXPECT_EQ(pixel(icon, size - 1, size - 1).a, 0) << size;
        EXPECT_EQ(pixel(icon, size / 2, size / 2).a, 255) << size;
        Rgba sky = pixel(icon, size / 2, size / 20);
        EXPECT_EQ(sky.a, 255);
        EXPECT_LT(sky.r + sky.g + sky.b, 3 * 80) << size << ": the top is the night sky";
        int bright = 0;  // the title's white-topped letters in the upper half
        for (int y = size / 5; y < size / 2; y++)
            for (int x = 0; x < size; x++) {
                Rgba p = pixel(icon, x, y);
                bright += p.a == 255 && p.r > 200 && p.g > 200 && p.b > 200;
            }
        EXPECT_GT(bright, size * size / 100) << size;
        cairo_surface_destroy(icon);
    }
}

TEST_F(IconFiles, SmallSizesShowTheLargeOnesPicture) {
    cairo_surface_t* large = load(256);
    cairo_surface_t* small = load(48);
    ASSERT_EQ(cairo_surface_status(large), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_surface_status(small), CAIRO_STATUS_SUCCESS);
    // 8 x 8 blocks of the small icon against the same areas of the large one.
    double worst = 0;
    for (int by = 0; by < 6; by++)
        for (int bx = 0; bx < 6; bx++)
            for (int c = 0; c < 3; c++) {
                double a = boxMean(small, bx * 8, by * 8, 8, c);
                double b = boxMean(large, bx * 256 / 6, by * 256 / 6, 256 / 6, c);
                worst = std::max(worst, std::abs(a - b));
            }
    EXPECT_LT(worst, 25) << "a block differs by " << worst << " of 255";
    cairo_surface_destroy(large);
    cairo_surface_destroy(small);
}
}  // namespace
