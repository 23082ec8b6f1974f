// Textures the show makes itself: solid and blank ones, screen copies and the halving render
// target chains of the bloom, with the show's own windowed-sinc mipmap builder.
#pragma once
#include "render/texture.h"

struct TextureChain {
    int count;
    Texture levels[16];  // level 0 the largest
};

Texture* createSolidTexture(int width, int height, int r, int g, int b, int a, float uScale, float vScale,
                            float wScale, RenderFlags flags);
Texture* createBlankTexture(int width, int height, float uScale, float vScale, float wScale, RenderFlags flags);
// display.rtWidth, display.rtHeight: powers of two holding the picture, from the screen size and
// pictureAspect.
void computeRenderTargetSize();
Texture* createScreenTexture();     // rtWidth x rtHeight, one level, always clamped
TextureChain* createScreenChain();  // halving levels while width + height > 5
void copyScreenToTexture(Texture* tex);  // the used area, from the frame buffer's lower left
// Re-uploads the texture's width x height RGBA texels, with box-filtered levels unless it has
// RF_NOMIPMAP. Overwrites pixels.
void updateTexture(Texture* tex, unsigned char* pixels);
// Level 0 and every smaller level of the bound GL_TEXTURE_2D, by the windowed-sinc filter.
// Overwrites pixels; working memory comes from the scratch arena.
void uploadMipmapChain(int width, int height, unsigned char* pixels);
unsigned int pickColourFormat();  // GL_RGBA8 when the frame buffer has 32 colour bits, else GL_RGB8
