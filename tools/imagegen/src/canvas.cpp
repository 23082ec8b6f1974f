/*
 * Moves pixels between Cairo's packed 8-bit surfaces and float pictures, and sets up colour and
 * text for drawing. Direct access to a surface's memory is bracketed by a flush before it and,
 * after writing, a mark-dirty call. Text drawing shares one font face, loaded on first use and
 * kept in a static. Surfaces from newCanvas belong to the caller, who destroys them.
 */
#include "canvas.h"

#include <cstdio>
#include <cstdlib>  // exit

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

cairo_surface_t* newCanvas(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return surface;
}

// RGB24 pixels are 32-bit words 0x00RRGGBB.
Picture pictureFromCanvas(cairo_surface_t* surface) {
    // Drawing that Cairo still holds back must land in memory before the pixels are read.
    cairo_surface_flush(surface);
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Picture p = newPicture(width, height, {0, 0, 0});
    for (int y = 0; y < height; y++) {
        // Rows are stride bytes apart, which may be more than width * 4, so each row is found by
        // bytes before the cast to words.
        const uint32_t* row = (const uint32_t*)(data + size_t(y) * stride);
        for (int x = 0; x < width; x++) {
            uint32_t v = row[x];
            setPixel(p, x, y, {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f});
        }
    }
    return p;
}

std::vector<float> maskFromCanvas(cairo_surface_t* surface) {
    Picture p = pictureFromCanvas(surface);
    std::vector<float> mask(size_t(p.width) * p.height);
    // The picture holds three floats per pixel, red first.
    for (size_t i = 0; i < mask.size(); i++) mask[i] = p.rgb[i * 3];
    return mask;
}

static uint32_t channelByte(float v) {
    // Phrased this way so that NaN also becomes 0; converting it to an integer would be undefined.
    // In range, values round to nearest: 0.5 gives 128.
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return uint32_t(v * 255.0f + 0.5f);
}

// Loops over the picture's size, so the surface must be at least as large. Pixels outside the
// picture keep what they had.
void pictureToCanvas(const Picture& p, cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < p.height; y++) {
        uint32_t* row = (uint32_t*)(data + size_t(y) * stride);
        for (int x = 0; x < p.width; x++) {
            Colour c = pixelAt(p, x, y);
            row[x] = 0xff000000u | channelByte(c.r) << 16 | channelByte(c.g) << 8 | channelByte(c.b);
        }
    }
    // Tells Cairo the pixels changed outside its own calls, so it drops anything it has cached of
    // them.
    cairo_surface_mark_dirty(surface);
}

const char* showFontPath() { return IMAGEGEN_FONT_PATH; }

// Later calls return the same pointer. The static keeps its reference, so callers borrow the face
// and must not destroy it.
cairo_font_face_t* showFontFace() {
    static cairo_font_face_t* face = nullptr;
    if (face) return face;
    // Opened once only to tell a missing file from one that FreeType cannot load, as the two get
    // different messages.
    FILE* probe = fopen(showFontPath(), "rb");
    if (!probe) {
        fprintf(stderr, "tvl02-imagegen: font file %s is missing (install the Debian package fonts-play)\n",
                showFontPath());
        exit(1);
    }
    fclose(probe);
    FT_Library library;
    FT_Face ftFace;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, showFontPath(), 0, &ftFace) != 0) {
        fprintf(stderr, "tvl02-imagegen: cannot load the font file %s\n", showFontPath());
        exit(1);
    }
    // Lives for the whole run, like the library and the face under it.
    face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    return face;
}

void setSource(cairo_t* cr, Colour c, float alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void useShowFont(cairo_t* cr, double size) {
    cairo_set_font_face(cr, showFontFace());
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    // With neither outlines nor advances snapped to whole pixels, text keeps its proportions at
    // every size.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}
