// The show's own mipmap builder: each level is the one before it filtered by a 16-tap windowed
// sinc on squared (roughly linear-light) colour, halving one axis at a time. All working memory
// comes from the scratch arena.
#include <GL/gl.h>

#include <cmath>  // sin, cos, sqrt, fabs

#include "render/render_textures.h"
#include "assets/scratch.h"  // tempAlloc, tempFree

static const int mipTaps = 16;
static const int mipHalfTaps = 8;

// Taps at half-texel offsets -7.5 .. 7.5: a sinc windowed by cos squared, normalised to sum 1.
static void computeMipWeights(float weights[mipTaps]) {
    float sum = 0;
    for (int i = 0; i < mipTaps; i++) {
        float x = (float)((i - 7.5) * 1.4279921054840088);  // rounded to float before the sinc
        float ax = std::fabs(x);
        float s = ax < 0.0001f ? 1.0f : (float)(std::sin(ax) / ax);
        double q = std::cos((i - 7.5) * 0.19634891584936207);
        weights[i] = (float)(q * q * s);
        sum += weights[i];
    }
    float scale = 1.0f / sum;
    for (int i = 0; i < mipTaps; i++) weights[i] *= scale;
}

// Channel k of every texel as float; colour is squared so the filter averages light, not bytes.
static void unpackChannel(const unsigned char* pixels, int count, int k, float* plane) {
    const float toUnit = 1.0f / 255.0f;
    for (int t = 0; t < count; t++) {
        float v = pixels[t * 4 + k] * toUnit;
        plane[t] = k < 3 ? v * v : v;
    }
}

// One output sample: the taps summed in tap order, samples outside 0..length-1 counting as 0
// (no renormalisation, so borders darken). Summing taps 0..15 in order gives the same float
// result as scattering every source sample into a zeroed work line tap by tap.
static float filterAt(const float* line, int stride, int length, int centre, const float* weights) {
    int first = centre - (length - 1) > 0 ? centre - (length - 1) : 0;  // taps whose sample exists
    int last = centre < mipTaps - 1 ? centre : mipTaps - 1;
    float acc = 0;
    for (int l = first; l <= last; l++) acc += weights[l] * line[(size_t)(centre - l) * stride];
    return acc;
}

// Halves the height: new row y is work row 8 + 2y.
static void filterRows(const float* plane, int width, int height, float* out, const float* weights) {
    int newHeight = height / 2;
    for (int y = 0; y < newHeight; y++)
        for (int e = 0; e < width; e++)
            out[(size_t)y * width + e] = filterAt(plane + e, width, height, mipHalfTaps + 2 * y, weights);
}

// Halves the width: new column x is work column 8 + 2x.
static void filterColumns(const float* plane, int width, int height, float* out, const float* weights) {
    int newWidth = width / 2;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < newWidth; x++)
            out[(size_t)y * newWidth + x] =
                filterAt(plane + (size_t)y * width, 1, width, mipHalfTaps + 2 * x, weights);
}

// Back to bytes, packed at the new size: square root for colour, 255.9 so 1.0 maps to 255.
static void packChannel(const float* plane, int count, int k, unsigned char* pixels) {
    for (int t = 0; t < count; t++) {
        float v = plane[t];
        int byte = 0;
        if (v > 0) byte = (int)((k < 3 ? std::sqrt((double)v) : (double)v) * 255.9);
        pixels[t * 4 + k] = (unsigned char)(byte > 255 ? 255 : byte);
    }
}

// Filters pixels (width x height) down to the next level in place; returns its size.
static void buildNextLevel(unsigned char* pixels, int* width, int* height, float* plane, float* work,
                           const float* weights) {
    int w = *width, h = *height;
    int newWidth = w >= 2 ? w / 2 : 1;
    int newHeight = h >= 2 ? h / 2 : 1;
    for (int k = 0; k < 4; k++) {
        unpackChannel(pixels, w * h, k, plane);
        const float* current = plane;
        if (h >= 2) {
            filterRows(current, w, h, work, weights);
            current = work;
        }
        if (w >= 2) {
            float* out = current == plane ? work : plane;
            filterColumns(current, w, newHeight, out, weights);
            current = out;
        }
        packChannel(current, newWidth * newHeight, k, pixels);
    }
    *width = newWidth;
    *height = newHeight;
}

void uploadMipmapChain(int width, int height, unsigned char* pixels) {
    float weights[mipTaps];
    computeMipWeights(weights);
    void* mark = tempAlloc(0);
    float* plane = (float*)tempAlloc((size_t)width * height * sizeof(float));
    float* work = (float*)tempAlloc((size_t)(width * 4 + 64) * (height + 16));

    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // A 1 x 1 texture is already complete: no further level is built.
    for (int level = 1; width > 1 || height > 1; level++) {
        buildNextLevel(pixels, &width, &height, plane, work, weights);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    tempFree(mark);
}
