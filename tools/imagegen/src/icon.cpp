#include "icon.h"

#include "logo.h"  // drawLogoBackdrop, drawGlowingText, drawAmberText

namespace {
// The tile is drawn in the logo's own units: a 100 x 100 square, the middle of the logo's
// backdrop, where the sunset stands on the horizon.
const double TILE = 100;

void roundedTile(cairo_t* cr) {
    const double r = 16, pi = 3.14159265358979;
    cairo_new_path(cr);
    cairo_arc(cr, TILE - r, r, r, -pi / 2, 0);
    cairo_arc(cr, TILE - r, TILE - r, r, 0, pi / 2);
    cairo_arc(cr, r, TILE - r, r, pi / 2, pi);
    cairo_arc(cr, r, r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}
}  // namespace

cairo_surface_t* drawIcon(int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size / TILE, size / TILE);
    roundedTile(cr);
    cairo_clip(cr);
    cairo_save(cr);
    cairo_translate(cr, -(LOGO_WIDTH - TILE) / 2, 0);
    drawLogoBackdrop(cr);
    cairo_restore(cr);
    drawGlowingText(cr, "TVL", 40, 24, 56, TILE);
    drawAmberText(cr, "02", 26, 92, TILE);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

bool writeIconPng(int size, const std::string& path) {
    cairo_surface_t* surface = drawIcon(size);
    bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}
