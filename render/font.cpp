// The bitmap font: glyph widths measured from the 8 x 8 glyph image, proportional text lines on
// the 2D overlay, and the two full-screen image quads of the timeline.
#include "render/font.h"

#include <GL/gl.h>
#include <cstdarg>  // va_list
#include <cstdio>   // vsnprintf
#include <cstdlib>  // calloc, free

#include "assets/jpeg.h"           // readJpeg
#include "platform/errors.h"       // fatalErrorf
#include "render/render_state.h"   // pushRenderState, popRenderState, setOverlayState, RF_CLAMP
#include "render/texture_units.h"  // bindTexture

// Row by row as in the glyph image; the three Latin-1 letters are written as bytes.
const char fontCharset[65] =
    "abcdefgh"
    "ijklmnop"
    "qrstuvwx"
    "yz\xE5\xE4\xF6"
    "012"
    "345678" "9+"
    "!\"#&/()="
    "?@$[]{}\\"
    "*';:_,.-";

static char drawBuffer[8000];
static char widthBuffer[8000];

// Ink is a red byte above 8; cells are scanned column by column.
static int columnHasInk(const unsigned char* image, int width, int left, int top, int x, int cellHeight) {
    for (int y = 0; y < cellHeight; y++)
        if (image[((top + y) * width + left + x) * 3] > 8) return 1;
    return 0;
}

static void measureGlyph(Font* font, const unsigned char* image, int width, int height, int row, int column,
                         unsigned char code) {
    int cellWidth = width / 8, cellHeight = height / 8;
    int left = column * width / 8, top = row * height / 8;  // integer divisions of the products
    int start = -1, end = -1;
    for (int x = 0; x < cellWidth && start < 0; x++)
        if (columnHasInk(image, width, left, top, x, cellHeight)) start = x;
    for (int x = cellWidth - 1; x >= 0 && end < 0; x--)
        if (columnHasInk(image, width, left, top, x, cellHeight)) end = x;
    if (start == -1 || end == -1 || start == end)
        fatalErrorf("les erreurs du not finding le start/end of font no %i, start=%i, end=%i", code, start, end);
    font->advance[code] = (float)((end - start) / (width * 0.125));
}

Font* loadFont(const char* colourFile, const char* alphaFile, PixelFn pixelFn, const char* charset) {
    Font* font = (Font*)calloc(1, sizeof(Font));  // every advance and cell starts at 0
    font->texture = loadTexture(colourFile, alphaFile, pixelFn, 1.0f, 1.0f, 1.0f, 0);
    int width = 0, height = 0;
    unsigned char* image = readJpeg(colourFile, &width, &height);
    for (int i = 0; i < 8; i++) {
        for (int j = 0; j < 8; j++) {
            unsigned char code = (unsigned char)charset[i * 8 + j];
            font->cell[code][0] = (float)(j * 0.125);
            font->cell[code][1] = (float)(i * 0.125);
            font->cell[code][2] = 0.0f;
            measureGlyph(font, image, width, height, i, j, code);
        }
    }
    free(image);
    return font;
}

// The alignment sum: half a glyph quad per space, the spaced glyph width otherwise; the sum is
// rounded to float after every step.
static float lineSum(const Font* font, float spacing, const char* text) {
    float sum = 0.0f;
    for (const unsigned char* c = (const unsigned char*)text; *c; c++) {
        if (*c == ' ')
            sum = (float)(sum + 0.5);
        else
            sum = (float)(sum + (font->advance[*c] + 0.05) * spacing);
    }
    return sum;
}

static void drawGlyphQuad(float u, float v) {
    glBegin(GL_QUADS);
    glTexCoord2f(u, v);
    glVertex2f(-1, 1);
    glTexCoord2f(u + 0.125f, v);
    glVertex2f(1, 1);
    glTexCoord2f(u + 0.125f, v + 0.125f);
    glVertex2f(1, -1);
    glTexCoord2f(u, v + 0.125f);
    glVertex2f(-1, -1);
    glEnd();
}

