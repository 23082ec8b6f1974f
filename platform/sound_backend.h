// Between the sound layer's shared part (sound.cpp) and its backends; callers of the layer never
// include this.
#pragma once
#include "platform/sound.h"  // SoundBackend

// The shared mixer: adds frames of every playing channel into out (saturating), advances them and
// fires their callbacks. The device backend calls it from its audio callback.
void soundMixChannels(long frames, short* out);
int soundRunning(SoundBackend backend);  // 1 when the layer is up on that backend
int soundDeviceOpen(int mixRate);  // 1 when an output device runs
void soundDeviceClose();
void soundDeviceLock();  // keeps the audio callback out while the main thread changes streams
void soundDeviceUnlock();
// Frames of device time since the last mix began to be heard; negative while the device still
// plays earlier mixes it has queued.
long soundDeviceFramesSinceMix();
