// The input is an MPEG audio file in memory: the sound layer opens it (the header scan), then
// plays a little of it on the caller clock, seeks into the middle, near the end and before the
// start (each seek waits for the decoder thread to get there), and closes it. The last byte's
// low bit picks a looping stream or a plain one (the decoding is the same, so one open per
// input). Nothing here is fatal, so leaks count.
#include <algorithm>  // min
#include <cstddef>  // size_t
#include <cstdint>  // uint8_t
#include <cstdlib>  // abort
#include <cstring>  // memcmp

#include "platform/sound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    soundSelectBackend(SOUND_CALLER_CLOCK);
    if (!soundInit(44100)) abort();
    return 0;
}

// The decoder's resampler converts the sample count of an Info (or Xing) tag one MPEG frame at a
// time, so a short input whose tag claims billions of frames keeps it busy for minutes (a minute
// and a half for a 644-byte file on Debian's own build; fuzz/findings/ keeps one). That is the
// decoder's, and a run that meets it stops on a timeout: such inputs are passed over. Any tag the
// decoder can read is one of these words followed by its flags (bit 0: a frame count follows).
static const uint32_t maxTagFrames = 100000;  // an hour at 22050 Hz; a fuzzed input holds far fewer

static bool tagClaimsTooManyFrames(const uint8_t* data, size_t size) {
    for (size_t i = 0; i + 12 <= size; i++) {
        if (memcmp(data + i, "Xing", 4) != 0 && memcmp(data + i, "Info", 4) != 0) continue;
        const uint8_t* field = data + i + 4;
        if (!(field[3] & 1)) continue;
        uint32_t frames = (uint32_t)field[4] << 24 | (uint32_t)field[5] << 16 | (uint32_t)field[6] << 8 | field[7];
        if (frames > maxTagFrames) return true;
    }
    return false;
}

static int onEvent(SoundStream*, void*, int, int) { return 1; }

// Seeks stay within the first second, so a long stream (a low bit rate packs seconds into a few
// kilobytes) is decoded only that far before the close stops its decoder; a short one is played
// to its end.
static const int reachMs = 1000;

static void playAndSeek(SoundStream* stream) {
    int length = std::min(soundStreamLengthMs(stream), reachMs);
    soundStreamSetEndCallback(stream, onEvent, 0);
    soundStreamAddSyncPoint(stream, length / 2, "middle");
    soundStreamSetSyncCallback(stream, onEvent, 0);
    int channel = soundStreamPlayPaused(stream);
    soundSetPaused(channel, 0);
    short mix[2 * 2048];
    soundCallerAdvance(2048, mix);
    soundStreamSetTime(stream, length / 2);
    soundCallerAdvance(1024, mix);
    soundStreamSetTime(stream, length - 10);
    soundCallerAdvance(2048, mix);
    soundStreamSetTime(stream, -5);
    soundStreamGetTime(stream);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (tagClaimsTooManyFrames(data, size)) return -1;  // and not kept in the corpus
    int loop = size > 0 && (data[size - 1] & 1);
    SoundStream* stream = soundStreamOpen(data, (int)size, loop);
    if (!stream) return 0;
    playAndSeek(stream);
    soundStreamClose(stream);
    return 0;
}
