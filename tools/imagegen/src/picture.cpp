/*
 * Holds the pixel arithmetic between drawing and encoding. Drawing code works on float pictures
 * whose values may leave 0..1; they are clipped and rounded to bytes only on conversion to an
 * RgbImage or a mask. The finished functions bundle those bytes with a name and encoding settings.
 * Blurring stays in floats, alternating horizontal and vertical box passes between two buffers.
 */
#include "picture.h"

#include <cmath>  // lround

Picture newPicture(int width, int height, Colour fill) {
    Picture p;
    p.width = width;
    p.height = height;
    p.rgb.resize(size_t(width) * height * 3);
    for (size_t i = 0; i < p.rgb.size(); i += 3) {
        p.rgb[i] = fill.r;
        p.rgb[i + 1] = fill.g;
        p.rgb[i + 2] = fill.b;
    }
    return p;
}

Colour pixelAt(const Picture& p, int x, int y) {
    // Coordinates are not checked, so callers must stay inside the picture. In a picture 4 wide, x
    // = 1, y = 2 is pixel 9 and starts at float 27.
    const float* v = &p.rgb[(size_t(y) * p.width + x) * 3];
    return {v[0], v[1], v[2]};
}

void setPixel(Picture& p, int x, int y, Colour c) {
    float* v = &p.rgb[(size_t(y) * p.width + x) * 3];
    v[0] = c.r;
    v[1] = c.g;
    v[2] = c.b;
}

// Sums are not clamped, so overlapping light can build up past 1 and is clipped only by toByte.
void addPixel(Picture& p, int x, int y, Colour c) {
    float* v = &p.rgb[(size_t(y) * p.width + x) * 3];
    v[0] += c.r;
    v[1] += c.g;
    v[2] += c.b;
}

static unsigned char toByte(float v) {
    if (!(v > 0)) return 0;  // also catches NaN
    if (v >= 1) return 255;
    // Rounds to nearest instead of truncating: 0.5 becomes 127.5 and then 128.
    return (unsigned char)std::lround(v * 255.0f);
}

RgbImage toRgbImage(const Picture& p) {
    RgbImage image;
    image.width = p.width;
    image.height = p.height;
    image.bytes.resize(p.rgb.size());
    for (size_t i = 0; i < p.rgb.size(); i++) image.bytes[i] = toByte(p.rgb[i]);
    return image;
}

Picture fromRgbImage(const RgbImage& image) {
    Picture p = newPicture(image.width, image.height, {0, 0, 0});
    // Dividing by 255 mirrors toByte, so converting back restores the same bytes.
    for (size_t i = 0; i < image.bytes.size(); i++) p.rgb[i] = image.bytes[i] / 255.0f;
    return p;
}

double meanValue(const RgbImage& image) {
    double sum = 0;
    for (unsigned char b : image.bytes) sum += b;
    return image.bytes.empty() ? 0 : sum / image.bytes.size();
}

RgbImage maskImage(const std::vector<float>& mask, int width, int height) {
    RgbImage image;
    image.width = width;
    image.height = height;
    image.bytes.resize(size_t(width) * height * 3);
    // The loop follows the mask's length, so mask must not hold more than width * height values;
    // pixels beyond a shorter one stay black.
    for (size_t i = 0; i < mask.size(); i++) {
        unsigned char b = toByte(mask[i]);
        image.bytes[i * 3] = image.bytes[i * 3 + 1] = image.bytes[i * 3 + 2] = b;
    }
    return image;
}

Colour mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour scaled(Colour c, float k) { return {c.r * k, c.g * k, c.b * k}; }

Colour added(Colour a, Colour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

float smoothStep(float edge0, float edge1, float x) {
    // The edges must differ, or this divides by zero. With edges 0.2 and 0.6, x = 0.3 gives t =
    // 0.25 and a result of 0.15625.
    float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

GeneratedImage finishedImage(const std::string& name, const Picture& p, int quality, bool fullChroma) {
    return GeneratedImage{name, toRgbImage(p), quality, fullChroma};
}

GeneratedImage finishedMask(const std::string& name, const std::vector<float>& mask, int width, int height,
                            int quality) {
    return GeneratedImage{name, maskImage(mask, width, height), quality, true};
}

// Averages 2 * radius + 1 neighbours along one axis, one line and channel at a time. in and out
// must be different buffers, because the sliding sum still reads input pixels whose output has
// already been written.
static void boxPass(const std::vector<float>& in, std::vector<float>& out, int width, int height, int radius,
                    bool horizontal) {
    int n = horizontal ? width : height, lines = horizontal ? height : width;
    float norm = 1.0f / (2 * radius + 1);
    for (int line = 0; line < lines; line++) {
        for (int c = 0; c < 3; c++) {
            auto at = [&](int i) -> float {
                // Positions outside the line repeat its end pixel, so borders do not darken.
                i = i < 0 ? 0 : (i >= n ? n - 1 : i);
                size_t pixel = horizontal ? size_t(line) * width + i : size_t(i) * width + line;
                return in[pixel * 3 + c];
            };
            float sum = 0;
            for (int i = -radius; i <= radius; i++) sum += at(i);
            for (int i = 0; i < n; i++) {
                size_t pixel = horizontal ? size_t(line) * width + i : size_t(i) * width + line;
                out[pixel * 3 + c] = sum * norm;
                // Slides the window by one pixel, so the cost per pixel does not grow with the
                // radius. With radius 1, moving from pixel 0 to 1 adds pixel 2 and drops position
                // -1, which reads as pixel 0.
                sum += at(i + radius + 1) - at(i - radius);
            }
        }
    }
}

Picture blurred(const Picture& p, int radius) {
    // The copies give both buffers the right size. Each round goes from a to b and back, so the
    // result ends in a; repeating the box three times approaches a Gaussian shape.
    Picture a = p, b = p;
    for (int pass = 0; pass < 3; pass++) {
        boxPass(a.rgb, b.rgb, p.width, p.height, radius, true);
        boxPass(b.rgb, a.rgb, p.width, p.height, radius, false);
    }
    return a;
}
