// The trail walk the two main scenes share: a chain of particles from a head towards a target,
// steered by the previous direction, a noise table and a pull that grows near the target.
#include "scenes/trails.h"

#include <cmath>  // sqrt, fabs

// Single-precision constants throughout; Scene A's direction weight is 1 minus the float 0.6,
// taken in double, not the float 0.4.
const TrailParams trailParamsA = {(float)(1.0 - (double)0.6f), 0.6f, 0.2f, 0.1f, 0.2f, 100.0f};
const TrailParams trailParamsB = {0.7f, 0.3f, 0.1f, 5.0f, 25.0f, 100000.0f};

static double distance(Vec3 a, Vec3 b) {
    double dx = (double)a.x - b.x, dy = (double)a.y - b.y, dz = (double)a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The noise vector of particle index `count`: neighbouring particles read neighbouring values.
static Vec3 trailNoise(const float noise[4096], int count, int u) {
    int k = 6 * count + u;
    float n[6];
    for (int i = 0; i < 6; i++) n[i] = noise[(k + i) & 4095];
    return Vec3{n[0] - n[1], n[2] - n[3], n[4] - n[5]};
}

// The new unit step direction; each component of the mix rounded to float before normalising.
static Vec3 trailDirection(const TrailParams* p, Vec3 dir, Vec3 n, float inv, Vec3 cur, Vec3 target) {
    double pull = (double)p->pullWeight * inv;
    Vec3 d{(float)(p->dirWeight * (double)dir.x + p->noiseWeight * (double)n.x + pull * ((double)target.x - cur.x)),
           (float)(p->dirWeight * (double)dir.y + p->noiseWeight * (double)n.y + pull * ((double)target.y - cur.y)),
           (float)(p->dirWeight * (double)dir.z + p->noiseWeight * (double)n.z + pull * ((double)target.z - cur.z))};
    double invLength = 1.0 / std::sqrt((double)d.x * d.x + (double)d.y * d.y + (double)d.z * d.z);
    return Vec3{(float)(d.x * invLength), (float)(d.y * invLength), (float)(d.z * invLength)};
}

// Position first, then size factor (Scene A), row, a frand rotation and phase 0.
static void appendTrailParticle(SceneParticles* set, Vec3 cur, const TrailAttributes* a) {
    int i = set->count;
    set->positions[i] = cur;
    if (a->absoluteY) set->positions[i].y = std::fabs(cur.y);  // stored only; the walk keeps the sign
    if (a->writeSizeFactor) set->sizeFactors[i] = a->sizeFactor;
    set->numberBuffer[i] = a->row;
    set->rotations[i] = frand();
    set->fadeBuffer[i] = 0.0f;
    set->count = i + 1;
}

void fillTrailNoise(float noise[4096], int* filled) {
    if (*filled) return;
    for (int i = 0; i < 4096; i++) noise[i] = frand();
    *filled = 1;
}

void walkTrail(SceneParticles* set, Vec3 head, Vec3 target, Vec3 startDir, const TrailParams* p,
               const float noise[4096], const TrailAttributes* attributes) {
    int u = irand();
    // Sixteen trails a frame cannot pass the capacity; more would, and are cut off here.
    if (set->count >= PARTICLE_CAPACITY) return;
    Vec3 cur = head, dir = startDir;
    float E = p->startDistance;
    do {
        float inv = (float)(1.0 / E);
        Vec3 n = trailNoise(noise, set->count, u);
        Vec3 d = trailDirection(p, dir, n, inv, cur, target);
        cur = Vec3{cur.x + p->step * d.x, cur.y + p->step * d.y, cur.z + p->step * d.z};
        appendTrailParticle(set, cur, attributes);
        dir = d;
        E = (float)distance(target, cur);
        if (set->count >= TRAIL_LIMIT) E = 0.0f;
    } while (E > p->stopDistance);
}

ParticleArrays sceneSpriteArrays(const SceneParticles& s) {
    return {s.positions, s.rotations, s.sizeFactors, nullptr, nullptr, s.fadeBuffer, s.numberBuffer};
}
