// The city's costs: the start-up build, and the two per-frame processor updates of the city
// effects (the orbiting boxes, fast form beside the plain one, and the street lamps). No GL.
#include <benchmark/benchmark.h>

#include "effects/city_growth.h"  // updateLamps
#include "effects/city_orbit.h"   // updateOrbitGeometry, updateOrbitGeometryPlain
#include "generators/city.h"      // buildCity, cityBlockCount

static void ensureCity() {
    if (city.blockCount == 0) buildCity();
}

static void BM_BuildCity(benchmark::State& state) {
    for (auto _ : state) {
        buildCity();
        benchmark::DoNotOptimize(city.wallPositions);
    }
    state.counters["blocks"] = city.blockCount;
}
BENCHMARK(BM_BuildCity)->Unit(benchmark::kMillisecond);

// Argument: blend in percent (below 100 the boxes are also blended with the static city).
static void BM_OrbitGeometry(benchmark::State& state) {
    ensureCity();
    float blend = (float)state.range(0) / 100.0f, t = 11.0f;
    for (auto _ : state) {
        updateOrbitGeometry(t, blend, 3.0f, 0.4f, 1.0f);
        benchmark::DoNotOptimize(city.wallPositionsAnim);
        t += 0.001f;
    }
    state.counters["blocks"] = city.blockCount;
}
BENCHMARK(BM_OrbitGeometry)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

static void BM_OrbitGeometryPlain(benchmark::State& state) {
    ensureCity();
    float blend = (float)state.range(0) / 100.0f, t = 11.0f;
    for (auto _ : state) {
        updateOrbitGeometryPlain(t, blend, 3.0f, 0.4f, 1.0f);
        benchmark::DoNotOptimize(city.wallPositionsAnim);
        t += 0.001f;
    }
    state.counters["blocks"] = city.blockCount;
}
BENCHMARK(BM_OrbitGeometryPlain)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

// The 16384 lamps: one shared-generator draw each, in order, so there is no other form.
static void BM_UpdateLamps(benchmark::State& state) {
    ensureCity();
    float t = 5.0f;
    for (auto _ : state) {
        updateLamps(t, 0.5f, 10.0f);
        benchmark::DoNotOptimize(lampSizes);
        t += 0.001f;
    }
}
BENCHMARK(BM_UpdateLamps)->Unit(benchmark::kMicrosecond);
