// The glow: the frame copied into a chain of halving render targets, blurred level by level,
// then composited back over the letterboxed screen.
#pragma once
#include "render/render_textures.h"  // TextureChain

// Copies the frame into level 0 and blurs each level into the next: the average of taps copies
// shifted on a circle (radius over the destination's size), tinted at level 1, which is then
// squared squarings times. Leaves currentTarget at the last level.
void bloomPass(TextureChain* chain, int squarings, float radius, int taps, const float tint[4]);
// Level 0 over the letterboxed screen, every further level added times weight.
void compositeChain(TextureChain* chain, float weight, RenderFlags flags);
