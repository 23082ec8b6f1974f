// The shared generator's recurrence (seed x 69069 + 1), written apart from the show's code and
// stepped on a copy of its seed: what the next draws will be.
#pragma once
#include <cstdint>

inline uint32_t nextSeed(uint32_t seed) { return seed * 69069u + 1u; }
inline float floatOfSeed(uint32_t seed) { return (float)(seed * 2.3293911438173694e-10); }  // frand's face
inline int intOfSeed(uint32_t seed) { return (int)(seed >> 17); }                           // irand's face

struct ReplayGenerator {
    uint32_t seed;
    uint64_t taken = 0;  // draws replayed
    float frand() {
        seed = nextSeed(seed);
        taken++;
        return floatOfSeed(seed);
    }
    int irand() {
        seed = nextSeed(seed);
        taken++;
        return intOfSeed(seed);
    }
};
