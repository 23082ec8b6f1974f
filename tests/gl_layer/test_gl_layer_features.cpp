// The ES 3 layer draws what fixed-function GL draws: the feature program of the default build
// (desktop GL) and of this build (the layer) each draw the whole feature table, and every scene's
// two pictures must agree within that scene's bounds. A scene past its bounds names itself and
// both numbers, and the pictures are kept for a look.
#include <gtest/gtest.h>

#include <sys/wait.h>  // WIFEXITED, WEXITSTATUS

#include <algorithm>  // std::max
#include <cstdio>
#include <cstdlib>     // std::system, std::abs, mkdtemp
#include <filesystem>
#include <set>
#include <string>

#include "feature_picture.h"

namespace fs = std::filesystem;

namespace {

// How far two pictures are apart: the largest difference of any channel, alpha included, and the
// share of pixels with some channel off by more than 2 (rounding and filtering differ by 1 or 2).
struct Difference {
    int largest = 0;
    double shareOff = 0;
};

const int CLOSE_ENOUGH = 2;

Difference differenceOf(const Picture& a, const Picture& b) {
    Difference d;
    size_t pixels = a.rgba.size() / 4, off = 0;
    for (size_t p = 0; p < pixels; p++) {
        int worst = 0;
        for (int c = 0; c < 4; c++) worst = std::max(worst, std::abs(a.rgba[p * 4 + c] - b.rgba[p * 4 + c]));
        d.largest = std::max(d.largest, worst);
        if (worst > CLOSE_ENOUGH) off++;
    }
    d.shareOff = pixels ? (double)off / (double)pixels : 0;
    return d;
}

struct SceneBound {
    const char* name;
    int largest;      // at most this difference of a channel
    double shareOff;  // at most this share of pixels off by more than 2
};

// Per scene, from measurement: where the layer does what GL does, the two differ by at most 1 in
// any channel (2 for the font and for alpha blending, from rounding in the filter and the blend),
// and no pixel by more than 2. The bounds leave one level more on a few pixels. The glow's levels
// filter clamped textures by hand (GL_CLAMP's border), a rounding apart from GL's filter at each
// of six taps: measured 4 on 1.5 % of pixels for the levels, 8 on 20 % once they are summed.
const SceneBound sceneBounds[] = {
    {"texture_modulate", 3, 0.002},
    {"pair_none", 3, 0.002},
    {"pair_add", 3, 0.002},
    {"pair_multiply", 3, 0.002},
    {"pair_addsigned", 3, 0.002},
    {"pair_alpha", 3, 0.002},
    {"stack_all_units", 3, 0.002},
    {"stack_gap_first", 3, 0.002},
    {"stack_gap_middle", 3, 0.002},
    {"combine_split_alpha", 3, 0.002},
    {"sprite_blend", 3, 0.002},
    {"texgen_spheremap", 3, 0.002},
    {"texgen_envmap", 3, 0.002},
    {"texgen_objectlinear", 3, 0.002},
    {"texgen_eyelinear", 3, 0.002},
    {"fog_linear", 3, 0.002},
    {"alpha_test_greater_0", 3, 0.002},
    {"alpha_test_greater_0625", 3, 0.002},
    {"flat_shading", 3, 0.002},
    {"clamp_beyond_edges", 3, 0.002},
    {"mipmap_nearest_level", 3, 0.002},
    {"mipmap_trilinear", 3, 0.002},
    {"blend_add", 3, 0.002},
    {"blend_darken", 3, 0.002},
    {"blend_invert", 3, 0.002},
    {"blend_multiply", 3, 0.002},
    {"blend_alpha", 4, 0.005},
    {"blend_invdstalpha", 3, 0.002},
    {"blend_dstalpha", 3, 0.002},
    {"blend_screen", 3, 0.002},
    {"list_tube", 3, 0.002},
    {"list_coloured", 3, 0.002},
    {"list_pair", 3, 0.002},
    {"array_quads", 3, 0.002},
    {"push_pop_state", 3, 0.002},
    {"camera_perspective", 3, 0.002},
    {"camera_ortho_depth", 3, 0.002},
    {"texture_matrix_unit0", 3, 0.002},
    {"texture_matrix_unit1", 3, 0.002},
    {"copy_to_texture", 3, 0.002},
    {"bloom_levels", 6, 0.03},
    {"bloom_composite", 12, 0.25},
    {"font_text", 4, 0.005},
    {"font_screen_image", 3, 0.002},
};

std::string makeTempFolder(const char* stem) {
    std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    return mkdtemp(&pattern[0]) ? pattern : std::string();
}

// Runs PROGRAM FOLDER and gives its exit status; the program prints its own complaints.
int runFeatures(const std::string& program, const std::string& folder) {
    std::string command = "'" + program + "' '" + folder + "'";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::set<std::string> scenesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".pam") names.insert(entry.path().stem().string());
    return names;
}