// Glyph units: one quad is 2 wide; the pen moves twice a glyph's term of the alignment sum, so
// align 1 centres the line on the pen start and align 2 ends it there.
void drawTextLine(const Font* font, float spacing, int align, const float (*colours)[4], const char* text) {
    if (align != 0) glTranslatef(-lineSum(font, spacing, text) * align, 0, 0);
    const unsigned char* chars = (const unsigned char*)text;
    for (int i = 0; chars[i]; i++) {
        unsigned char ch = chars[i];
        if (ch == ' ') {
            glTranslatef(1.0f, 0, 0);  // its colour entry is skipped with it
            continue;
        }
        float g = (float)(font->advance[ch] + 0.05);
        if (colours) glColor4fv(colours[i]);
        if (i == 0) glTranslatef(1, 0, 0);
        glPushMatrix();
        glTranslatef(-(1 - g), 0, 0);
        drawGlyphQuad(font->cell[ch][0], font->cell[ch][1]);
        glPopMatrix();
        glTranslatef(2 * g * spacing, 0, 0);
    }
    glColor4f(1, 1, 1, 1);
}

void drawText(const Font* font, float x, float y, int vertical, float angle, float size, float spacing,
              int align, const float (*colours)[4], RenderFlags flags, const char* format, ...) {
    float aspect = (float)font->texture->height / (float)font->texture->width;
    pushRenderState();
    setOverlayState(flags | 0x140);
    // The position turns with the text about the picture centre; 9/16 keeps glyphs square on 16:9.
    glRotatef(angle, 0, 0, 1);
    glTranslatef(x, y, 0);
    glScalef(size, size * aspect, 1);
    glScalef(0.5625f, 1, 1);
    if (vertical != 0) glRotatef(90, 0, 0, 1);
    bindTexture(font->texture, flags);
    va_list args;
    va_start(args, format);
    vsnprintf(drawBuffer, sizeof drawBuffer, format, args);  // longer texts are cut at 7999 bytes
    va_end(args);
    drawTextLine(font, spacing, align, colours, drawBuffer);
    popRenderState();
}

float textWidth(const Font* font, float size, float spacing, const char* format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(widthBuffer, sizeof widthBuffer, format, args);
    va_end(args);
    return lineSum(font, spacing, widthBuffer) * size * 2;
}

// The quad overshoots the picture by half on every side; the clamped border fills the overshoot
// and texture coordinates 0..1 land exactly on -1..1.
static void drawImageQuad(int rowsBottomUp) {
    float top = rowsBottomUp ? 1.25f : -0.25f, bottom = rowsBottomUp ? -0.25f : 1.25f;
    glBegin(GL_POLYGON);
    glTexCoord2f(-0.25f, bottom);
    glVertex2f(-1.5f, -1.5f);
    glTexCoord2f(1.25f, bottom);
    glVertex2f(1.5f, -1.5f);
    glTexCoord2f(1.25f, top);
    glVertex2f(1.5f, 1.5f);
    glTexCoord2f(-0.25f, top);
    glVertex2f(-1.5f, 1.5f);
    glEnd();
}

void drawScreenImage(const Texture* texture, float brightness, RenderFlags flags) {
    pushRenderState();
    setOverlayState(flags);
    bindTexture(texture, flags | RF_CLAMP);
    glColor4f(brightness, brightness, brightness, brightness);
    drawImageQuad(0);
    popRenderState();
}

void drawScreenImageScaled(const Texture* texture, float brightness, float sx, float sy, float sz,
                           RenderFlags flags) {
    pushRenderState();
    setOverlayState(flags);
    bindTexture(texture, flags | RF_CLAMP);
    glScalef(sx, sy, sz);
    glColor4f(brightness, brightness, brightness, brightness);
    drawImageQuad(1);
    popRenderState();
}
