// The two layers laid over the whole picture: gridi, multiplied every frame (a faint scanline and
// grid texture that barely darkens), and vastel, the soft light field added for glows and flashes.
#include <algorithm>  // clamp
#include <cmath>      // exp, sqrt

#include "generators.h"
#include "noise.h"

namespace {
const int GRID_SIZE = 512;
const int GLOW_SIZE = 64;

// Scanlines every 4 texel rows: one dark row, two bright, one between.
float scanline(int y) {
    static const float rows[4] = {1.0f, 0.975f, 0.9f, 0.975f};
    return rows[y & 3];
}

// Thin grid lines every 32 texels, a little darker than the scanlines.
float gridLine(int x, int y) {
    bool onX = (x & 31) == 0, onY = (y & 31) == 0;
    return (onX || onY) ? 0.94f : 1.0f;
}

// A mild vignette so the picture's corners sit slightly deeper.
float vignette(float u, float v) {
    float dx = u - 0.5f, dy = v - 0.5f;
    float r2 = (dx * dx + dy * dy) * 2;  // 1 at the corners
    return 1 - 0.16f * r2 * r2;
}

Picture drawGrid() {
    Picture p = newPicture(GRID_SIZE, GRID_SIZE, {1, 1, 1});
    for (int y = 0; y < GRID_SIZE; y++) {
        for (int x = 0; x < GRID_SIZE; x++) {
            float u = (x + 0.5f) / GRID_SIZE, v = (y + 0.5f) / GRID_SIZE;
            float grain = 0.985f + 0.015f * hash2(x, y, 77);
            float k = scanline(y) * gridLine(x, y) * vignette(u, v) * grain;
            setPixel(p, x, y, {k, k, k * 1.0f});
        }
    }
    return p;
}

Picture drawGlowField() {
    Picture p = newPicture(GLOW_SIZE, GLOW_SIZE, {0, 0, 0});
    // Bright in the middle and fading to black at the rim: the faint glow of the intro and the
    // flashes then light the picture from its centre instead of laying a flat veil over it.
    Colour centre = {1.0f, 0.96f, 0.9f}, rim = {0.26f, 0.29f, 0.5f};
    Colour warm = {0.9f, 0.45f, 0.6f}, cool = {0.3f, 0.75f, 0.85f};
    for (int y = 0; y < GLOW_SIZE; y++) {
        for (int x = 0; x < GLOW_SIZE; x++) {
            float u = (x + 0.5f) / GLOW_SIZE - 0.5f, v = (y + 0.5f) / GLOW_SIZE - 0.5f;
            float r2 = u * u + v * v;
            Colour c = mix(rim, centre, std::exp(-r2 / 0.16f));
            float w = 0.25f * std::exp(-((u + 0.3f) * (u + 0.3f) + (v - 0.28f) * (v - 0.28f)) / 0.05f);
            float k = 0.25f * std::exp(-((u - 0.32f) * (u - 0.32f) + (v + 0.3f) * (v + 0.3f)) / 0.05f);
            c = added(mix(c, warm, w), scaled(cool, k * 0.4f));
            // Down to black before the border, whose texels the clamped quad stretches over the
            // overshoot: the glow then has no visible rim.
            float r = std::sqrt(r2), fade = std::clamp((0.48f - r) / 0.3f, 0.0f, 1.0f);
            setPixel(p, x, y, scaled(c, fade * fade * (3 - 2 * fade)));
        }
    }
    return p;
}
}  // namespace

void drawScreenLayers(std::vector<GeneratedImage>& out) {
    out.push_back(finishedImage("gridi", drawGrid(), 90, true));
    out.push_back(finishedImage("vastel", drawGlowField(), 92, false));
}
