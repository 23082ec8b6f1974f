// The working records of the image generator: float pictures to draw into, byte images to encode.
#pragma once
#include <string>
#include <vector>

struct Colour {
    float r, g, b;
};

// RGB in 0..1 (values above 1 are clipped when encoded), top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<float> rgb;
};

// 8-bit RGB, 3 bytes per pixel, top row first, rows packed.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bytes;
};

// One finished data file: its name without "data/" and ".jpg", its pixels and how to encode them.
struct GeneratedImage {
    std::string name;
    RgbImage image;
    int quality;
    bool fullChroma;  // 4:4:4 for sharp colour detail, else 4:2:0
};

Picture newPicture(int width, int height, Colour fill);
Colour pixelAt(const Picture& p, int x, int y);
void setPixel(Picture& p, int x, int y, Colour c);
void addPixel(Picture& p, int x, int y, Colour c);
RgbImage toRgbImage(const Picture& p);
Picture fromRgbImage(const RgbImage& image);
// Mean of the three channels over the whole image, in 0..255.
double meanValue(const RgbImage& image);
// A greyscale mask as a 3-component image (the show reads alpha from the red channel).
RgbImage maskImage(const std::vector<float>& mask, int width, int height);

Colour mix(Colour a, Colour b, float t);
Colour scaled(Colour c, float k);
Colour added(Colour a, Colour b);
float clamp01(float v);
float smoothStep(float edge0, float edge1, float x);

GeneratedImage finishedImage(const std::string& name, const Picture& p, int quality, bool fullChroma);
GeneratedImage finishedMask(const std::string& name, const std::vector<float>& mask, int width, int height,
                            int quality);

// A soft blur (three box passes of the given radius, edges clamped).
Picture blurred(const Picture& p, int radius);
