#include "logo.h"

#include <cstdio>  // snprintf

#include "canvas.h"
#include "noise.h"

// Night-blue backdrop with a faint perspective grid sinking to a horizon, like the city below.
void drawLogoBackdrop(cairo_t* cr) {
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, LOGO_HEIGHT);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.02, 0.02, 0.08);
    cairo_pattern_add_color_stop_rgb(sky, 0.62, 0.1, 0.05, 0.2);
    cairo_pattern_add_color_stop_rgb(sky, 0.7, 0.28, 0.1, 0.25);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.02, 0.02, 0.06);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    double horizon = 68;
    cairo_set_line_width(cr, 0.8);
    for (int i = -16; i <= 16; i++) {
        cairo_move_to(cr, LOGO_WIDTH / 2.0 + i * 6, horizon);
        cairo_line_to(cr, LOGO_WIDTH / 2.0 + i * 40, LOGO_HEIGHT);
    }
    for (int j = 1; j < 6; j++) {
        double y = horizon + (LOGO_HEIGHT - horizon) * (j * j) / 25.0;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, LOGO_WIDTH, y);
    }
    cairo_set_source_rgba(cr, 0.3, 0.6, 1.0, 0.35);
    cairo_stroke(cr);
    cairo_pattern_t* sunset = cairo_pattern_create_radial(LOGO_WIDTH / 2.0, horizon, 0, LOGO_WIDTH / 2.0, horizon, 150);
    cairo_pattern_add_color_stop_rgba(sunset, 0, 1.0, 0.55, 0.3, 0.45);
    cairo_pattern_add_color_stop_rgba(sunset, 1, 1.0, 0.3, 0.4, 0);
    cairo_set_source(cr, sunset);
    cairo_rectangle(cr, 0, 0, LOGO_WIDTH, horizon);
    cairo_fill(cr);
    cairo_pattern_destroy(sunset);
    Rng rng = seededRng(1001);
    for (int i = 0; i < 70; i++) {  // stars above the haze
        double x = nextRange(rng, 0, LOGO_WIDTH), y = nextRange(rng, 0, horizon - 12);
        double b = nextRange(rng, 0.25f, 1.0f);
        cairo_rectangle(cr, int(x), int(y), 1, 1);
        cairo_set_source_rgba(cr, 0.8, 0.85, 1.0, b * b * (1 - y / horizon));
        cairo_fill(cr);
    }
    cairo_set_source_rgba(cr, 1.0, 0.6, 0.3, 0.8);
    cairo_move_to(cr, 0, horizon);
    cairo_line_to(cr, LOGO_WIDTH, horizon);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

namespace {
void centredText(cairo_t* cr, const char* text, double size, double baseline, double areaWidth) {
    useShowFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    cairo_move_to(cr, (areaWidth - e.width) / 2 - e.x_bearing, baseline);
}
}  // namespace

void drawGlowingText(cairo_t* cr, const char* text, double size, double top, double baseline, double areaWidth) {
    for (int pass = 0; pass < 4; pass++) {  // glow behind the letters
        centredText(cr, text, size, baseline, areaWidth);
        cairo_text_path(cr, text);
        cairo_set_source_rgba(cr, 0.2, 0.55, 1.0, 0.16);
        cairo_set_line_width(cr, 10 - pass * 2.5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    centredText(cr, text, size, baseline, areaWidth);
    cairo_text_path(cr, text);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, top, 0, baseline);
    cairo_pattern_add_color_stop_rgb(fill, 0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(fill, 0.55, 0.62, 0.88, 1.0);
    cairo_pattern_add_color_stop_rgb(fill, 0.56, 0.35, 0.55, 1.0);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.85, 0.5, 1.0);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

void drawAmberText(cairo_t* cr, const char* text, double size, double baseline, double areaWidth) {
    centredText(cr, text, size, baseline, areaWidth);
    cairo_text_path(cr, text);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    centredText(cr, text, size, baseline, areaWidth);
    cairo_set_source_rgb(cr, 1.0, 0.82, 0.55);
    cairo_show_text(cr, text);
}

RgbImage drawLogo() {
    cairo_surface_t* surface = newCanvas(LOGO_WIDTH, LOGO_HEIGHT);
    cairo_t* cr = cairo_create(surface);
    drawLogoBackdrop(cr);
    drawGlowingText(cr, "Tavrolumines", 46, 16, 52, LOGO_WIDTH);
    drawAmberText(cr, "TVL-02: Pavronic Lume-Ora", 17, 86, LOGO_WIDTH);
    cairo_destroy(cr);
    Picture p = pictureFromCanvas(surface);
    cairo_surface_destroy(surface);
    return toRgbImage(p);
}

std::string logoSource(const RgbImage& logo) {
    std::string s =
        "// The setup dialog's logo, drawn by tvl02-imagegen. Do not edit.\n"
        "#include \"platform/setup_logo.h\"\n\n"
        "const unsigned char setupLogoPixels[SETUP_LOGO_HEIGHT][SETUP_LOGO_WIDTH][3] = {\n";
    char value[8];
    for (int y = 0; y < logo.height; y++) {
        s += "    {";
        for (int x = 0; x < logo.width; x++) {
            const unsigned char* p = &logo.bytes[(size_t(y) * logo.width + x) * 3];
            s += x % 8 == 0 ? "\n     {" : "{";
            for (int c = 0; c < 3; c++) {
                snprintf(value, sizeof value, c < 2 ? "%d," : "%d", p[c]);
                s += value;
            }
            s += x + 1 < logo.width ? "}," : "}";
        }
        s += y + 1 < logo.height ? "},\n" : "}\n";
    }
    s += "};\n";
    return s;
}
