// Textures: the record every binder, render target and text routine works on, the loader of the
// archive's images, power-of-two rounding, sprite sheets and the load-progress bar of start-up.
#pragma once
#include "render/render_state.h"  // RenderFlags

struct Texture {
    unsigned int name;  // the GL texture name
    float uScale;       // texture-matrix x scale: caller's u scale x image width / width
    float vScale;       // texture-matrix y scale: caller's v scale x image height / height
    float wScale;
    int width;   // allocated size in texels
    int height;
    RenderFlags flags;  // creation flags: only the no-mipmap and environment-map bits are kept
};

struct SpriteSheet {
    Texture* texture;
    int framesAcross;
    int rows;
};

typedef int (*PixelFn)(int packed);  // R bits 0-7, G 8-15, B 16-23, A 24-31

extern int loadCount;  // progress-bar steps drawn

// Either file may be null, not both; the alpha image's red channel is the alpha and must have the
// colour image's size. Padded with opaque white to powers of two; mipmapped unless RF_NOMIPMAP.
// Fatal: no file, an alpha image of another size, a texture larger than the GL can hold.
Texture* loadTexture(const char* colourFile, const char* alphaFile, PixelFn pixelFn, float uScale,
                     float vScale, float wScale, RenderFlags flags);
int nextPowerOfTwo(int n);  // n itself when display.npotTextures is 1
SpriteSheet* loadSpriteSheet(const char* colourFile, const char* alphaFile, int framesAcross, int rows,
                             RenderFlags flags);
void drawLoadProgress();  // one step of the start-up bar, then a swap; nothing once the show runs
extern void (*loadStepShown)(int step);  // after each step's swap, when set (the test build reports it)
