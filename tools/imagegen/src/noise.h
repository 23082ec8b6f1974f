// Deterministic randomness for the images: a small seeded generator and hashed value noise.
// Nothing here depends on time or on the order in which images are drawn.
#pragma once
#include <cstdint>

struct Rng {
    uint32_t state;
};

Rng seededRng(uint32_t seed);
uint32_t nextU32(Rng& rng);
float nextFloat(Rng& rng);                // 0 <= v < 1
float nextRange(Rng& rng, float lo, float hi);
int nextInt(Rng& rng, int n);             // 0 <= v < n

// A hash of lattice coordinates to 0..1.
float hash2(int x, int y, uint32_t seed);
float hash3(int x, int y, int z, uint32_t seed);

// Smooth value noise in 0..1; the 2D form repeats every periodX cells in x and periodY in y.
float valueNoise2(float x, float y, int periodX, int periodY, uint32_t seed);
float valueNoise3(float x, float y, float z, uint32_t seed);
// Sums of octaves (each twice the frequency and gain times the amplitude), normalised to 0..1.
float fbm2(float x, float y, int periodX, int periodY, int octaves, float gain, uint32_t seed);
float fbm3(float x, float y, float z, int octaves, float gain, uint32_t seed);
