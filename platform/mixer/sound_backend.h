// Between the sound layer's shared part (sound.cpp) and its devices; callers of the layer never
// include this.
#pragma once
#include "platform/sound.h"  // SoundDeviceOps

// The shared mixer: adds frames of every playing channel into out (saturating), advances them and
// fires their callbacks. A device calls it for each buffer it fills, under its own lock.
void soundMixChannels(long frames, short* out);
int soundRunningOn(const SoundDeviceOps* device);  // 1 when the layer is up on that device
