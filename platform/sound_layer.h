// What the sound layer's implementations share (the desktops' mixer in platform/mixer/, a
// platform's own where its folder has the whole layer): the error state, soundInit's checks and
// the device it runs on, the channel table. Callers of the layer never include this.
#pragma once
#include <string>
#include <vector>

#include "platform/sound.h"

struct SoundRun {
    int up = 0;
    const SoundDeviceOps* device = nullptr;  // the one soundInit opened
    int rate = 0;
};
extern SoundRun soundRun;
extern SoundStream* soundChannels[SOUND_CHANNELS];

// Codes as in the song clock's table: 1 init twice, 2 not initialised, 3 output device,
// 10 unknown format, 11 error loading, 14 invalid parameter, 16 no free channel.
void soundSetError(int code, const std::string& detail);

enum SoundOpened { SOUND_NOT_OPENED = 0, SOUND_OPENED = 1, SOUND_ALREADY_UP = 2 };
// soundInit's work on currentSoundDevice: checks the rate, opens the device (noDevice says why
// when it does not open), empties the channels. Up already with that device and rate, nothing.
SoundOpened soundOpenDevice(int mixRate, const char* noDevice);
// The layer is up and there is data to open, else 0 with the error set.
int soundCanOpen(const void* data, int length);
// The layer is up and there is a stream, else 0 with the error set.
int soundCanPlay(const SoundStream* stream);
// A sync point of a stream: the frame it lies at and its name.
struct SoundSyncPoint {
    long frame;
    std::string name;
};
// What a stream tells its caller: its end (once until a seek before it) and its sync points.
struct SoundStreamEvents {
    int endNotified = 0;
    SoundStreamCallback endCallback = nullptr;
    int endUser = 0;
    SoundStreamCallback syncCallback = nullptr;
    int syncUser = 0;
    std::vector<SoundSyncPoint> syncPoints;
};
// Calls back with each point's name that lies in frames from .. to - 1 (unwrapped within one pass).
void soundNotifySyncPoints(SoundStream* stream, const SoundStreamEvents& events, long from, long to);
// Calls back the end, unless it has been told since the last seek before it.
void soundNotifyEnd(SoundStream* stream, SoundStreamEvents* events);

// The stream's channel: `current` when it has one, else the first free one, which it takes;
// -1 with the error set when all are playing.
int soundTakeChannel(SoundStream* stream, int current);
