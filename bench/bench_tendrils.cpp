// Start-up cost of the tendril cloud on the show's parameters: the grid-indexed stick test the
// show uses against the plain scan over the leading points (the same cloud, draw for draw).
// No progress callback (no display needed): the bar's cost is not the walk's.
#include <benchmark/benchmark.h>

#include "generators/tendrils.h"

static void growWithoutProgress(benchmark::State& state, bool plain) {
    for (auto _ : state) {
        if (plain)
            growTendrilsPlainScan(0.005f, 32, 6.0f, 0.05f, 0.1f);
        else
            growTendrils(0.005f, 32, 6.0f, 0.05f, 0.1f);
        benchmark::DoNotOptimize(tendrilPoints);
    }
}

static void BM_GrowTendrilsGrid(benchmark::State& state) { growWithoutProgress(state, false); }
static void BM_GrowTendrilsPlainScan(benchmark::State& state) { growWithoutProgress(state, true); }

BENCHMARK(BM_GrowTendrilsGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrowTendrilsPlainScan)->Unit(benchmark::kMillisecond)->Iterations(3);
