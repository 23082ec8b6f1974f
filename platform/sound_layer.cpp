#include "platform/sound_layer.h"

SoundRun soundRun;
SoundStream* soundChannels[SOUND_CHANNELS];

static int lastError = 0;
static std::string lastDetail;

void soundSetError(int code, const std::string& detail) {
    lastError = code;
    lastDetail = detail;
}

int soundGetError() { return lastError; }
const char* soundErrorDetail() { return lastDetail.c_str(); }

SoundOpened soundOpenDevice(int mixRate, const char* noDevice) {
    if (soundRun.up) {
        if (soundRun.device == currentSoundDevice && soundRun.rate == mixRate) return SOUND_ALREADY_UP;
        soundSetError(1, "the sound layer is already running with another device or rate");
        return SOUND_NOT_OPENED;
    }
    if (mixRate < 8000) {
        soundSetError(14, "mix rate below 8000 Hz");
        return SOUND_NOT_OPENED;
    }
    if (!currentSoundDevice->open(mixRate)) {
        soundSetError(3, noDevice);
        return SOUND_NOT_OPENED;
    }
    for (SoundStream*& channel : soundChannels) channel = nullptr;
    soundRun = {1, currentSoundDevice, mixRate};
    soundSetError(0, "");
    return SOUND_OPENED;
}

static int soundIsUp() {
    if (soundRun.up) return 1;
    soundSetError(2, "the sound layer is not initialised");
    return 0;
}

int soundCanOpen(const void* data, int length) {
    if (!soundIsUp()) return 0;
    if (!data || length <= 0) {
        soundSetError(14, "no data");
        return 0;
    }
    return 1;
}

int soundCanPlay(const SoundStream* stream) {
    if (!soundIsUp()) return 0;
    if (!stream) {
        soundSetError(14, "no stream");
        return 0;
    }
    return 1;
}

int soundTakeChannel(SoundStream* stream, int current) {
    int channel = current;
    for (int i = 0; i < SOUND_CHANNELS && channel < 0; i++)
        if (!soundChannels[i]) channel = i;
    if (channel < 0) {
        soundSetError(16, "all channels are playing");
        return -1;
    }
    soundChannels[channel] = stream;
    return channel;
}

void soundNotifySyncPoints(SoundStream* stream, const SoundStreamEvents& events, long from, long to) {
    if (!events.syncCallback) return;
    for (const SoundSyncPoint& point : events.syncPoints)
        if (point.frame >= from && point.frame < to)
            events.syncCallback(stream, (void*)point.name.c_str(), (int)point.name.size(), events.syncUser);
}

void soundNotifyEnd(SoundStream* stream, SoundStreamEvents* events) {
    if (events->endNotified) return;
    events->endNotified = 1;
    if (events->endCallback) events->endCallback(stream, nullptr, 0, events->endUser);
}
