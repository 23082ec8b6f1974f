// Textures the show makes itself: solid and blank ones, screen copies and the halving render
// target chains of the bloom, with the show's own windowed-sinc mipmap builder.
#pragma once
#include "assets/texture.h"

struct TextureChain {
    int count;
    Texture levels[16];  // level 0 the largest
};

Texture* createSolidTexture(int width, int height, int r, int g, int b, int a, float uScale, float vScale,
                            float wScale, RenderFlags flags);
Texture* createBlankTexture(int width, int height, float uScale, float vScale, float wScale, RenderFlags flags);
Texture* createScreenTexture();
TextureChain* createScreenChain();
void copyScreenToTexture(Texture* tex);
void updateTexture(Texture* tex, unsigned char* pixels);  // overwrites pixels
void uploadMipmapChain(int width, int height, unsigned char* pixels);  // overwrites pixels
unsigned int pickColourFormat();
