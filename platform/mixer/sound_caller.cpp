// The caller clock: no device and no thread. The caller moves the clock by whole sample frames and
// takes the mix, so every position is exact and repeatable (tests, frame capture).
#include "platform/sound.h"
#include "platform/mixer/sound_backend.h"  // the mixer

#include <climits>  // LONG_MAX
#include <cstring>  // memset

static int openCallerClock(int) { return 1; }
static void nothing() {}
static long everyMixHeard() { return LONG_MAX; }  // a mix is heard the moment it is taken

const SoundDeviceOps callerClock = {openCallerClock, nothing, nothing, nothing, everyMixHeard};

void soundCallerAdvance(long frames, short* out) {
    if (frames <= 0) return;
    if (out) memset(out, 0, (size_t)frames * 2 * sizeof(short));
    if (soundRunningOn(&callerClock)) soundMixChannels(frames, out);
}
