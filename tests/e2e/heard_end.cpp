// tvl02-heard-end: says whether a recording of what a sound device played holds the whole tail of
// the song, up to its last sample:
//   tvl02-heard-end TAIL RECORDING
// Both are raw 16-bit stereo at the same rate: TAIL is what the show decodes of the song's last
// milliseconds (tvl02-bad-data's loud-end), RECORDING what the device played. The tail is loud
// noise after near silence, so it is found where its first loud frame matches and the next ones
// follow; then every frame of it must be there, each sample within a few steps (a mixer may round).
// Exit status 0 when it is, 1 with what was heard when not, 2 on a usage error.
#include <cstdio>
#include <cstdlib>  // abs
#include <vector>

typedef std::vector<short> Samples;

static const int TOLERANCE = 4;   // steps a sample may be off
static const size_t PROBE = 64;   // frames that must match for a place to be the tail's

static bool readRaw(const char* path, Samples* samples) {
    FILE* file = fopen(path, "rb");
    if (!file) return false;
    short chunk[32768];
    size_t n;
    while ((n = fread(chunk, 2, 32768, file)) > 0) samples->insert(samples->end(), chunk, chunk + n);
    fclose(file);
    return samples->size() % 2 == 0;
}

static bool sampleMatches(short a, short b) { return abs(a - b) <= TOLERANCE; }

// How many frames of the tail the recording holds in a row from frame `at` on.
static size_t framesMatching(const Samples& tail, const Samples& rec, size_t at) {
    size_t frames = tail.size() / 2, i = 0;
    for (; i < frames && 2 * (at + i) + 1 < rec.size(); i++)
        if (!sampleMatches(rec[2 * (at + i)], tail[2 * i]) || !sampleMatches(rec[2 * (at + i) + 1], tail[2 * i + 1]))
            break;
    return i;
}

static size_t firstLoudFrame(const Samples& tail) {
    for (size_t i = 0; i < tail.size(); i++)
        if (abs(tail[i]) > 2000) return i / 2;
    return tail.size() / 2;
}

int main(int argc, char** argv) {
    Samples tail, rec;
    if (argc != 3 || !readRaw(argv[1], &tail) || !readRaw(argv[2], &rec) || tail.size() < 2 * PROBE) {
        fprintf(stderr, "usage: tvl02-heard-end TAIL RECORDING (raw 16-bit stereo)\n");
        return 2;
    }
    size_t frames = tail.size() / 2, loud = firstLoudFrame(tail);
    if (loud + PROBE > frames) {
        fprintf(stderr, "tvl02-heard-end: the tail is not loud\n");
        return 2;
    }
    // The best place: where most of the tail follows, from the places its loud start matches.
    size_t best = 0, bestAt = 0;
    for (size_t at = loud; 2 * at < rec.size(); at++) {
        size_t start = at - loud;
        if (!sampleMatches(rec[2 * at], tail[2 * loud])) continue;
        size_t matching = framesMatching(tail, rec, start);
        if (matching > best) best = matching, bestAt = start;
    }
    double ms = 1000.0 / 44100;
    if (best <= loud + PROBE) {
        printf("the song's loud tail (%zu frames, %.0f ms) is nowhere in the %.1f s recorded\n", frames, frames * ms,
               rec.size() / 2 * ms / 1000);
        return 1;
    }
    if (best < frames) {
        printf("the recording holds the song's tail only to %.1f ms before its end (%zu of %zu frames heard)\n",
               (frames - best) * ms, best, frames);
        return 1;
    }
    printf("the whole tail was heard: %zu frames (%.0f ms), %.1f s into the recording\n", frames, frames * ms,
           bestAt * ms / 1000);
    return 0;
}
