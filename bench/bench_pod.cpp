// Per-frame costs of the pod and the trails: the pod rebuilt at full growth (every frame from
// 9.375 to 15.125), and one busy frame of Scene A's trail walks (15 trails at full level).
#include <benchmark/benchmark.h>

#include <cmath>  // sin, sqrt

#include "core/demo.h"   // showTempo
#include "core/music.h"  // bpm
#include "geometry/math.h"
#include "scenes/pod_mesh.h"
#include "scenes/trails.h"

static void BM_PodRebuildFullGrowth(benchmark::State& state) {
    bpm = showTempo;  // the analysis lookups run at the show's tempo
    float pos = 12.0f;
    for (auto _ : state) {
        podMesh(pos, 1.0f, POD_REBUILD);
        benchmark::DoNotOptimize(currentPod);
        pos += 0.001f;  // a new beat envelope each frame, as in the show
        if (pos > 14.4f) pos = 12.0f;
    }
    state.counters["triangles"] = currentPod->triangleCount;
}
BENCHMARK(BM_PodRebuildFullGrowth)->Unit(benchmark::kMicrosecond);

// Scene A's heads on their three rings at t (from 3 on, ring factor 1), aimed at the pod's
// surface of radius 4, as the scene walks them when the level is high.
static void sceneAHeads(float t, Vec3 heads[15], Vec3 targets[15]) {
    float w = (float)(t * PI * 4);
    for (int ring = 0; ring < 3; ring++)
        for (int j = 0; j < 5; j++) {
            float R = (float)(j + 6), a = (float)(w + 2 * PI * j / 5), e = (float)(2 * PI * j / 5);
            Vec3 h;
            if (ring == 0) {
                Vec3 r = rotateY(R, 0, 0, a);
                h = rotateZ(r.x, r.y, r.z, e);
            } else if (ring == 1) {
                Vec3 r = rotateZ(0, R, 0, a);
                h = rotateX(r.x, r.y, r.z, e);
            } else {
                Vec3 r = rotateY(0, 0, R, a);
                h = rotateX(r.x, r.y, r.z, e);
            }
            heads[ring * 5 + j] = h;
            Vec3 d{(float)(h.x + std::sin(7.829 * t)), (float)(h.y + std::sin(9.153 * t)),
                   (float)(h.z + std::sin(5.827 * t))};
            double inv = 4.0 / std::sqrt((double)d.x * d.x + (double)d.y * d.y + (double)d.z * d.z);
            targets[ring * 5 + j] = Vec3{(float)(d.x * inv), (float)(d.y * inv), (float)(d.z * inv)};
        }
}

static void BM_SceneATrailFrame(benchmark::State& state) {
    static SceneParticles set;
    static float noise[4096];
    for (float& n : noise) n = frand();
    const TrailAttributes attributes = {1, 0.5f, 1, 0};  // amp 1: size factor 0.5
    float t = 5.0f;
    long particles = 0, frames = 0;
    for (auto _ : state) {
        Vec3 heads[15], targets[15];
        sceneAHeads(t, heads, targets);
        set.count = 15;  // the heads come first
        for (int k = 0; k < 15; k++) {
            Vec3 dir{targets[k].x - heads[k].x, targets[k].y - heads[k].y, targets[k].z - heads[k].z};
            walkTrail(&set, heads[k], targets[k], dir, &trailParamsA, noise, &attributes);
        }
        particles += set.count;
        frames++;
        t += 0.01f;
        if (t > 9.0f) t = 5.0f;
    }
    state.counters["particles"] = (double)particles / frames;
}
BENCHMARK(BM_SceneATrailFrame)->Unit(benchmark::kMicrosecond);
