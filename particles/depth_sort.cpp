// Depth keys along the view direction and the stable four-pass radix sort over them.
#include <cstdint>
#include <cmath>    // sqrtf
#include <cstring>  // memcpy, memset

#include "particles/particles.h"
#include "platform/errors.h"  // fatalError
#include "render/camera.h"    // Camera

SortPair sortPairs[SORT_CAPACITY];
static SortPair sortScratch[SORT_CAPACITY];

// Unsigned order of the mapped bits is the numeric order of the floats.
static inline uint32_t sortableBits(float key) {
    uint32_t k;
    memcpy(&k, &key, sizeof k);
    return (k & 0x80000000u) ? ~k : (k ^ 0x80000000u);
}

static void scatterPass(const SortPair* from, SortPair* to, int count, int shift, uint32_t* offsets) {
    for (int i = 0; i < count; i++) {
        uint32_t digit = (sortableBits(from[i].key) >> shift) & 0xff;
        to[offsets[digit]++] = from[i];
    }
}

void radixSortKeys(int count) {
    if (count > SORT_CAPACITY) fatalError("dumbass");
    static uint32_t histograms[4][256];
    memset(histograms, 0, sizeof histograms);
    for (int i = 0; i < count; i++) {
        uint32_t k = sortableBits(sortPairs[i].key);
        histograms[0][k & 0xff]++;
        histograms[1][(k >> 8) & 0xff]++;
        histograms[2][(k >> 16) & 0xff]++;
        histograms[3][k >> 24]++;
    }
    for (int pass = 0; pass < 4; pass++) {
        uint32_t total = 0;
        for (int d = 0; d < 256; d++) {
            uint32_t n = histograms[pass][d];
            histograms[pass][d] = total;
            total += n;
        }
    }
    scatterPass(sortPairs, sortScratch, count, 0, histograms[0]);
    scatterPass(sortScratch, sortPairs, count, 8, histograms[1]);
    scatterPass(sortPairs, sortScratch, count, 16, histograms[2]);
    scatterPass(sortScratch, sortPairs, count, 24, histograms[3]);
}

// Keys are the distance along the view direction in units of the eye-to-target distance:
// 1 at the target's depth, 0 in the eye's plane. Particles at or behind the eye are dropped.
int collectVisible(const Vec3* positions, int count, const Camera* camera, int sort, int* indices, float* keys) {
    float vx = camera->target[0] - camera->eye[0];
    float vy = camera->target[1] - camera->eye[1];
    float vz = camera->target[2] - camera->eye[2];
    float length = sqrtf(vx * vx + vy * vy + vz * vz);
    float lengthSq = length * length;
    float sx = vx / lengthSq, sy = vy / lengthSq, sz = vz / lengthSq;
    if (count > SORT_CAPACITY) fatalError("dumbass");
    for (int i = 0; i < count; i++) {
        const Vec3& p = positions[i];
        sortPairs[i].key = (p.x - camera->eye[0]) * sx + (p.y - camera->eye[1]) * sy + (p.z - camera->eye[2]) * sz;
        sortPairs[i].index = i;
    }
    if (sort) radixSortKeys(count);
    int visible = 0;
    for (int i = count - 1; i >= 0; i--) {
        if (sortPairs[i].key > 0) {
            indices[visible] = sortPairs[i].index;
            keys[visible] = sortPairs[i].key;
            visible++;
        }
    }
    return visible;
}
