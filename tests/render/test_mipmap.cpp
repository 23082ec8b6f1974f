#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render/render_textures.h"
#include "assets/scratch.h"  // tempTop
#include "support/gl_test.h"
#include "support/jpeg_fixture.h"  // readTextureLevel, textureLevelCount

// The builder works on the bound texture; each test builds one from its own pixels.
class MipmapTest : public ::testing::Test {
protected:
    void SetUp() override { requireGlContext(); }

    unsigned build(int width, int height, std::vector<unsigned char> pixels) {
        unsigned name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        size_t top = tempTop();
        uploadMipmapChain(width, height, pixels.data());
        EXPECT_EQ(tempTop(), top) << "the scratch is released";
        return name;
    }
};

static std::vector<unsigned char> uniform(int width, int height, unsigned char colour, unsigned char alpha) {
    std::vector<unsigned char> pixels((size_t)width * height * 4, colour);
    for (size_t t = 3; t < pixels.size(); t += 4) pixels[t] = alpha;
    return pixels;
}

// Values worked by hand from the 16 normalised taps (centre pair 0.41273 each, then 0.16341,
// -0.04112, -0.05212, 0.00405, 0.01286, 0.00059, -0.00039). The first texel of a new level sits
// on source texels 0 and 1 and loses taps 9..15 off the edge, which keep 0.9127 of the weight;
// the second loses only the small outer ones and keeps 1.0350 (the negative lobe is gone).
// Colour 128 is (128/255)^2 = 0.2520 in linear light: a sum s of the weights gives
// trunc(sqrt(s x s' x 0.2520) x 255.9) over the two axes; alpha 128 is not squared.
TEST_F(MipmapTest, UniformGreyKeepsItsBrightnessInsideAndDarkensAtTheBorder) {
    unsigned name = build(32, 32, uniform(32, 32, 128, 128));
    ASSERT_EQ(textureLevelCount(name), 6);
    TextureLevel level = readTextureLevel(name, 1);
    ASSERT_EQ(level.width, 16);
    ASSERT_EQ(level.height, 16);
    struct Texel {
        int x, y;
        int colour, alpha;
    };
    const Texel expected[] = {
        {8, 8, 128, 128},   // every tap inside: sqrt(0.2520) x 255.9 = 128.45
        {0, 0, 117, 107},   // a corner: 0.9127 on both axes
        {8, 0, 122, 117},   // the bottom edge: 0.9127 on one axis
        {0, 8, 122, 117},   // the left edge
        {15, 15, 117, 107}, // the opposite corner
        {8, 1, 130, 132},   // one in from the edge: 1.0350
    };
    for (const Texel& t : expected) {
        const unsigned char* texel = level.at(t.x, t.y);
        for (int c = 0; c < 3; c++) EXPECT_NEAR(texel[c], t.colour, 1) << t.x << ", " << t.y << " channel " << c;
        EXPECT_NEAR(texel[3], t.alpha, 1) << t.x << ", " << t.y;
    }
    EXPECT_NEAR(readTextureLevel(name, 2).at(4, 4)[0], 128, 1);
}

// 2 x 2 to 1 x 1: only the centre pair of taps lands on the image, 0.8255 per axis.
TEST_F(MipmapTest, TwoByTwoKeepsTheCentreTapsOnly) {
    unsigned name = build(2, 2, uniform(2, 2, 128, 128));
    ASSERT_EQ(textureLevelCount(name), 2);
    TextureLevel last = readTextureLevel(name, 1);
    EXPECT_NEAR(last.texels[0], 106, 1);  // sqrt(0.8255^2 x 0.2520) x 255.9 = 106.03
    EXPECT_NEAR(last.texels[3], 87, 1);   // 0.8255^2 x 0.50196 x 255.9 = 87.5
}

// 4 x 1: the rows are never filtered, so a level keeps the full horizontal sum (0.9477 for both
// texels of 2 x 1: taps 5 to 10), and the height stays 1.
TEST_F(MipmapTest, OneRowIsFilteredAlongItOnly) {
    struct Case {
        int width, height;
    };
    for (Case c : {Case{4, 1}, Case{1, 4}}) {
        unsigned name = build(c.width, c.height, uniform(c.width, c.height, 128, 128));
        ASSERT_EQ(textureLevelCount(name), 3);
        TextureLevel half = readTextureLevel(name, 1);
        ASSERT_EQ(half.width, c.width / 2 > 0 ? c.width / 2 : 1);
        ASSERT_EQ(half.height, c.height / 2 > 0 ? c.height / 2 : 1);
        for (int t = 0; t < 2; t++) {
            EXPECT_NEAR(half.texels[t * 4], 125, 1);      // sqrt(0.9477) x 128.45 = 125.05
            EXPECT_NEAR(half.texels[t * 4 + 3], 121, 1);  // 0.9477 x 128.45 = 121.7
        }
        TextureLevel last = readTextureLevel(name, 2);
        ASSERT_EQ(last.width, 1);
        ASSERT_EQ(last.height, 1);
        EXPECT_NEAR(last.texels[0], 113, 1);  // sqrt(0.8255 x (125/255)^2) x 255.9 = 113.97
        EXPECT_NEAR(last.texels[3], 100, 1);  // 0.8255 x 121/255 x 255.9 = 100.2
    }
}

