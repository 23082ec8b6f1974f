// neuropol: the show's font, white ink on black, one glyph per 128 x 128 cell, every glyph centred
// in its cell by its ink (the text layout places glyphs by their cell centre and ink width) and
// standing on one baseline. neuropol_a is the exact glyph coverage; the colour image is the same
// glyph thickened by two texels, so filtered edges take white rather than black from around them.
#include "glyph_grid.h"

#include <algorithm>  // max, min
#include <cstdio>
#include <cstdlib>  // exit

#include "canvas.h"
#include "generators.h"

const char* const glyphCharacters[64] = {
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p",
    "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "\u00e5", "\u00e4", "\u00f6", "0", "1", "2",
    "3", "4", "5", "6", "7", "8", "9", "+", "!", "\"", "#", "&", "/", "(", ")", "=",
    "?", "@", "$", "[", "]", "{", "}", "\\", "*", "'", ";", ":", "_", ",", ".", "-"};

const unsigned char glyphCodes[64] = {
    'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p',
    'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', 0xE5, 0xE4, 0xF6, '0', '1', '2',
    '3', '4', '5', '6', '7', '8', '9', '+', '!', '"', '#', '&', '/', '(', ')', '=',
    '?', '@', '$', '[', ']', '{', '}', '\\', '*', '\'', ';', ':', '_', ',', '.', '-'};

namespace {
const double FONT_SIZE = 108;
const double BASELINE = 94;  // from the cell's top
const int MARGIN = 6;        // ink stays this far inside its cell
const int THICKEN = 2;

void drawGlyphs(cairo_t* cr) {
    useShowFont(cr, FONT_SIZE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    for (int n = 0; n < 64; n++) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, glyphCharacters[n], &e);
        double cellX = (n % 8) * GLYPH_CELL, cellY = (n / 8) * GLYPH_CELL;
        bool fits = e.width <= GLYPH_CELL - 2 * MARGIN && BASELINE + e.y_bearing >= MARGIN &&
                    BASELINE + e.y_bearing + e.height <= GLYPH_CELL - MARGIN;
        if (!fits) {
            fprintf(stderr, "tvl02-imagegen: glyph %d of the font grid does not fit its cell\n", n);
            exit(1);
        }
        cairo_move_to(cr, cellX + (GLYPH_CELL - e.width) / 2 - e.x_bearing, cellY + BASELINE);
        cairo_show_text(cr, glyphCharacters[n]);
    }
}

// Grey-scale dilation by a disc of the given radius.
std::vector<float> thickened(const std::vector<float>& mask, int size, int radius) {
    std::vector<float> out(mask.size(), 0.0f);
    for (int y = 0; y < size; y++) {
        for (int x = 0; x < size; x++) {
            float m = 0;
            for (int dy = -radius; dy <= radius; dy++) {
                for (int dx = -radius; dx <= radius; dx++) {
                    int sx = x + dx, sy = y + dy;
                    if (dx * dx + dy * dy > radius * radius + 1 || sx < 0 || sy < 0 || sx >= size || sy >= size) continue;
                    m = std::max(m, mask[size_t(sy) * size + sx]);
                }
            }
            out[size_t(y) * size + x] = m;
        }
    }
    return out;
}
}  // namespace

void drawGlyphGrid(std::vector<GeneratedImage>& out) {
    cairo_surface_t* surface = newCanvas(GLYPH_GRID_SIZE, GLYPH_GRID_SIZE);
    cairo_t* cr = cairo_create(surface);
    drawGlyphs(cr);
    cairo_destroy(cr);
    std::vector<float> coverage = maskFromCanvas(surface);
    cairo_surface_destroy(surface);
    std::vector<float> ink = thickened(coverage, GLYPH_GRID_SIZE, THICKEN);
    out.push_back(finishedMask("neuropol", ink, GLYPH_GRID_SIZE, GLYPH_GRID_SIZE, 95));
    out.push_back(finishedMask("neuropol_a", coverage, GLYPH_GRID_SIZE, GLYPH_GRID_SIZE, 95));
}
