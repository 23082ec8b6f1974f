// The sparkle texture: ten drifting white squares rendered into sparkleTexture.
#pragma once
#include "geometry/math.h"  // Vec3

extern Vec3 sparklePoints[1000];  // made on the first call

void sparkleTextureEffect(float size, float phase, int group);
