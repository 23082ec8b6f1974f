// Particle trails: chains of sprite particles walked from a head towards a target, steered by a
// fixed noise table, and the particle arrays the scenes fill for the sprite drawer.
#pragma once
#include "geometry/math.h"        // Vec3
#include "particles/particles.h"  // ParticleArrays

constexpr int PARTICLE_CAPACITY = 32768;
constexpr int TRAIL_LIMIT = 32752;  // 32768 - 16: a trail stops once the count reaches it

struct SceneParticles {
    Vec3 positions[PARTICLE_CAPACITY];
    float sizeFactors[PARTICLE_CAPACITY];
    int numberBuffer[PARTICLE_CAPACITY];
    float rotations[PARTICLE_CAPACITY];
    float fadeBuffer[PARTICLE_CAPACITY];
    int count;
};

// Every array of s for the sprite drawer; a caller nulls the ones its draw does without.
ParticleArrays sceneSpriteArrays(const SceneParticles& s);

struct TrailParams {
    float dirWeight;
    float noiseWeight;
    float pullWeight;
    float step;
    float stopDistance;
    float startDistance;
};

extern const TrailParams trailParamsA;
extern const TrailParams trailParamsB;

// The scene's rule for each new trail particle: Scene A writes a size factor, Scene B keeps the
// stored y non-negative while asked; both write the row, a frand rotation and phase 0.
struct TrailAttributes {
    int writeSizeFactor;
    float sizeFactor;
    int row;
    int absoluteY;
};

// 4096 successive frand values, index 0 first, drawn on the first call only (*filled says so).
void fillTrailNoise(float noise[4096], int* filled);

void walkTrail(SceneParticles* set, Vec3 head, Vec3 target, Vec3 startDir, const TrailParams* p,
               const float noise[4096], const TrailAttributes* attributes);
