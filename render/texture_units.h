// The only place that binds textures: unit parameters from a RenderFlags word, plain binding, and
// the two-unit, four-unit and sprite cross-fade combinations. Unit 0 is left active.
#pragma once
#include "render/texture.h"

extern float texGenPlaneS[4];  // object-linear planes for RF_OBJECTLINEAR; effects rewrite them
extern float texGenPlaneT[4];

void setTextureParams(RenderFlags flags);
void bindTexture(const Texture* tex, RenderFlags flags);
void bindTexturePair(const Texture* tex0, RenderFlags flags0, const Texture* tex1, RenderFlags flags1,
                     RenderFlags combine);
void bindTextureStack(const Texture* tex0, RenderFlags flags0, const Texture* tex1, RenderFlags flags1,
                      const Texture* tex2, RenderFlags flags2, const Texture* tex3, RenderFlags flags3,
                      RenderFlags combine1, RenderFlags combine2, RenderFlags combine3);
void setCombineUnit(int unit, const Texture* tex, RenderFlags flags, RenderFlags rgbCombine,
                    RenderFlags alphaCombine);
void bindSpriteBlend(const Texture* tex, RenderFlags flags);
