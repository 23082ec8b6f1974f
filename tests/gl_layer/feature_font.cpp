// The font: text lines of the show's text routine on a glyph grid made here (the show's own font
// needs its data archive), and the full-screen image quads with their clamped overshoot.
#include <cstdlib>  // calloc

#include "feature_draw.h"
#include "feature_scene.h"
#include "feature_textures.h"
#include "render/font.h"          // Font, fontCharset, drawText, drawScreenImageScaled
#include "render/render_state.h"  // the RF_ bits

// What loadFont would measure: each glyph's cell in the grid and an ink width of its own.
static Font* gridFont() {
    Font* font = (Font*)calloc(1, sizeof(Font));
    font->texture = glyphTexture();
    for (int i = 0; i < 8; i++)
        for (int j = 0; j < 8; j++) {
            unsigned char code = (unsigned char)fontCharset[i * 8 + j];
            font->cell[code][0] = (float)(j * 0.125);
            font->cell[code][1] = (float)(i * 0.125);
            font->advance[code] = 0.45f + 0.05f * (float)((i * 8 + j) % 7);
        }
    return font;
}

// A large line, a turned one with a colour per glyph, and a small one drawn from smaller levels.
void drawFontText() {
    static Font* font = gridFont();
    static const float colours[8][4] = {{1, 0.3f, 0.2f, 1}, {0.3f, 1, 0.3f, 0.8f}, {0.3f, 0.4f, 1, 1},
                                        {1, 1, 0.3f, 0.6f}, {0.2f, 1, 1, 1},       {1, 0.4f, 1, 0.9f},
                                        {0.9f, 0.9f, 0.9f, 1}, {1, 0.6f, 0.2f, 1}};
    drawText(font, -0.93f, 0.57f, 0, 0, 0.31f, 1.0f, 0, nullptr, RF_ALPHA, "ab0&");
    drawText(font, 0.04f, -0.12f, 0, 11, 0.23f, 1.1f, 1, colours, RF_ALPHA, "xy$7?k");
    drawText(font, -0.89f, -0.71f, 0, 0, 0.094f, 1.0f, 0, nullptr, RF_ADD, "qrstu-_,.");
}

// The image at 0.55 x 0.6 of the picture, the clamped border around it.
void drawFontScreenImage() {
    drawBackground();
    drawScreenImageScaled(gradientTexture(), 0.85f, 0.55f, 0.6f, 1, RF_ALPHA);
}
