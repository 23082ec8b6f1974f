// The intro and outro's processor cost per frame: the four bolt walks that fill the particle
// buffers (control points, random-walk steps, one level lookup and one rotation per particle),
// on the angular figure of the intro and on the circle of the outro. No GL.
#include <benchmark/benchmark.h>

#include "core/demo.h"      // showTempo
#include "core/music.h"     // bpm
#include "scenes/intro_outro_parts.h"  // fillBolt, BOLT_COUNT, boltBuffers

// Arguments: the morph m in percent (0 the figure, 100 the circle), the energy in percent
// (0.32 for a quiet frame, 0.8 for the loudest).
static void BM_FillBolts(benchmark::State& state) {
    bpm = showTempo;  // the level lookups run at the show's tempo
    float m = (float)state.range(0) / 100.0f, energy = (float)state.range(1) / 100.0f;
    float p = m > 0 ? 30.5f : 0.9f;
    long particles = 0, frames = 0;
    for (auto _ : state) {
        int count = 0;
        for (int bolt = 0; bolt < BOLT_COUNT; bolt++) count = fillBolt(bolt, energy, m, p, count);
        benchmark::DoNotOptimize(boltBuffers.positions);
        particles += count;
        frames++;
    }
    state.counters["particles"] = (double)particles / (double)frames;
}
BENCHMARK(BM_FillBolts)->Args({0, 32})->Args({0, 80})->Args({100, 32})->Args({100, 80})->Unit(benchmark::kMicrosecond);
