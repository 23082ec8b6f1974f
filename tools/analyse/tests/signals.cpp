#include "signals.h"

#include <gtest/gtest.h>  // the current test's name
#include <lame/lame.h>

#include <algorithm>  // replace
#include <cmath>  // exp, sin, M_PI
#include <cstdio>
#include <filesystem>

double beatSeconds(int beat) { return beat * 60.0 / TEST_BPM; }
// Beats fall between frames: beat 4 starts at 1.678 s, which is frame 41.96.
double beatFrame(int beat) { return beatSeconds(beat) * FRAMES_PER_SECOND; }

Pcm silentPcm(double seconds, int rate) {
    Pcm pcm;
    pcm.rate = rate;
    pcm.samples.assign((size_t)(seconds * rate), 0.0f);
    return pcm;
}

// Samples outside the buffer are dropped, so a sound may overhang either end. Sums are not clipped
// to -1..1.
static void addSample(Pcm& pcm, long i, double v) {
    if (i >= 0 && i < (long)pcm.samples.size()) pcm.samples[i] += (float)v;
}

void addKick(Pcm& pcm, double at, float amplitude) {
    long start = lround(at * pcm.rate);
    double phase = 0.0;
    for (long i = 0; i < (long)(0.3 * pcm.rate); i++) {
        double t = (double)i / pcm.rate;
        // The phase is summed sample by sample because the pitch keeps changing: 150 Hz at the
        // start, about 87 Hz after 0.03 s. This keeps the sine continuous through the sweep.
        phase += 2.0 * M_PI * (50.0 + 100.0 * exp(-t / 0.03)) / pcm.rate;
        addSample(pcm, start + i, amplitude * exp(-t / 0.12) * sin(phase));
    }
}

void addSine(Pcm& pcm, double from, double to, double hz, float amplitude) {
    long a = lround(from * pcm.rate), b = lround(to * pcm.rate);
    for (long i = a; i < b; i++) addSample(pcm, i, amplitude * sin(2.0 * M_PI * hz * (i - a) / pcm.rate));
}

void addHat(Pcm& pcm, double at, float amplitude, unsigned seed) {
    long start = lround(at * pcm.rate);
    unsigned state = seed * 2654435761u + 1u;
    double previous = 0.0;
    for (long i = 0; i < (long)(0.05 * pcm.rate); i++) {
        state = state * 1664525u + 1013904223u;
        double noise = (double)(state >> 8) / (1 << 24) * 2.0 - 1.0;
        double t = (double)i / pcm.rate;
        // Taking the difference to the previous value weakens low frequencies, and halving it
        // keeps the noise within -1..1.
        addSample(pcm, start + i, amplitude * exp(-t / 0.012) * (noise - previous) * 0.5);
        previous = noise;
    }
}

void addKickTrack(Pcm& pcm, int first, int last, float amplitude) {
    for (int b = first; b < last; b++) addKick(pcm, beatSeconds(b), amplitude);
}

bool encodeMp3(const Pcm& pcm, const std::string& path, int kbps) {
    lame_global_flags* lame = lame_init();
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, pcm.rate);
    // Same rate as the input, so LAME does not resample.
    lame_set_out_samplerate(lame, pcm.rate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kbps);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        return false;
    }
    // Room for the encoded samples plus a reserve for what the flush adds; 44100 samples give
    // 78709 bytes.
    std::vector<unsigned char> mp3(pcm.samples.size() * 5 / 4 + 7200 + 16384);
    std::vector<float> pcmCopy(pcm.samples);  // LAME's buffer API takes non-const pointers
    int size = lame_encode_buffer_ieee_float(lame, pcmCopy.data(), pcmCopy.data(), (int)pcmCopy.size(), mp3.data(),
                                             (int)mp3.size());
    if (size >= 0) {
        int tail = lame_encode_flush(lame, mp3.data() + size, (int)mp3.size() - size);
        size = tail >= 0 ? size + tail : -1;
    }
    bool ok = size >= 0;
    if (ok) {
        // The first frame was a placeholder; the finished tag carries the delay and padding.
        unsigned char tag[4096];
        size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
        for (size_t i = 0; i < tagSize && i < (size_t)size; i++) mp3[i] = tag[i];
        FILE* out = fopen(path.c_str(), "wb");
        ok = out && fwrite(mp3.data(), 1, size, out) == (size_t)size;
        // Buffered data may reach the file only on closing, so a failed fclose counts as a failed
        // write.
        if (out && fclose(out) != 0) ok = false;
    }
    lame_close(lame);
    return ok;
}

// Each test writes in a folder of its own named after it, so tests running side by side never
// share a file; parameterised names have slashes, which become underscores.
std::string tempPath(const std::string& name) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string folder = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside-tests";
    std::replace(folder.begin(), folder.end(), '/', '_');
    std::string dir = std::string(ANALYSE_SCRATCH) + "/" + folder;
    std::filesystem::create_directories(dir);
    return dir + "/" + name;
}

bool readBytes(const std::string& path, std::vector<unsigned char>& bytes) {
    FILE* in = fopen(path.c_str(), "rb");
    if (!in) return false;
    bytes.clear();
    unsigned char buffer[65536];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, in)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
    fclose(in);
    return true;
}
