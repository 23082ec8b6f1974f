// The input is an MPEG audio file in memory: the sound layer opens it (the header scan), then
// plays a little of it on the caller clock, seeks into the middle, near the end and before the
// start (each seek waits for the decoder thread to get there), and closes it. The last byte's
// low bit picks a looping stream or a plain one (the decoding is the same, so one open per
// input). Nothing here is fatal, so leaks count. A header claiming more than the bytes can hold
// is the sound layer's to refuse, so every input is tried.
#include <algorithm>  // min
#include <cstddef>  // size_t
#include <cstdint>  // uint8_t
#include <cstdlib>  // abort

#include "platform/sound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    currentSoundDevice = &callerClock;
    if (!soundInit(44100)) abort();
    return 0;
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
    int loop = size > 0 && (data[size - 1] & 1);
    SoundStream* stream = soundStreamOpen(data, (int)size, loop);
    if (!stream) return 0;
    playAndSeek(stream);
    soundStreamClose(stream);
    return 0;
}
