// The glow: the frame copied into a chain of halving render targets, blurred level by level,
// then composited back over the letterboxed screen.
#pragma once
#include "assets/render_textures.h"  // TextureChain

void bloomPass(TextureChain* chain, int squarings, float radius, int taps, const float tint[4]);
void compositeChain(TextureChain* chain, float weight, RenderFlags flags);
