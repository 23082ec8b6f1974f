/*
 * Produces repeatable pseudo-random floats in two ways: a generator that advances a state owned by
 * the caller, and stateless hashes of lattice coordinates. Value noise blends the hashes at the
 * corners of the cell around a point, and the fbm functions sum octaves of that noise. Generator
 * results depend on the order of calls; hash and noise results depend on their arguments alone.
 */
#include "noise.h"

#include <cmath>  // floor

Rng seededRng(uint32_t seed) { return Rng{seed * 2654435761u + 12345u}; }

// xorshift32: small, fast and fully determined by the seed.
uint32_t nextU32(Rng& rng) {
    // Shifts and xors turn zero into zero, so a zero state would stay stuck without this
    // substitute.
    uint32_t x = rng.state ? rng.state : 0x9e3779b9u;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rng.state = x;
    return x;
}

// The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never rounds
// up to 1.
float nextFloat(Rng& rng) { return (nextU32(rng) >> 8) * (1.0f / 16777216.0f); }

float nextRange(Rng& rng, float lo, float hi) { return lo + (hi - lo) * nextFloat(rng); }

// n must be positive: zero would divide by zero.
int nextInt(Rng& rng, int n) { return int(nextU32(rng) % uint32_t(n)); }

static uint32_t mixBits(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

float hash2(int x, int y, uint32_t seed) {
    uint32_t h = mixBits(uint32_t(x) * 0x8da6b343u ^ mixBits(uint32_t(y) * 0xd8163841u ^ seed));
    return (h >> 8) * (1.0f / 16777216.0f);
}

float hash3(int x, int y, int z, uint32_t seed) {
    // Folding z into the seed gives each z layer its own 2D hash.
    uint32_t h = mixBits(uint32_t(z) * 0xcb1ab31fu ^ seed);
    return hash2(x, y, h);
}

static float fade(float t) { return t * t * (3 - 2 * t); }

static int wrap(int v, int period) {
    // The remainder takes the sign of v: with period 8, -1 gives -1 and is lifted to 7.
    int m = v % period;
    return m < 0 ? m + period : m;
}

float valueNoise2(float x, float y, int periodX, int periodY, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = int(fx), iy = int(fy);
    // The fade curve is flat at 0 and 1, so slopes match across cell borders and no creases show.
    float tx = fade(x - fx), ty = fade(y - fy);
    // Wrapping the right corner too closes the seam: with period 8, x = 7.5 blends columns 7 and
    // 0.
    int x0 = wrap(ix, periodX), x1 = wrap(ix + 1, periodX);
    int y0 = wrap(iy, periodY), y1 = wrap(iy + 1, periodY);
    float a = hash2(x0, y0, seed), b = hash2(x1, y0, seed);
    float c = hash2(x0, y1, seed), d = hash2(x1, y1, seed);
    float top = a + (b - a) * tx;
    float bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float valueNoise3(float x, float y, float z, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    int ix = int(fx), iy = int(fy), iz = int(fz);
    float tx = fade(x - fx), ty = fade(y - fy), tz = fade(z - fz);
    float layer[2];
    for (int k = 0; k < 2; k++) {
        float a = hash3(ix, iy, iz + k, seed), b = hash3(ix + 1, iy, iz + k, seed);
        float c = hash3(ix, iy + 1, iz + k, seed), d = hash3(ix + 1, iy + 1, iz + k, seed);
        float top = a + (b - a) * tx;
        float bottom = c + (d - c) * tx;
        layer[k] = top + (bottom - top) * ty;
    }
    return layer[0] + (layer[1] - layer[0]) * tz;
}

float fbm2(float x, float y, int periodX, int periodY, int octaves, float gain, uint32_t seed) {
    float sum = 0, amplitude = 1, total = 0;
    for (int o = 0; o < octaves; o++) {
        sum += amplitude * valueNoise2(x, y, periodX, periodY, seed + o * 7919u);
        total += amplitude;
        amplitude *= gain;
        x *= 2;
        y *= 2;
        // Periods double along with the coordinates, so every octave still repeats over the
        // caller's original distance.
        periodX *= 2;
        periodY *= 2;
    }
    return sum / total;
}

float fbm3(float x, float y, float z, int octaves, float gain, uint32_t seed) {
    float sum = 0, amplitude = 1, total = 0;
    for (int o = 0; o < octaves; o++) {
        sum += amplitude * valueNoise3(x, y, z, seed + o * 7919u);
        total += amplitude;
        amplitude *= gain;
        // There is no period to preserve here, so the factor need not be whole; at exactly 2, each
        // octave's lattice planes would all coincide with planes of the next.
        x *= 2.03f;
        y *= 2.03f;
        z *= 2.03f;
    }
    return sum / total;
}
