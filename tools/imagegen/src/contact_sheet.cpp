/*
 * Lays a set of images out as captioned thumbnails on one canvas and saves it as a PNG.
 * writeContactSheet sizes the canvas from the number of entries, paints the background, the logo
 * and the heading, then walks the entries in row order. Each picture is first shrunk in plain RGB
 * bytes and only then turned into a cairo surface, so cairo itself does no scaling.
 */
#include "contact_sheet.h"

#include <algorithm>  // max
#include <cstdio>     // snprintf

#include "canvas.h"

namespace {
const int COLUMNS = 6;
const int THUMB = 200;
const int PAD = 14;
const int LABEL = 34;
const int HEADER = 130;

// The caller owns the returned surface and must destroy it.
cairo_surface_t* surfaceFromImage(const RgbImage& image) {
    cairo_surface_t* surface = newCanvas(image.width, image.height);
    pictureToCanvas(fromRgbImage(image), surface);
    return surface;
}

// The image scaled to fit a THUMB square, each texel of the thumbnail the average of the image
// texels it covers (or the nearest texel when enlarging).
RgbImage thumbnail(const RgbImage& image) {
    // The longer side becomes THUMB: a 1024 x 512 image gets 200 x 100. The max below keeps at
    // least one texel on a very thin image.
    double scale = double(THUMB) / std::max(image.width, image.height);
    RgbImage t;
    t.width = std::max(1, int(image.width * scale + 0.5));
    t.height = std::max(1, int(image.height * scale + 0.5));
    t.bytes.resize(size_t(t.width) * t.height * 3);
    for (int y = 0; y < t.height; y++) {
        // At 1024 to 200 a row covers 5.12 source rows, so row 0 takes 0..4 and row 1 takes 5..9.
        // When enlarging, both ends can truncate to the same row, and y0 + 1 still yields one.
        int y0 = int(y / scale), y1 = std::max(y0 + 1, int((y + 1) / scale));
        for (int x = 0; x < t.width; x++) {
            int x0 = int(x / scale), x1 = std::max(x0 + 1, int((x + 1) / scale));
            unsigned sum[3] = {0, 0, 0}, n = 0;
            for (int sy = y0; sy < y1 && sy < image.height; sy++) {
                for (int sx = x0; sx < x1 && sx < image.width; sx++, n++) {
                    for (int c = 0; c < 3; c++) sum[c] += image.bytes[(size_t(sy) * image.width + sx) * 3 + c];
                }
            }
            // Adding n / 2 rounds to nearest instead of down.
            for (int c = 0; c < 3; c++) t.bytes[(size_t(y) * t.width + x) * 3 + c] = (unsigned char)((sum[c] + n / 2) / n);
        }
    }
    return t;
}

void drawThumbnail(cairo_t* cr, const RgbImage& image, double x, double y) {
    RgbImage small = thumbnail(image);
    cairo_surface_t* source = surfaceFromImage(small);
    double w = small.width, h = small.height;
    // Whole-pixel offsets keep the thumbnail from being resampled; the border's half-pixel offset
    // puts its 1-wide line on one pixel row.
    cairo_set_source_surface(cr, source, x + int((THUMB - w) / 2), y + int((THUMB - h) / 2));
    cairo_paint(cr);
    cairo_surface_destroy(source);
    cairo_rectangle(cr, x + (THUMB - w) / 2 - 0.5, y + (THUMB - h) / 2 - 0.5, w + 1, h + 1);
    cairo_set_source_rgb(cr, 0.35, 0.35, 0.4);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void drawCaption(cairo_t* cr, const SheetEntry& e, double x, double y) {
    useShowFont(cr, 15);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
    cairo_move_to(cr, x, y + 15);
    cairo_show_text(cr, e.name.c_str());
    char size[32];
    snprintf(size, sizeof size, "%d x %d", e.image.width, e.image.height);
    useShowFont(cr, 12);
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.65);
    cairo_move_to(cr, x, y + 30);
    cairo_show_text(cr, size);
}
}  // namespace

bool writeContactSheet(const std::string& path, const std::vector<SheetEntry>& entries, const RgbImage& logo) {
    // Rounds up, so 13 entries take 3 rows.
    int rows = (int(entries.size()) + COLUMNS - 1) / COLUMNS;
    int width = PAD + COLUMNS * (THUMB + PAD), height = HEADER + rows * (THUMB + LABEL + PAD) + PAD;
    cairo_surface_t* sheet = newCanvas(width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    cairo_paint(cr);
    cairo_surface_t* logoSurface = surfaceFromImage(logo);
    cairo_set_source_surface(cr, logoSurface, PAD, PAD);
    cairo_paint(cr);
    cairo_surface_destroy(logoSurface);
    useShowFont(cr, 22);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
    cairo_move_to(cr, PAD * 2 + 320, PAD + 40);
    cairo_show_text(cr, "the show's images and the setup logo");
    for (size_t i = 0; i < entries.size(); i++) {
        // Entry 7 sits in column 1 of row 1, at x = 228 and y = 378.
        double x = PAD + (i % COLUMNS) * (THUMB + PAD), y = HEADER + (i / COLUMNS) * (THUMB + LABEL + PAD);
        drawThumbnail(cr, entries[i].image, x, y);
        drawCaption(cr, entries[i], x, y + THUMB + 2);
    }
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}
