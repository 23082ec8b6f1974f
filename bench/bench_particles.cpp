// The particle path's processor costs: the depth sort (the show's radix sort against
// std::stable_sort on the same pairs), the key pass that collects the particles in front of the
// eye, and the expansion of a batch into camera-facing quads. No GL.
#include <benchmark/benchmark.h>

#include <algorithm>  // stable_sort
#include <cstring>    // memcpy
#include <vector>

#include "geometry/math.h"  // frand, Vec3
#include "particles/particles.h"
#include "render/camera.h"  // Camera

// Depth keys as the key pass makes them: distances in units of the eye-to-target distance, some
// behind the eye, in the order of a particle array (unsorted).
static const std::vector<SortPair>& depthPairs() {
    static std::vector<SortPair> pairs = [] {
        std::vector<SortPair> made(SORT_CAPACITY);
        for (int i = 0; i < SORT_CAPACITY; i++) {
            float r = frand();
            made[i] = {r * 2.5f - 0.25f, i};
        }
        return made;
    }();
    return pairs;
}

// The sort runs in place, so every iteration starts from a fresh copy (not timed).
static void BM_RadixSortKeys(benchmark::State& state) {
    int count = (int)state.range(0);
    const std::vector<SortPair>& pairs = depthPairs();
    for (auto _ : state) {
        state.PauseTiming();
        memcpy(sortPairs, pairs.data(), sizeof(SortPair) * (size_t)count);
        state.ResumeTiming();
        radixSortKeys(count);
        benchmark::DoNotOptimize(sortPairs);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RadixSortKeys)->Arg(32768)->Arg(262144)->Unit(benchmark::kMicrosecond);

static void BM_StableSortPairs(benchmark::State& state) {
    int count = (int)state.range(0);
    const std::vector<SortPair>& pairs = depthPairs();
    for (auto _ : state) {
        state.PauseTiming();
        memcpy(sortPairs, pairs.data(), sizeof(SortPair) * (size_t)count);
        state.ResumeTiming();
        std::stable_sort(sortPairs, sortPairs + count, [](const SortPair& a, const SortPair& b) { return a.key < b.key; });
        benchmark::DoNotOptimize(sortPairs);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StableSortPairs)->Arg(32768)->Arg(262144)->Unit(benchmark::kMicrosecond);

// A cloud of particles around the target, seen from 30 units away: about a tenth behind the eye.
struct Cloud {
    std::vector<Vec3> positions;
    Camera camera;
};

static const Cloud& particleCloud() {
    static Cloud cloud = [] {
        Cloud made;
        made.positions.resize(32768);
        for (Vec3& p : made.positions) {
            float x = frand();
            float y = frand();
            float z = frand();
            p = Vec3{(x - 0.5f) * 40, (y - 0.5f) * 40, (z - 0.5f) * 80};
        }
        made.camera = Camera{{0, 0, 30}, {0, 0, 0}, {0, 1, 0}, 0, 0, 0, 1, 1000, 45, 0};
        return made;
    }();
    return cloud;
}

// Argument: 0 keys only (the plain drawer), 1 keys and the radix sort (a sorting sprite draw).
static void BM_CollectVisible32768(benchmark::State& state) {
    const Cloud& cloud = particleCloud();
    int count = (int)cloud.positions.size(), sort = (int)state.range(0);
    std::vector<int> indices(count);
    std::vector<float> keys(count);
    int visible = 0;
    for (auto _ : state) {
        visible = collectVisible(cloud.positions.data(), count, &cloud.camera, sort, indices.data(), keys.data());
        benchmark::DoNotOptimize(indices.data());
    }
    state.counters["visible"] = visible;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_CollectVisible32768)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One full batch of 1024 particles, as the drawers expand it before the one quad call.
struct Batch {
    std::vector<float> sizeFactors, rotations, fades;
    std::vector<int> numbers, list;
    std::vector<Vec3> colours3;
    std::vector<float> colours4;
    std::vector<float> corners, colours, uv0, uv1;
    Billboard axes = {{0.8f, 0.0f, -0.6f}, {0.0f, 1.0f, 0.0f}};
};

static Batch& particleBatch() {
    static Batch batch = [] {
        Batch made;
        int n = PARTICLE_BATCH;
        for (int i = 0; i < n; i++) {
            made.sizeFactors.push_back(0.5f + frand());
            made.rotations.push_back(frand());
            made.fades.push_back(frand());
            made.numbers.push_back(i & 1);
            made.list.push_back((i * 37) % n);  // drawing order differs from the array order
            made.colours3.push_back(Vec3{frand(), 0.5f, 1.0f});
            for (int c = 0; c < 4; c++) made.colours4.push_back(0.25f * (float)c);
        }
        made.corners.resize(12 * (size_t)n);
        made.colours.resize(16 * (size_t)n);
        made.uv0.resize(8 * (size_t)n);
        made.uv1.resize(8 * (size_t)n);
        return made;
    }();
    return batch;
}

static void BM_ExpandParticleBatch(benchmark::State& state) {
    const Cloud& cloud = particleCloud();
    Batch& b = particleBatch();
    ParticleArrays a = {cloud.positions.data(), nullptr, b.sizeFactors.data(),
                        (const float(*)[4])b.colours4.data(), nullptr, nullptr, nullptr};
    for (auto _ : state) {
        expandParticleQuads(a, b.list.data(), PARTICLE_BATCH, b.axes, 0.5f, 0.8f, b.corners.data(), b.colours.data(),
                            b.uv0.data());
        benchmark::DoNotOptimize(b.corners.data());
    }
    state.SetItemsProcessed(state.iterations() * PARTICLE_BATCH);
}
BENCHMARK(BM_ExpandParticleBatch)->Unit(benchmark::kMicrosecond);

// The sprite form: rotated quads, two frames of a sheet of 4 across and 2 rows cross-faded.
static void BM_ExpandSpriteBatch(benchmark::State& state) {
    const Cloud& cloud = particleCloud();
    Batch& b = particleBatch();
    SpriteSheet sheet = {};
    sheet.framesAcross = 4;
    sheet.rows = 2;
    ParticleArrays a = {cloud.positions.data(), b.rotations.data(), b.sizeFactors.data(), nullptr,
                        b.colours3.data(), b.fades.data(), b.numbers.data()};
    for (auto _ : state) {
        expandSpriteQuads(a, b.list.data(), PARTICLE_BATCH, b.axes, &sheet, 0.5f, 0.1f, PARTICLES_ROTATE,
                          b.corners.data(), b.colours.data(), b.uv0.data(), b.uv1.data());
        benchmark::DoNotOptimize(b.corners.data());
    }
    state.SetItemsProcessed(state.iterations() * PARTICLE_BATCH);
}
BENCHMARK(BM_ExpandSpriteBatch)->Unit(benchmark::kMicrosecond);
