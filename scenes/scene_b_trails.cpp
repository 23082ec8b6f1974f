// Scene B's trails: a ring of sixteen heads that spreads up and down from 10, a trail from each
// towards the centre whenever the music is loud enough, and every frame from 10 to 14.5.
#include <cmath>  // sin, cos, fmod

#include "assets/analysis.h"  // levelAt
#include "geometry/math.h"  // clamp01
#include "scenes/scene_b.h"

float trailNoiseB[4096];
int trailNoiseBFilled = 0;
SceneParticles sceneBTrails;

void fillTrailNoiseB() { fillTrailNoise(trailNoiseB, &trailNoiseBFilled); }

// From 10 to 14.5 trails run in every frame with a random size; from 14.5 on never.
SceneBEmission sceneBEmission(float t, float songPos) {
    double lvl = clamp01(levelAt(songPos, 1) * 0.35);
    SceneBEmission e;
    e.q = (float)(lvl * lvl);
    e.emit = e.q > 0.05;
    if (t >= 10 && t < 14.5f) {
        e.emit = 1;
        e.q = (float)(frand() * 0.5 + 0.5);
    }
    if (t >= 14.5f) e.emit = 0;
    return e;
}

// A flat circle of radius 1000 before 10; from 10 to 11 each head rises to its own saw-tooth
// height within +-2000.
Vec3 sceneBHead(float t, int j) {
    double theta = j * 0.0625 * PI * 2;
    double g = clamp01(t - 10.0);
    double y = (std::fmod(4.0 * t + 4.583 * j, 1.0) - 0.5) * 4000 * g;
    return Vec3{(float)(1000 * std::sin(theta)), (float)y, (float)(1000 * std::cos(theta))};
}

// Heads first, each drawing its rotation after its position, then one trail per head towards
// the origin, starting straight inwards.
static void walkTrails(float t) {
    SceneParticles& s = sceneBTrails;
    s.count = 0;
    for (int j = 0; j < SCENE_B_HEADS; j++) {
        int i = s.count++;
        s.positions[i] = sceneBHead(t, j);
        s.numberBuffer[i] = 1;
        s.rotations[i] = frand();
        s.fadeBuffer[i] = 0;
    }
    TrailAttributes attributes = {0, 0.0f, 1, t < 10};
    const Vec3 origin = {0, 0, 0};
    for (int k = 0; k < SCENE_B_HEADS; k++) {
        Vec3 head = s.positions[k];
        Vec3 startDir = {-head.x, -head.y, -head.z};
        walkTrail(&s, head, origin, startDir, &trailParamsB, trailNoiseB, &attributes);
    }
}

int sceneBBuildTrails(float t, float songPos, float* size) {
    if (t < 8) return 0;
    SceneBEmission e = sceneBEmission(t, songPos);
    if (!e.emit) return 0;
    walkTrails(t);
    *size = (float)(20.0 * e.q);
    return 1;
}
