// The caller-clock backend: no device and no thread. The caller moves the clock by whole sample
// frames and takes the mix, so every position is exact and repeatable (tests, frame capture).
#include "platform/sound.h"
#include "platform/sound_backend.h"  // the mixer and the device operations

#include <cstring>  // memset

void soundCallerAdvance(long frames, short* out) {
    if (frames <= 0) return;
    if (out) memset(out, 0, (size_t)frames * 2 * sizeof(short));
    if (soundRunning(SOUND_CALLER_CLOCK)) soundMixChannels(frames, out);
}