// ---- the measure itself, on pictures made here

Picture flatPicture(int width, int height, unsigned char value) {
    Picture p;
    p.width = width;
    p.height = height;
    p.rgba.assign((size_t)width * height * 4, value);
    return p;
}

struct DifferenceCase {
    const char* what;
    int pixel, channel, change;  // the change made to one channel of one pixel of the copy
    int largest;
    double shareOff;
};

const DifferenceCase differenceCases[] = {
    {"the same picture", 0, 0, 0, 0, 0},
    {"off by 2: rounding, not counted", 5, 1, 2, 2, 0},
    {"off by 3 in red: counted", 5, 0, 3, 3, 0.0625},
    {"off in alpha alone: counted", 15, 3, -40, 40, 0.0625},
    {"a whole channel swing", 9, 2, 200, 200, 0.0625},
};

TEST(PictureDifference, LargestChannelAndShareOfPixelsOffByMoreThanTwo) {
    for (const DifferenceCase& c : differenceCases) {
        Picture a = flatPicture(4, 4, 50), b = a;
        b.rgba[c.pixel * 4 + c.channel] = (unsigned char)(50 + c.change);
        Difference d = differenceOf(a, b);
        EXPECT_EQ(d.largest, c.largest) << c.what;
        EXPECT_DOUBLE_EQ(d.shareOff, c.shareOff) << c.what;
    }
}

TEST(PictureDifference, PicturesSurviveTheFileRoundTrip) {
    Picture a = flatPicture(3, 2, 0);
    for (size_t i = 0; i < a.rgba.size(); i++) a.rgba[i] = (unsigned char)(i * 11);
    std::string folder = makeTempFolder("tvl02-pam");
    ASSERT_FALSE(folder.empty());
    std::string path = folder + "/a.pam";
    ASSERT_TRUE(writePam(path, a));
    Picture b;
    ASSERT_TRUE(readPam(path, &b));
    EXPECT_EQ(b.width, 3);
    EXPECT_EQ(b.height, 2);
    EXPECT_EQ(b.rgba, a.rgba);
    EXPECT_FALSE(readPam(folder + "/missing.pam", &b));
    fs::remove_all(folder);
}

// ---- the two programs' pictures, scene by scene

// One scene's two pictures against its bounds; both numbers printed whatever the outcome.
void compareScene(const SceneBound& bound, const std::string& legacyFolder, const std::string& layerFolder) {
    Picture legacy, layer;
    bool haveLegacy = readPam(legacyFolder + "/" + bound.name + ".pam", &legacy);
    bool haveLayer = readPam(layerFolder + "/" + bound.name + ".pam", &layer);
    EXPECT_TRUE(haveLegacy) << bound.name << ": no picture from desktop GL";
    EXPECT_TRUE(haveLayer) << bound.name << ": no picture from the layer";
    if (!haveLegacy || !haveLayer) return;
    ASSERT_TRUE(legacy.width == layer.width && legacy.height == layer.height) << bound.name << ": sizes differ";
    Difference d = differenceOf(legacy, layer);
    printf("%-26s largest %3d  off %6.2f%%  (bounds %d, %.2f%%)\n", bound.name, d.largest, 100 * d.shareOff,
           bound.largest, 100 * bound.shareOff);
    EXPECT_LE(d.largest, bound.largest) << bound.name << ": largest channel difference";
    EXPECT_LE(d.shareOff, bound.shareOff) << bound.name << ": share of pixels off by more than 2";
}

TEST(GlLayerFeatures, EverySceneDrawsAsDesktopGlDoes) {
    std::string legacyFolder = makeTempFolder("tvl02-features-gl");
    std::string layerFolder = makeTempFolder("tvl02-features-es3");
    ASSERT_FALSE(legacyFolder.empty() || layerFolder.empty());
    ASSERT_EQ(runFeatures(TVL02_LEGACY_FEATURES, legacyFolder), 0)
        << TVL02_LEGACY_FEATURES << " (build the default build's tests, or set TVL02_LEGACY_BUILD_DIR)";
    ASSERT_EQ(runFeatures(TVL02_LAYER_FEATURES, layerFolder), 0) << TVL02_LAYER_FEATURES;

    std::set<std::string> bounded;
    for (const SceneBound& bound : sceneBounds) {
        compareScene(bound, legacyFolder, layerFolder);
        bounded.insert(bound.name);
    }
    for (const std::string& folder : {legacyFolder, layerFolder})
        for (const std::string& name : scenesIn(folder))
            EXPECT_TRUE(bounded.count(name)) << name << " has no bounds in the table";

    if (HasFailure()) {
        printf("pictures kept: %s (desktop GL), %s (layer)\n", legacyFolder.c_str(), layerFolder.c_str());
        return;
    }
    fs::remove_all(legacyFolder);
    fs::remove_all(layerFolder);
}

}  // namespace
