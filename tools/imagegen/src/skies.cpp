// Domes seen from inside, as UV-sphere images: sky, the dusk over the growing city; space, the
// star field of the first scene's dome, signed-added to the spectrum strip and so centred on mid
// grey; space2, the star field with nebulae that surrounds the orbiting city (on black).
#include <cmath>  // exp, fabs, pow

#include "directions.h"
#include "generators.h"
#include "noise.h"
#include "signed_images.h"

namespace {
float positive(float v) { return v > 0 ? v : 0; }

// Dusk: indigo zenith, a band of rose and orange at the horizon, strongest towards the sunset,
// dark violet below. The show draws the dome at half brightness and the bloom squares it, so the
// colours stay dark and saturated: only the horizon band comes near a glow.
Colour duskSky(Dir d) {
    float y = d.y;
    float sun = std::exp(-((d.x - 0.9f) * (d.x - 0.9f) + d.z * d.z) * 1.6f);  // the sunset side
    Colour zenith = {0.02f, 0.02f, 0.1f}, high = {0.07f, 0.06f, 0.25f}, rose = {0.36f, 0.12f, 0.26f};
    Colour horizon = {0.62f, 0.26f, 0.08f}, below = {0.05f, 0.02f, 0.05f};
    Colour c;
    if (y > 0.45f) c = mix(high, zenith, (y - 0.45f) / 0.55f);
    else if (y > 0.12f) c = mix(rose, high, (y - 0.12f) / 0.33f);
    else if (y > 0) c = mix(horizon, rose, y / 0.12f);
    else c = mix(horizon, below, clamp01(-y / 0.12f));
    float glow = sun * std::exp(-std::fabs(y) * 5);
    c = added(c, scaled(Colour{0.25f, 0.12f, 0.03f}, glow));
    float streak = fbm3(d.x * 3, d.y * 24, d.z * 3, 3, 0.5f, 201);  // thin cloud bands
    float band = std::exp(-std::fabs(y - 0.08f) * 14);
    return scaled(c, 1 - 0.25f * band * positive(streak - 0.45f) * 2);
}

// Nebula clouds: two colours of folded noise.
Colour nebula(Dir d, uint32_t seed, Colour a, Colour b) {
    float n1 = fbm3(d.x * 2.2f + 5, d.y * 2.2f, d.z * 2.2f, 6, 0.55f, seed);
    float n2 = fbm3(d.x * 3.1f, d.y * 3.1f + 7, d.z * 3.1f, 5, 0.6f, seed + 50);
    float c1 = std::pow(positive(n1 - 0.42f) * 3.5f, 1.6f);
    float c2 = std::pow(positive(n2 - 0.47f) * 4.0f, 1.8f);
    return added(scaled(a, c1), scaled(b, c2));
}

const StarLayer FAINT_STARS = {14000, 0.0032f, 0.9f, 301};
const StarLayer BRIGHT_STARS = {1200, 0.0048f, 2.4f, 311};
const StarLayer GIANT_STARS = {60, 0.012f, 1.6f, 321};  // a few big ones with a glow
// The deep-space dome is seen dimmed (and through the flash spheres): more stars that stay bright.
const StarLayer DEEP_STARS = {3000, 0.005f, 3.0f, 331};

Colour signedSpace(Dir d) {
    Colour c = {0.43f, 0.43f, 0.45f};
    return added(c, nebula(d, 401, {0.1f, 0.14f, 0.3f}, {0.22f, 0.08f, 0.2f}));
}

// Thin bright filaments: the creases of a folded noise.
float filaments(Dir d, uint32_t seed) {
    float n = fbm3(d.x * 4 + 3, d.y * 4, d.z * 4 - 2, 5, 0.5f, seed);
    float ridge = 1 - std::fabs(2 * n - 1);
    return std::pow(ridge, 8.0f);
}

Colour deepSpace(Dir d) {
    Colour c = nebula(d, 501, {0.16f, 0.22f, 0.55f}, {0.45f, 0.12f, 0.4f});
    float veil = fbm3(d.x * 2.2f + 5, d.y * 2.2f, d.z * 2.2f, 3, 0.5f, 501);  // filaments follow the clouds
    c = added(c, scaled(Colour{0.5f, 0.65f, 1.0f}, 0.9f * filaments(d, 521) * smoothStep(0.35f, 0.6f, veil)));
    float dust = fbm3(d.x * 6, d.y * 6, d.z * 6, 4, 0.5f, 511);  // dark lanes through the clouds
    c = scaled(c, 0.8f + 1.2f * dust);
    return added(c, Colour{0.02f, 0.02f, 0.05f});
}

}  // namespace

void drawDuskSky(std::vector<GeneratedImage>& out) {
    out.push_back(finishedImage("sky", renderUvSphere(64, 256, duskSky), 92, false));
}

void drawSignedSpace(std::vector<GeneratedImage>& out) {
    Picture space = renderUvSphere(1024, 512, signedSpace);
    addStars(space, FAINT_STARS);
    addStars(space, BRIGHT_STARS);
    centreOnMidGrey(space);
    out.push_back(finishedImage("space", space, 90, false));
}

void drawDeepSpace(std::vector<GeneratedImage>& out) {
    Picture space = renderUvSphere(1024, 512, deepSpace);
    addStars(space, FAINT_STARS);
    addStars(space, BRIGHT_STARS);
    addStars(space, GIANT_STARS);
    addStars(space, DEEP_STARS);
    out.push_back(finishedImage("space2", space, 90, false));
}
