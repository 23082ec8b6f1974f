// The input is an MPEG audio file in memory: the sound layer opens (decodes) it, plays a little
// of it on the caller clock, seeks and closes it. Nothing here is fatal, so leaks count.
#include <cstddef>  // size_t
#include <cstdint>  // uint8_t
#include <cstdlib>  // abort

#include "platform/sound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    soundSelectBackend(SOUND_CALLER_CLOCK);
    if (!soundInit(44100)) abort();
    return 0;
}

static int onEvent(SoundStream*, void*, int, int) { return 1; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (int loop = 0; loop < 2; loop++) {
        SoundStream* stream = soundStreamOpen(data, (int)size, loop);
        if (!stream) continue;
        soundStreamSetEndCallback(stream, onEvent, 0);
        soundStreamAddSyncPoint(stream, soundStreamLengthMs(stream) / 2, "middle");
        soundStreamSetSyncCallback(stream, onEvent, 0);
        int channel = soundStreamPlayPaused(stream);
        soundSetPaused(channel, 0);
        short mix[2 * 2048];
        soundCallerAdvance(2048, mix);
        soundStreamSetTime(stream, soundStreamLengthMs(stream) - 10);
        soundCallerAdvance(2048, mix);
        soundStreamSetTime(stream, -5);
        soundStreamGetTime(stream);
        soundStreamClose(stream);
    }
    return 0;
}
