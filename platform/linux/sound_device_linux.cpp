// The output device: SDL audio output pulls the mix in buffers of about 1024 frames; the clock
// is the first frame of the buffer now playing plus the device time since it was handed over.
#include "platform/platform.h"  // outputDevice
#include "platform/sound.h"
#include "platform/mixer/sound_backend.h"  // the mixer

#include <SDL.h>

#include <cstring>  // memset

static SDL_AudioDeviceID device = 0;
static int deviceRate = 0;
static Uint64 lastMixCounter = 0;  // performance counter when the last buffer was handed over

// Runs on SDL's audio thread, which holds the device lock meanwhile. The buffer it fills is the
// next to be played, and SDL asks for it when the previous one has been consumed.
static void SDLCALL fillDeviceBuffer(void*, Uint8* buffer, int bytes) {
    lastMixCounter = SDL_GetPerformanceCounter();
    memset(buffer, 0, (size_t)bytes);
    soundMixChannels(bytes / (2 * (int)sizeof(short)), (short*)buffer);
}

static int openDevice(int mixRate) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = mixRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = fillDeviceBuffer;
    SDL_AudioSpec obtained;
    // No changes allowed: SDL converts to whatever the hardware takes, our side stays exact.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    deviceRate = mixRate;
    lastMixCounter = SDL_GetPerformanceCounter();
    SDL_PauseAudioDevice(device, 0);  // the device always runs; streams pause on their channels
    return 1;
}

static void closeDevice() {
    if (device != 0) SDL_CloseAudioDevice(device);  // waits for a running callback to return
    device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

static void lockDevice() {
    if (device != 0) SDL_LockAudioDevice(device);
}

static void unlockDevice() {
    if (device != 0) SDL_UnlockAudioDevice(device);
}

// Read under the device lock, so the counter is the one of the mix the streams last took part in.
static long framesSinceMix() {
    Uint64 elapsed = SDL_GetPerformanceCounter() - lastMixCounter;
    return (long)((double)elapsed * deviceRate / (double)SDL_GetPerformanceFrequency());
}

const SoundDeviceOps outputDevice = {openDevice, closeDevice, lockDevice, unlockDevice, framesSinceMix};
