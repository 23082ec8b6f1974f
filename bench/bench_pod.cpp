// Per-frame costs of the pod and the trails: the pod rebuilt at full growth (every frame from
// 9.375 to 15.125), and one busy frame of Scene A's trail walks (15 trails at full level).
#include <benchmark/benchmark.h>

#include "core/demo.h"   // showTempo
#include "core/music.h"  // bpm
#include "geometry/math.h"
#include "scenes/pod_mesh.h"
#include "scenes/scene_a.h"  // sceneAHeads, sceneATrailTarget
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

static void BM_SceneATrailFrame(benchmark::State& state) {
    static SceneParticles set;
    static float noise[4096];
    for (float& n : noise) n = frand();
    const TrailAttributes attributes = {1, 0.5f, 1, 0};  // amp 1: size factor 0.5
    float t = 5.0f;
    long particles = 0, frames = 0;
    bpm = showTempo;  // the ring sizes follow the level
    for (auto _ : state) {
        // Scene A's heads on their three rings (from 3 on, ring factor 1), aimed at the pod's
        // surface of radius 4, as the scene walks them when the level is high.
        set.count = 0;
        sceneAHeads(t, &set);  // the heads come first
        for (int k = 0; k < 15; k++) {
            Vec3 head = set.positions[k];
            Vec3 target = sceneATrailTarget(t, 4.0f, head);
            Vec3 dir{target.x - head.x, target.y - head.y, target.z - head.z};
            walkTrail(&set, head, target, dir, &trailParamsA, noise, &attributes);
        }
        particles += set.count;
        frames++;
        t += 0.01f;
        if (t > 9.0f) t = 5.0f;
    }
    state.counters["particles"] = (double)particles / frames;
}
BENCHMARK(BM_SceneATrailFrame)->Unit(benchmark::kMicrosecond);
