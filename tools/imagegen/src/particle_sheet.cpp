// electropart: the sprite sheet of the trails and bolts, 1 frame across and 2 rows (the upper and
// the lower half of the image): row 0 a soft round particle, row 1 an electric spark. _c is the
// light on black (also drawn additively), _a its coverage. Everything fades out well inside each
// cell, because the quads are rotated and cells sit next to each other.
#include <algorithm>  // max
#include <cmath>      // exp, sqrt, cos, sin

#include "canvas.h"
#include "generators.h"
#include "noise.h"

namespace {
const int CELL_SIZE = 256;

float cellWindow(float d) { return 1 - smoothStep(0.72f, 0.95f, d); }  // d: 0 centre, 1 edge midpoint

void drawSoftParticle(Picture& sheet) {
    Colour core = {1.0f, 1.0f, 1.0f}, halo = {0.45f, 0.7f, 1.0f};
    float half = CELL_SIZE * 0.5f;
    for (int y = 0; y < CELL_SIZE; y++) {
        for (int x = 0; x < CELL_SIZE; x++) {
            float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
            float d = std::sqrt(dx * dx + dy * dy);
            float c = std::exp(-(d / 0.16f) * (d / 0.16f));
            float h = 0.55f * std::exp(-(d / 0.42f) * (d / 0.42f));
            setPixel(sheet, x, y, scaled(added(scaled(core, c), scaled(halo, h)), cellWindow(d)));
        }
    }
}

// One jagged bolt from the centre outwards, with a chance of a side branch.
void boltPath(cairo_t* cr, Rng& rng, double x, double y, double angle, double length, int depth) {
    const int steps = 9;
    cairo_move_to(cr, x, y);
    double stepLength = length / steps;
    for (int i = 0; i < steps; i++) {
        angle += nextRange(rng, -0.6f, 0.6f);
        x += std::cos(angle) * stepLength;
        y += std::sin(angle) * stepLength;
        cairo_line_to(cr, x, y);
        if (depth == 0 && i > 2 && nextFloat(rng) < 0.22f) {
            double px, py;
            cairo_get_current_point(cr, &px, &py);
            boltPath(cr, rng, px, py, angle + nextRange(rng, -1.1f, 1.1f), length * 0.4, 1);
            cairo_move_to(cr, px, py);
        }
    }
}

void drawSpark(Picture& sheet) {
    cairo_surface_t* surface = newCanvas(CELL_SIZE, CELL_SIZE);
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Rng rng = seededRng(901);
    int bolts = 7;
    for (int b = 0; b < bolts; b++) {
        double angle = b * 2 * M_PI / bolts + nextRange(rng, -0.3f, 0.3f);
        boltPath(cr, rng, CELL_SIZE / 2.0, CELL_SIZE / 2.0, angle, nextRange(rng, 62, 96), 0);
    }
    const double widths[3] = {9, 4.5, 1.8};
    const float alphas[3] = {0.12f, 0.3f, 0.9f};
    // Saturated blue rather than white: the trails pile thousands of these into streams, which
    // take on the colour of the sprite, and the bloom keeps only the colour's strongest channel.
    const Colour tints[3] = {{0.12f, 0.25f, 0.9f}, {0.2f, 0.42f, 1.0f}, {0.38f, 0.6f, 1.0f}};
    for (int pass = 0; pass < 3; pass++) {
        setSource(cr, tints[pass], alphas[pass]);
        cairo_set_line_width(cr, widths[pass]);
        cairo_stroke_preserve(cr);
    }
    cairo_destroy(cr);
    Picture spark = pictureFromCanvas(surface);
    cairo_surface_destroy(surface);
    float half = CELL_SIZE * 0.5f;
    for (int y = 0; y < CELL_SIZE; y++) {
        for (int x = 0; x < CELL_SIZE; x++) {
            float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
            float d = std::sqrt(dx * dx + dy * dy);
            Colour c = added(pixelAt(spark, x, y), scaled(Colour{0.3f, 0.5f, 1.0f}, std::exp(-(d / 0.12f) * (d / 0.12f))));
            c = added(c, scaled(Colour{0.2f, 0.25f, 0.7f}, 0.35f * std::exp(-(d / 0.35f) * (d / 0.35f))));
            setPixel(sheet, x, y + CELL_SIZE, scaled(c, cellWindow(d)));
        }
    }
}
}  // namespace

void drawParticleSheet(std::vector<GeneratedImage>& out) {
    Picture sheet = newPicture(CELL_SIZE, CELL_SIZE * 2, {0, 0, 0});
    drawSoftParticle(sheet);
    drawSpark(sheet);
    std::vector<float> alpha(size_t(sheet.width) * sheet.height);
    for (size_t i = 0; i < alpha.size(); i++) {
        float m = std::max(sheet.rgb[i * 3], std::max(sheet.rgb[i * 3 + 1], sheet.rgb[i * 3 + 2]));
        alpha[i] = clamp01(m * 1.2f);
    }
    out.push_back(finishedMask("electropart_a", alpha, sheet.width, sheet.height, 92));
    out.push_back(finishedImage("electropart_c", sheet, 92, false));
}
