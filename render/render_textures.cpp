// Textures the show makes itself: solid and blank ones, the screen copy, the bloom chains, the
// frame-buffer copy and the in-place re-upload of changed pixels.
#include "render/render_textures.h"

#include <GL/gl.h>

#include <cstdlib>  // malloc, calloc, free

#include "render/display.h"  // display
#include "platform/platform.h"      // currentFrame
#include "render/render_state.h"    // RF_NOMIPMAP, RF_CLAMP, textureFlagMask
#include "render/texture_units.h"   // bindTexture

static const int maxChainLevels = 16;  // the size of TextureChain::levels

static Texture* createFilledTexture(int width, int height, const unsigned char rgba[4], float uScale,
                                    float vScale, float wScale, RenderFlags flags) {
    Texture* tex = new Texture();
    size_t texels = (size_t)width * height;
    unsigned char* pixels = (unsigned char*)malloc(texels * 4);
    for (size_t t = 0; t < texels; t++)
        for (int c = 0; c < 4; c++) pixels[t * 4 + c] = rgba[c];

    glGenTextures(1, &tex->name);
    tex->flags = flags & textureFlagMask;
    tex->width = width;
    tex->height = height;
    tex->uScale = uScale;
    tex->vScale = vScale;
    tex->wScale = wScale;
    glBindTexture(GL_TEXTURE_2D, tex->name);
    if (tex->flags & RF_NOMIPMAP)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    else
        uploadMipmapChain(width, height, pixels);

    free(pixels);
    return tex;
}

Texture* createSolidTexture(int width, int height, int r, int g, int b, int a, float uScale, float vScale,
                            float wScale, RenderFlags flags) {
    const unsigned char rgba[4] = {(unsigned char)r, (unsigned char)g, (unsigned char)b, (unsigned char)a};
    return createFilledTexture(width, height, rgba, uScale, vScale, wScale, flags);
}

Texture* createBlankTexture(int width, int height, float uScale, float vScale, float wScale, RenderFlags flags) {
    const unsigned char rgba[4] = {0, 0, 0, 0};
    return createFilledTexture(width, height, rgba, uScale, vScale, wScale, flags);
}

unsigned int pickColourFormat() {
    GLint red = 0, green = 0, blue = 0, alpha = 0;
    glGetIntegerv(GL_RED_BITS, &red);
    glGetIntegerv(GL_GREEN_BITS, &green);
    glGetIntegerv(GL_BLUE_BITS, &blue);
    glGetIntegerv(GL_ALPHA_BITS, &alpha);
    return red + green + blue + alpha > 31 ? GL_RGBA8 : GL_RGB8;
}

// A render target: the picture-sized used area of a rtWidth x rtHeight texture, in float.
static void setScreenScales(Texture* tex) {
    tex->uScale = (float)display.screenWidth / (float)display.rtWidth;
    tex->vScale = display.screenHeight * settings.pictureAspect / (float)display.rtHeight;
    tex->wScale = 1.0f;
}

static void uploadZeros(const Texture* tex, unsigned int format, const unsigned char* zeros) {
    glBindTexture(GL_TEXTURE_2D, tex->name);
    glTexImage2D(GL_TEXTURE_2D, 0, (GLint)format, tex->width, tex->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, zeros);
}

void computeRenderTargetSize() {
    display.rtWidth = nextPowerOfTwo(display.screenWidth);
    display.rtHeight = nextPowerOfTwo((int)(display.screenHeight * settings.pictureAspect));
}

Texture* createScreenTexture() {
    Texture* tex = new Texture();
    glGenTextures(1, &tex->name);
    tex->width = display.rtWidth;
    tex->height = display.rtHeight;
    tex->flags = RF_CLAMP | RF_NOMIPMAP;  // not masked: binding the screen copy always clamps
    setScreenScales(tex);
    unsigned char* zeros = (unsigned char*)calloc((size_t)display.rtWidth * display.rtHeight, 4);
    uploadZeros(tex, pickColourFormat(), zeros);
    free(zeros);
    return tex;
}

// Levels of halving size while the sides add up to more than 5.
TextureChain* createScreenChain() {
    TextureChain* chain = new TextureChain();
    int w = display.rtWidth, h = display.rtHeight;
    unsigned int format = pickColourFormat();
    unsigned char* zeros = (unsigned char*)calloc((size_t)w * h, 4);
    int i = 0;
    for (; w + h > 5 && i < maxChainLevels; i++) {
        Texture* level = &chain->levels[i];
        glGenTextures(1, &level->name);
        level->width = w;
        level->height = h;
        level->flags = RF_NOMIPMAP;
        setScreenScales(level);  // the same used fraction at every level
        uploadZeros(level, format, zeros);
        w /= 2;
        h /= 2;
    }
    chain->count = i;
    free(zeros);
    return chain;
}

// The picture sits at the lower left of the frame buffer while a render target is current.
void copyScreenToTexture(Texture* tex) {
    bindTexture(tex, 0);
    float usedWidth = tex->width * tex->uScale;
    float usedHeight = tex->height * tex->vScale;
    currentFrame->prepareRead();  // a multisampled capture frame is resolved before it is read
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, (int)usedWidth, (int)usedHeight);
}

// Next level in place: each texel the rounded mean of its 2 x 2 source block. A side of 1 is not
// filtered; the first texels of the buffer are taken as they are.
static void boxFilterLevel(unsigned char* pixels, int* width, int* height) {
    int w = *width, h = *height;
    if (w < 2 || h < 2) {
        *width = (w + 1) / 2;
        *height = (h + 1) / 2;
        return;
    }
    int newWidth = w / 2, newHeight = h / 2;
    // Writing texel (x, y) never overwrites a source texel of a later one, so in place is safe.
    for (int y = 0; y < newHeight; y++) {
        for (int x = 0; x < newWidth; x++) {
            const unsigned char* top = pixels + ((size_t)(2 * y) * w + 2 * x) * 4;
            const unsigned char* bottom = top + (size_t)w * 4;
            unsigned char* out = pixels + ((size_t)y * newWidth + x) * 4;
            for (int c = 0; c < 4; c++)
                out[c] = (unsigned char)((top[c] + top[4 + c] + bottom[c] + bottom[4 + c] + 2) / 4);
        }
    }
    *width = newWidth;
    *height = newHeight;
}

void updateTexture(Texture* tex, unsigned char* pixels) {
    bindTexture(tex, 0);
    int w = tex->width, h = tex->height;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (tex->flags & RF_NOMIPMAP) return;
    for (int level = 1; w > 1 || h > 1; level++) {
        boxFilterLevel(pixels, &w, &h);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
}
