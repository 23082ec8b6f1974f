// Round glow sprites for the street lamps and the window lights: drawn with a screen blend, so
// everything outside the glow is exactly black.
#include <cmath>  // exp, sqrt

#include "generators.h"

namespace {
const int SPRITE_SIZE = 128;

struct GlowStyle {
    Colour core;
    Colour halo;
    float coreRadius;  // in units of the sprite's half size
    float haloRadius;
    float haloGain;
};

// Brightness and colour at distance d (0 centre, 1 the edge's midpoint).
Colour glowAt(const GlowStyle& s, float d) {
    float core = std::exp(-(d / s.coreRadius) * (d / s.coreRadius));
    float halo = s.haloGain * std::exp(-(d / s.haloRadius) * (d / s.haloRadius));
    float fadeOut = 1 - smoothStep(0.62f, 0.96f, d);  // reaches black well inside the quad
    Colour c = added(scaled(s.core, core), scaled(s.halo, halo));
    return scaled(c, fadeOut);
}

Picture drawGlow(const GlowStyle& style) {
    Picture p = newPicture(SPRITE_SIZE, SPRITE_SIZE, {0, 0, 0});
    float half = SPRITE_SIZE * 0.5f;
    for (int y = 0; y < SPRITE_SIZE; y++) {
        for (int x = 0; x < SPRITE_SIZE; x++) {
            float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
            setPixel(p, x, y, glowAt(style, std::sqrt(dx * dx + dy * dy)));
        }
    }
    return p;
}
}  // namespace

void drawLightSprites(std::vector<GeneratedImage>& out) {
    // A hot core wide enough to stay a few pixels across on a distant lamp, in a saturated halo.
    GlowStyle yellow = {{1.0f, 0.95f, 0.8f}, {1.0f, 0.55f, 0.1f}, 0.16f, 0.34f, 0.6f};
    GlowStyle red = {{1.0f, 0.78f, 0.70f}, {0.95f, 0.16f, 0.10f}, 0.10f, 0.36f, 0.8f};
    out.push_back(finishedImage("yellowlight", drawGlow(yellow), 92, false));
    out.push_back(finishedImage("redlight", drawGlow(red), 92, false));
}
