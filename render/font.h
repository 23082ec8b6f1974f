// The bitmap font measured from its glyph grid, text layout, and the full-screen image quads.
#pragma once
#include "render/texture.h"

struct Font {
    Texture* texture;
    float advance[256];  // ink width as a fraction of the cell width; 0 outside the set
    float cell[256][3];  // u, v of the glyph cell's corner, third always 0
};

extern const char fontCharset[65];  // the 64 characters of the glyph grid, row by row

Font* loadFont(const char* colourFile, const char* alphaFile, PixelFn pixelFn, const char* charset);
void drawText(const Font* font, float x, float y, int vertical, float angle, float size, float spacing,
              int align, const float (*colours)[4], RenderFlags flags, const char* format, ...)
    __attribute__((format(printf, 11, 12)));
void drawTextLine(const Font* font, float spacing, int align, const float (*colours)[4], const char* text);
float textWidth(const Font* font, float size, float spacing, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
void drawScreenImage(const Texture* texture, float brightness, RenderFlags flags);
void drawScreenImageScaled(const Texture* texture, float brightness, float sx, float sy, float sz,
                           RenderFlags flags);
