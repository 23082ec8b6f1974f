// Image fixtures of the texture tests: JPEG inputs written by the tests themselves with libjpeg's
// compressor, so every image a test loads is made in front of it, and textures read back from GL.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Colour spaces a fixture can be written in: the samples per pixel of the input rows.
enum FixtureColours { FIXTURE_GREY = 1, FIXTURE_RGB = 3, FIXTURE_CMYK = 4 };

// Packed rows from the top down, colours samples per pixel; quality 100 without chroma
// subsampling, so smooth images decode within a few steps of what was written. Progressive
// writes the same picture in several scans.
std::string encodeJpeg(int width, int height, FixtureColours colours, const std::vector<unsigned char>& samples,
                       bool progressive = false);

// One scan of a progressive picture, of component 0: coefficients ss..se, approximation bits ah, al.
struct FixtureScan {
    int ss, se, ah, al;
};
// A greyscale picture written in exactly these scans.
std::string encodeGreyJpegInScans(int width, int height, const std::vector<unsigned char>& samples,
                                  const std::vector<FixtureScan>& scans);
void writeJpeg(const std::string& path, int width, int height, FixtureColours colours,
               const std::vector<unsigned char>& samples);

// Samples for width x height pixels from a function of (x, y, channel).
std::vector<unsigned char> makeSamples(int width, int height, int channels,
                                       const std::function<int(int x, int y, int c)>& sample);

// An RGB image that tells rows, columns and channels apart, smooth enough to survive JPEG.
void writeGradientJpeg(const std::string& path, int width, int height);

// One mipmap level of a GL texture as RGBA bytes, row 0 first; width 0 when the level is absent.
struct TextureLevel {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> texels;
    const unsigned char* at(int x, int y) const { return &texels[((size_t)y * width + x) * 4]; }
};

TextureLevel readTextureLevel(unsigned int name, int level);  // binds name on the active unit
int textureLevelCount(unsigned int name);                     // levels present from level 0 on
