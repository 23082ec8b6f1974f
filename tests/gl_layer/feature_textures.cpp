#include "feature_textures.h"

#include <cstddef>  // size_t
#include <vector>

#include "render/render_state.h"     // RF_NOMIPMAP, RF_ENVMAP
#include "render/render_textures.h"  // createSolidTexture, updateTexture

typedef void (*TexelFn)(int x, int y, unsigned char* rgba);

// The show's own path: a solid texture of the size, then the texels uploaded over it.
static Texture* makeTexture(int width, int height, RenderFlags flags, TexelFn texel) {
    Texture* tex = createSolidTexture(width, height, 0, 0, 0, 0, 1.0f, 1.0f, 1.0f, flags);
    std::vector<unsigned char> pixels((size_t)width * height * 4);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) texel(x, y, &pixels[((size_t)y * width + x) * 4]);
    updateTexture(tex, pixels.data());
    return tex;
}

static void set(unsigned char* rgba, int r, int g, int b, int a) {
    rgba[0] = (unsigned char)r;
    rgba[1] = (unsigned char)g;
    rgba[2] = (unsigned char)b;
    rgba[3] = (unsigned char)a;
}

static void checkerTexel(int x, int y, unsigned char* rgba) {
    set(rgba, 24 + 28 * x, 24 + 28 * y, (x + y) % 2 ? 230 : 50, (x * 3 + y * 5) % 8 * 30 + 25);
}

static void gradientTexel(int x, int y, unsigned char* rgba) {
    set(rgba, 240 - 14 * y, 40 + 12 * x, 60 + 8 * x + 4 * y, 250 - 6 * x - 6 * y);
}

static void ringTexel(int x, int y, unsigned char* rgba) {
    int dx = 2 * x - 15, dy = 2 * y - 15;
    int d = (dx * dx + dy * dy) / 8;  // 0..56
    set(rgba, 128 + (d % 8) * 15, 200 - 3 * d, 40 + 3 * d, 255 - 4 * d);
}

// Alpha values on both sides of the two references (0 and 0.0625, between 15 and 16), exact
// under the nearest filter.
static void maskTexel(int x, int y, unsigned char* rgba) {
    static const int alphas[8] = {0, 1, 15, 16, 17, 30, 90, 255};
    bool hole = x >= 1 && x <= 3 && y >= 1 && y <= 3;
    set(rgba, 240 - 20 * y, 60 + 25 * x, 200, hole ? 0 : alphas[(x + 3 * y) % 8]);
}

static void spriteTexel(int x, int y, unsigned char* rgba) {
    if (y < 16)
        set(rgba, 220 - 10 * y, 30 + 12 * x, 90, 255);
    else
        set(rgba, 40 + 8 * (y - 16), 200 - 6 * x, 230, 255);
}

static void mipTexel(int x, int y, unsigned char* rgba) {
    bool on = (x / 2 + y / 2) % 2;
    set(rgba, on ? 250 : 20, on ? 210 + x / 2 : 40, on ? 30 : 200 - 2 * y, on ? 255 : 120);
}

// A glyph is a few vertical bars of its own widths and a bar across at its own height, inside a
// 16 x 16 cell with a clear margin; the colour darkens down the grid.
static void glyphTexel(int x, int y, unsigned char* rgba) {
    int code = (y / 16) * 8 + x / 16, cx = x % 16, cy = y % 16;
    bool inside = cx >= 2 && cx < 14 && cy >= 2 && cy < 14;
    bool bar = (cx + code) % 5 < 2 || cy == 3 + code % 9;
    set(rgba, 255, 255 - 2 * code, 160 + code, inside && bar ? 255 : 0);
}

Texture* checkerTexture() {
    static Texture* tex = makeTexture(8, 8, RF_NOMIPMAP, checkerTexel);
    return tex;
}

Texture* gradientTexture() {
    static Texture* tex = makeTexture(16, 16, RF_NOMIPMAP, gradientTexel);
    return tex;
}

Texture* ringTexture() {
    static Texture* tex = makeTexture(16, 16, RF_NOMIPMAP, ringTexel);
    return tex;
}

Texture* maskTexture() {
    static Texture* tex = makeTexture(8, 8, RF_NOMIPMAP, maskTexel);
    return tex;
}

Texture* envTexture() {
    static Texture* tex = makeTexture(8, 8, RF_NOMIPMAP | RF_ENVMAP, checkerTexel);
    return tex;
}

Texture* spriteTexture() {
    static Texture* tex = makeTexture(16, 32, RF_NOMIPMAP, spriteTexel);
    return tex;
}

Texture* mipTexture() {
    static Texture* tex = makeTexture(64, 64, 0, mipTexel);
    return tex;
}

Texture* glyphTexture() {
    static Texture* tex = makeTexture(128, 128, 0, glyphTexel);
    return tex;
}
