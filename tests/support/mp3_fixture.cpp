/*
 * Builds stereo tracks as sample vectors and encodes them to a complete MP3 in memory. A frame is
 * one left and right pair, so frame i sits at samples 2i and 2i + 1. Encoder errors abort the test
 * program.
 */
#include "support/mp3_fixture.h"

#include <lame/lame.h>

#include <algorithm>  // clamp, copy
#include <cmath>      // cos, sin
#include <cstdlib>    // abort

std::vector<short> silentTrack(long frames) { return std::vector<short>((size_t)frames * 2, 0); }

void addClick(std::vector<short>& track, long frame, short amplitude) {
    const int halfWidth = 12;
    const double pi = 3.14159265358979323846;
    long frames = (long)track.size() / 2;
    for (int i = -halfWidth; i <= halfWidth; i++) {
        long at = frame + i;
        if (at < 0 || at >= frames) continue;
        // The weight is 1 at the centre and about 0.015 at 12 frames away; it would reach zero at
        // 13, just outside the pulse.
        double weight = 0.5 + 0.5 * cos(pi * i / (halfWidth + 1));
        for (int c = 0; c < 2; c++) {
            // The click is mixed into what is there, in int, so 30000 + 10000 is clamped to 32767
            // and does not wrap.
            int value = track[2 * at + c] + (int)lround(amplitude * weight);
            track[2 * at + c] = (short)std::clamp(value, -32768, 32767);
        }
    }
}

// Overwrites the track, so clicks have to be added after the sweep.
void addSweep(std::vector<short>& track, short amplitude) {
    const double pi = 3.14159265358979323846;
    long frames = (long)track.size() / 2;
    double phase = 0.0;
    for (long i = 0; i < frames; i++) {
        double hz = 200.0 + 3800.0 * i / frames;
        // Phase is summed frame by frame because the frequency changes: sin(2 pi hz t) would sweep
        // twice as fast and end near 7800 Hz.
        phase += 2.0 * pi * hz / FIXTURE_RATE;
        short value = (short)lround(amplitude * sin(phase));
        track[2 * i] = value;
        track[2 * i + 1] = (short)-value;  // the channels differ, so a swap would show
    }
}

std::string encodeMp3(const std::vector<short>& track, int kbps, int fileRate) {
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, FIXTURE_RATE);
    lame_set_out_samplerate(lame, fileRate);
    lame_set_num_channels(lame, 2);
    lame_set_mode(lame, STEREO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 2);
    lame_set_bWriteVbrTag(lame, 1);
    if (lame_init_params(lame) < 0) abort();

    int frames = (int)(track.size() / 2);
    // LAME's worst case is 1.25 bytes per frame plus 7200; the rest leaves room for the flush. One
    // second gives 55125 + 7200 + 16384 = 78709 bytes.
    std::vector<unsigned char> out((size_t)frames * 5 / 4 + 7200 + 16384);
    int bytes = lame_encode_buffer_interleaved(lame, const_cast<short*>(track.data()), frames,
                                               out.data(), (int)out.size());
    if (bytes < 0) abort();
    int flushed = lame_encode_flush(lame, out.data() + bytes, (int)out.size() - bytes);
    if (flushed < 0) abort();
    out.resize((size_t)(bytes + flushed));

    // The first frame was a placeholder; the real Info tag is known only now.
    unsigned char tag[8192];
    size_t tagBytes = lame_get_lametag_frame(lame, tag, sizeof tag);
    if (tagBytes == 0 || tagBytes > out.size()) abort();
    std::copy(tag, tag + tagBytes, out.begin());
    lame_close(lame);
    return std::string(out.begin(), out.end());
}