TEST_F(MipmapTest, ChainGoesDownToOneTexel) {
    struct Case {
        int width, height, levels;
    };
    const Case cases[] = {{8, 2, 4}, {1, 1, 1}, {64, 16, 7}, {2, 8, 4}};
    for (const Case& c : cases) {
        unsigned name = build(c.width, c.height, uniform(c.width, c.height, 50, 50));
        ASSERT_EQ(textureLevelCount(name), c.levels) << c.width << " x " << c.height;
        for (int l = 0; l < c.levels; l++) {
            TextureLevel level = readTextureLevel(name, l);
            EXPECT_EQ(level.width, std::max(1, c.width >> l));
            EXPECT_EQ(level.height, std::max(1, c.height >> l));
        }
    }
}

// An independent model of the builder, in double precision and literally as the algorithm reads:
// a zeroed work area that every source sample is scattered into tap by tap.
struct Plane {
    int width, height;
    std::vector<double> v;
};

static std::vector<double> modelWeights() {
    std::vector<double> weights(16);
    double sum = 0;
    for (int i = 0; i < 16; i++) {
        double x = std::fabs((i - 7.5) * 1.4279921054840088);
        double q = std::cos((i - 7.5) * 0.19634891584936207);
        weights[i] = q * q * std::sin(x) / x;
        sum += weights[i];
    }
    for (double& w : weights) w /= sum;
    return weights;
}

static Plane modelVertical(const Plane& p, const std::vector<double>& w) {
    std::vector<double> work((size_t)(p.height + 16) * p.width, 0.0);
    for (int l = 0; l < 16; l++)
        for (int m = 0; m < p.height; m++)
            for (int e = 0; e < p.width; e++) work[(size_t)(l + m) * p.width + e] += w[l] * p.v[(size_t)m * p.width + e];
    Plane out{p.width, p.height / 2, {}};
    for (int y = 0; y < out.height; y++)
        for (int e = 0; e < p.width; e++) out.v.push_back(work[(size_t)(8 + 2 * y) * p.width + e]);
    return out;
}

static Plane modelHorizontal(const Plane& p, const std::vector<double>& w) {
    Plane out{p.width / 2, p.height, {}};
    for (int y = 0; y < p.height; y++) {
        std::vector<double> work(p.width + 16, 0.0);
        for (int m = 0; m < p.width; m++)
            for (int e = 0; e < 16; e++) work[m + e] += w[e] * p.v[(size_t)y * p.width + m];
        for (int x = 0; x < out.width; x++) out.v.push_back(work[8 + 2 * x]);
    }
    return out;
}

static std::vector<unsigned char> modelLevel(const std::vector<unsigned char>& pixels, int width, int height,
                                             int* newWidth, int* newHeight) {
    std::vector<double> w = modelWeights();
    *newWidth = width >= 2 ? width / 2 : 1;
    *newHeight = height >= 2 ? height / 2 : 1;
    std::vector<unsigned char> out((size_t)*newWidth * *newHeight * 4);
    for (int k = 0; k < 4; k++) {
        Plane p{width, height, {}};
        for (int t = 0; t < width * height; t++) {
            double v = pixels[t * 4 + k] / 255.0;
            p.v.push_back(k < 3 ? v * v : v);
        }
        if (height >= 2) p = modelVertical(p, w);
        if (width >= 2) p = modelHorizontal(p, w);
        for (size_t t = 0; t < p.v.size(); t++) {
            double v = p.v[t] > 0 ? (k < 3 ? std::sqrt(p.v[t]) : p.v[t]) * 255.9 : 0;
            out[t * 4 + k] = (unsigned char)std::min(255, (int)v);
        }
    }
    return out;
}

TEST_F(MipmapTest, LevelsMatchAModelOfTheFilter) {
    const int width = 32, height = 16;
    std::vector<unsigned char> pixels((size_t)width * height * 4);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            unsigned char* p = &pixels[((size_t)y * width + x) * 4];
            p[0] = (unsigned char)(x * 8);                       // a ramp across
            p[1] = (unsigned char)(y < 8 ? 0 : 255);              // a hard edge: ringing below 0
            p[2] = (unsigned char)((x / 4 + y / 4) % 2 ? 230 : 20);  // a checker of 4 x 4 squares
            p[3] = (unsigned char)(255 - y * 12);
        }
    unsigned name = build(width, height, pixels);
    int w = width, h = height;
    for (int l = 1; w > 1 || h > 1; l++) {
        // Each level from the builder's own level before it, so a rounding step does not carry.
        std::vector<unsigned char> model = modelLevel(readTextureLevel(name, l - 1).texels, w, h, &w, &h);
        TextureLevel level = readTextureLevel(name, l);
        ASSERT_EQ(level.width, w);
        ASSERT_EQ(level.height, h);
        for (size_t i = 0; i < model.size(); i++)
            ASSERT_NEAR(level.texels[i], model[i], 1) << "level " << l << " texel " << i / 4 << " channel " << i % 4;
    }
}
