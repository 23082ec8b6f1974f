// House facades: a texture of 64 x 64 windows (16 x 16 in each quarter), 16 texels per window.
// windows_a is the wall with dark glass, windows_c the lit windows added over it (black elsewhere,
// exactly aligned with the glass of windows_a), windows_a2 a variant wall of ribbon windows.

#include "generators.h"
#include "noise.h"

namespace {
const int FACADE_SIZE = 1024;
const int CELL = FACADE_SIZE / 64;

// The glass of a window inside its cell, in texels.
const int GLASS_X0 = 2, GLASS_X1 = 14, GLASS_Y0 = 3, GLASS_Y1 = 14;

bool inGlass(int cx, int cy) { return cx >= GLASS_X0 && cx < GLASS_X1 && cy >= GLASS_Y0 && cy < GLASS_Y1; }

bool onGlassFrame(int cx, int cy) {
    bool inside = cx >= GLASS_X0 - 1 && cx < GLASS_X1 + 1 && cy >= GLASS_Y0 - 1 && cy < GLASS_Y1 + 1;
    return inside && !inGlass(cx, cy);
}

// Per block of 8 x 8 windows (the walls' random offsets are multiples of such blocks): a tint.
// The walls are night walls: dark, so that only their lit windows and outlines feed the glow.
Colour blockTint(int wx, int wy, uint32_t seed) {
    float t = hash2(wx / 8, wy / 8, seed);
    Colour concrete = {0.16f, 0.16f, 0.175f}, sand = {0.18f, 0.16f, 0.135f}, slate = {0.12f, 0.135f, 0.175f};
    if (t < 0.4f) return concrete;
    if (t < 0.7f) return mix(concrete, sand, 0.7f);
    return mix(concrete, slate, 0.8f);
}

Colour wallTexel(int x, int y) {
    int wx = x / CELL, wy = y / CELL, cx = x % CELL, cy = y % CELL;
    Colour base = blockTint(wx, wy, 11);
    // Grime: streaks that run down the wall, and finer speckle.
    float streak = fbm2(x / 32.0f, y / 128.0f, FACADE_SIZE / 32, FACADE_SIZE / 128, 4, 0.55f, 21);
    float speckle = hash2(x, y, 31);
    float k = 0.82f + 0.28f * streak + 0.05f * (speckle - 0.5f);
    if (cy < 2) k *= 0.72f;                  // floor slab shadow
    if (cx < 1 || cx == CELL - 1) k *= 1.08f;  // pilasters
    Colour c = scaled(base, k);
    if (onGlassFrame(cx, cy)) return scaled(c, 1.18f);
    if (!inGlass(cx, cy)) return c;
    // Dark glass with a sky reflection fading downwards, and a per-window variation.
    float r = hash2(wx, wy, 41);
    float fall = 1 - float(cy - GLASS_Y0) / (GLASS_Y1 - GLASS_Y0);
    Colour glass = {0.012f + 0.015f * r, 0.018f + 0.02f * r, 0.032f + 0.03f * r};
    return added(glass, scaled(Colour{0.03f, 0.04f, 0.06f}, fall * fall));
}

struct LitWindow {
    bool lit;
    Colour colour;
    int blinds;    // 0 none, else the period of the blind slats
    int curtain;   // 0 none, 1 left side dark, 2 right side dark
};

LitWindow litWindow(int wx, int wy) {
    float occupancy = 0.08f + 0.4f * hash2(wx / 4, wy / 3, 51);  // lit windows cluster
    LitWindow w = {hash2(wx, wy, 53) < occupancy, {0, 0, 0}, 0, 0};
    if (!w.lit) return w;
    float kind = hash2(wx, wy, 57), level = 0.7f + 0.3f * hash2(wx, wy, 59);
    // Saturated, so that the glow around them keeps their colour instead of going white.
    Colour warm = {1.0f, 0.6f, 0.2f}, cool = {0.4f, 0.68f, 1.0f}, orange = {1.0f, 0.38f, 0.08f};
    Colour screen = {0.25f, 0.45f, 1.0f};
    w.colour = kind < 0.58f ? warm : kind < 0.83f ? cool : kind < 0.95f ? orange : screen;
    w.colour = scaled(w.colour, level);
    float style = hash2(wx, wy, 61);
    w.blinds = style < 0.2f ? 2 : (style < 0.3f ? 3 : 0);
    w.curtain = style > 0.85f ? 1 + int(hash2(wx, wy, 63) * 2) : 0;
    return w;
}

Colour litTexel(int x, int y) {
    int wx = x / CELL, wy = y / CELL, cx = x % CELL, cy = y % CELL;
    if (!inGlass(cx, cy)) return {0, 0, 0};
    LitWindow w = litWindow(wx, wy);
    if (!w.lit) return {0, 0, 0};
    // Ceiling lights: brighter near the top, a warm falloff to the sill.
    float down = float(cy - GLASS_Y0) / (GLASS_Y1 - GLASS_Y0 - 1);
    float k = 1.0f - 0.2f * down;
    if (w.blinds && (cy - GLASS_Y0) % w.blinds == 0) k *= 0.45f;
    int half = (GLASS_X0 + GLASS_X1) / 2;
    if ((w.curtain == 1 && cx < half - 1) || (w.curtain == 2 && cx > half)) k *= 0.3f;
    return scaled(w.colour, k);
}

// Ribbon windows: continuous glass bands per floor, thin bright mullions, dark spandrels.
Colour ribbonTexel(int x, int y) {
    int wx = x / CELL, wy = y / CELL, cx = x % CELL, cy = y % CELL;
    float streak = fbm2(x / 32.0f, y / 256.0f, FACADE_SIZE / 32, FACADE_SIZE / 256, 3, 0.5f, 71);
    Colour spandrel = scaled(Colour{0.36f, 0.4f, 0.46f}, 0.85f + 0.3f * streak);
    if (cy < 5) return (cy == 4) ? scaled(spandrel, 1.35f) : spandrel;
    if (cx == 0) return {0.72f, 0.76f, 0.8f};  // mullion
    float tone = hash2(wx / 3, wy, 73);
    float fall = 1 - float(cy - 5) / (CELL - 5);
    Colour glass = mix(Colour{0.1f, 0.18f, 0.22f}, Colour{0.14f, 0.16f, 0.26f}, tone);
    return added(glass, scaled(Colour{0.2f, 0.26f, 0.3f}, fall * fall * 0.8f));
}

Picture drawFacade(Colour (*texel)(int, int)) {
    Picture p = newPicture(FACADE_SIZE, FACADE_SIZE, {0, 0, 0});
    for (int y = 0; y < FACADE_SIZE; y++)
        for (int x = 0; x < FACADE_SIZE; x++) setPixel(p, x, y, texel(x, y));
    return p;
}
}  // namespace

void drawFacades(std::vector<GeneratedImage>& out) {
    out.push_back(finishedImage("windows_a", drawFacade(wallTexel), 90, false));
    out.push_back(finishedImage("windows_c", drawFacade(litTexel), 90, false));
    out.push_back(finishedImage("windows_a2", drawFacade(ribbonTexel), 90, false));
}
