// Camera-facing particle quads and sprite particles, depth keys, an LSD radix sort, and batches
// of at most 1024 particles expanded on the processor into scratch memory.
#pragma once
#include "render/texture.h"  // Texture, SpriteSheet, RenderFlags
#include "geometry/math.h"   // Vec3

struct Camera;

constexpr int SORT_CAPACITY = 262144;
constexpr int PARTICLE_BATCH = 1024;

struct SortPair {
    float key;
    int index;
};
extern SortPair sortPairs[SORT_CAPACITY];

// Particle options of the sprite drawer.
constexpr int PARTICLES_SORT = 0x2;
constexpr int PARTICLES_ROTATE = 0x8;

void radixSortKeys(int count);

// The survivors of the key pass: particles in front of the eye, in drawing order. Exposed for the
// tests and the benchmarks; the drawers use it.
int collectVisible(const Vec3* positions, int count, const Camera* camera, int sort, int* indices, float* keys);

// The processor side of a batch, apart from the GL (the drawers call it; the benchmarks time it):
// for the particles of list, n camera-facing quads about the billboard axes, as corners (12 floats
// each), colours (16) and texture coordinates (8, and 8 for the sprite's next frame). Builds the
// drawer's rotation table on its first call.
struct ParticleArrays {
    const Vec3* positions;
    const float* rotations;
    const float* sizeFactors;
    const float (*colours4)[4];
    const Vec3* colours3;
    const float* fadeBuffer;
    const int* numberBuffer;
};
struct Billboard {
    float right[3];
    float up[3];
};
void expandParticleQuads(const ParticleArrays& a, const int* list, int n, const Billboard& axes, float size,
                         float colourScale, float* corners, float* colours, float* uvs);
void expandSpriteQuads(const ParticleArrays& a, const int* list, int n, const Billboard& axes,
                       const SpriteSheet* sheet, float size, float colourScale, int options, float* corners,
                       float* colours, float* uv0, float* uv1);

// How one draw of particles looks: the camera they face, their size and colour scale, the
// sprite drawer's options and the draw's flags.
struct ParticleLook {
    const Camera* camera;
    float size;
    float colourScale;
    int options;  // PARTICLES_SORT, PARTICLES_ROTATE: the sprite drawer's only
    RenderFlags renderFlags;
};

// count quads of one texture, with a's positions, size factors and colours4 (the others unused).
void drawParticles(const ParticleArrays& a, int count, const Texture* texture, const ParticleLook& look);
// count sprites of the sheet, with a's positions, rotations, size factors, colours3 and the fade
// and number buffers, which must both be there.
void drawSpriteParticles(const SpriteSheet* sheet, const ParticleArrays& a, int count, const ParticleLook& look);

// The sprite frame of one particle: frame and next frame along the row, the cross-fade alpha of
// the frame, and the sheet row.
struct SpriteFrame {
    int frame, next, row;
    float alpha;
};
SpriteFrame spriteFrameOf(int framesAcross, int rows, float fade, int number);

// Counters for the tests: batches and quads drawn since start.
extern long particleBatchesDrawn;
extern long particleQuadsDrawn;
