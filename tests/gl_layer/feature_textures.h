// Procedural textures of the scenes: every texel has its own red, green, blue and alpha, so a
// swapped source, operand or channel changes the picture. Each is made once, on first use.
#pragma once
#include "render/texture.h"  // Texture

Texture* checkerTexture();   // 8 x 8, no mipmaps: red across, green up, blue checkered, alpha mixed
Texture* gradientTexture();  // 16 x 16, no mipmaps: smooth ramps in every channel
Texture* ringTexture();      // 16 x 16, no mipmaps: rings about the centre, alpha falling outwards
Texture* maskTexture();      // 8 x 8, no mipmaps: alpha 0 in a block, values about both references elsewhere
Texture* envTexture();       // the checker's texels, made with RF_ENVMAP
Texture* spriteTexture();    // 16 x 32, no mipmaps: two sprite frames, the lower and the upper half
Texture* mipTexture();       // 64 x 64 fine checker with box-filtered mipmaps
Texture* glyphTexture();     // 128 x 128: an 8 x 8 grid of distinct glyphs, ink in the alpha, mipmapped
