/*
 * Draws the pieces of the technical diagrams with cairo, each at a position and size given by the
 * caller. A part usually gathers many lines into one path and then strokes them together, which is
 * why strokes are grouped by colour and width rather than by object. The parts share the context
 * and the random generator in Ink: each random draw moves the generator on, so changing the number
 * or order of draws in one part alters what later parts of the same diagram look like. Text goes
 * through inkText, and made-up words come from one table.
 */
#include "diagram_parts.h"

#include <cmath>   // sin, cos, log10, pow
#include <cstdio>  // snprintf

#include "canvas.h"

namespace {
// Strokes what has been gathered since the last stroke or fill and leaves the path empty, so the
// next part can start its own path without picking up old lines.
void strokeWith(Ink& ink, Colour c, float strength, double width) {
    setSource(ink.cr, c, strength);
    cairo_set_line_width(ink.cr, width);
    cairo_stroke(ink.cr);
}

const char* const WORDS[] = {"flux", "phase", "lume", "ora", "pavron", "sector", "gain", "drift", "ring",
                             "orbit", "pulse", "level", "tvl-02", "axis", "node", "delta", "span", "core",
                             "band", "trace", "hull", "grid", "arc", "vector"};
const int WORD_COUNT = sizeof WORDS / sizeof WORDS[0];
}  // namespace

// y is the text's baseline, not its top. Cairo leaves the current point after the last glyph, so
// an arc begun straight after this needs cairo_new_sub_path, as in ringGauge and radarScope, or a
// line would join it to the text.
void inkText(Ink& ink, double x, double y, double size, const char* text, float strength) {
    useShowFont(ink.cr, size);
    setSource(ink.cr, ink.main, strength);
    cairo_move_to(ink.cr, x, y);
    cairo_show_text(ink.cr, text);
}

// Picks a word and then one of four layouts. The layouts use different numbers of random draws, so
// the choice also affects everything drawn later. snprintf cuts the label to capacity, terminator
// included.
void randomLabel(Ink& ink, char* out, int capacity) {
    const char* word = WORDS[nextInt(ink.rng, WORD_COUNT)];
    switch (nextInt(ink.rng, 4)) {
    case 0: snprintf(out, capacity, "%s %d.%02d", word, nextInt(ink.rng, 100), nextInt(ink.rng, 100)); break;
    case 1: snprintf(out, capacity, "%s-%c%d", word, 'a' + nextInt(ink.rng, 26), nextInt(ink.rng, 1000)); break;
    case 2: snprintf(out, capacity, "%s / %s", word, WORDS[nextInt(ink.rng, WORD_COUNT)]); break;
    default: snprintf(out, capacity, "%03d %s", nextInt(ink.rng, 1000), word); break;
    }
}

void panelFrame(Ink& ink, double x, double y, double w, double h, const char* title) {
    cairo_rectangle(ink.cr, x, y, w, h);
    strokeWith(ink, ink.main, 0.55f, 1.5);
    double c = 14;  // corner brackets
    double corners[4][2] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    for (int k = 0; k < 4; k++) {
        // sx and sy point from the corner into the panel, so one set of formulas serves all four.
        // At the top left the bracket runs from (x + 14, y - 4) to (x - 4, y - 4) and down to (x -
        // 4, y + 14), 4 outside the frame.
        double sx = k == 1 || k == 2 ? -1 : 1, sy = k >= 2 ? -1 : 1;
        cairo_move_to(ink.cr, corners[k][0] + sx * c, corners[k][1] - sy * 4);
        cairo_line_to(ink.cr, corners[k][0] - sx * 4, corners[k][1] - sy * 4);
        cairo_line_to(ink.cr, corners[k][0] - sx * 4, corners[k][1] + sy * c);
    }
    strokeWith(ink, ink.accent, 1.0f, 2.5);
    if (title) inkText(ink, x + 8, y - 9, 17, title, 0.95f);
}

// Draws only the inner divisions, leaving the outline to panelFrame. A count of 1 gives no lines
// in that direction, which barChart uses to get horizontal lines alone.
void gridLines(Ink& ink, double x, double y, double w, double h, int nx, int ny) {
    for (int i = 1; i < nx; i++) {
        cairo_move_to(ink.cr, x + w * i / nx, y);
        cairo_line_to(ink.cr, x + w * i / nx, y + h);
    }
    for (int j = 1; j < ny; j++) {
        cairo_move_to(ink.cr, x, y + h * j / ny);
        cairo_line_to(ink.cr, x + w, y + h * j / ny);
    }
    strokeWith(ink, ink.main, 0.22f, 1.0);
}

// A smooth random curve through the panel, as values 0..1 at n points.
static void randomCurve(Ink& ink, double* v, int n) {
    // One slow wave of 1 to 4 cycles, a weaker one of 5 to 13 and a little jitter. n must be at
    // least 2, since t divides by n - 1.
    double a = nextRange(ink.rng, 1, 4), b = nextRange(ink.rng, 5, 13), p = nextRange(ink.rng, 0, 6);
    double base = nextRange(ink.rng, 0.3f, 0.6f);
    for (int i = 0; i < n; i++) {
        double t = double(i) / (n - 1);
        v[i] = base + 0.25 * std::sin(a * 6.283 * t + p) + 0.08 * std::sin(b * 6.283 * t + 2 * p) +
               0.04 * (nextFloat(ink.rng) - 0.5);
        // The lowest base, 0.3, less the full swings of 0.25, 0.08 and 0.02 gives -0.05, so the
        // curve could otherwise dip below the panel.
        v[i] = v[i] < 0.03 ? 0.03 : (v[i] > 0.97 ? 0.97 : v[i]);
    }
}

void lineChart(Ink& ink, double x, double y, double w, double h) {
    gridLines(ink, x, y, w, h, 10, 6);
    const int n = 96;
    double v[n];
    for (int curve = 0; curve < 2; curve++) {
        randomCurve(ink, v, n);
        for (int i = 0; i < n; i++) {
            // Canvas y grows downwards, so 1 - v puts high values at the top.
            double px = x + w * i / (n - 1), py = y + h * (1 - v[i]);
            if (i == 0) cairo_move_to(ink.cr, px, py);
            else cairo_line_to(ink.cr, px, py);
        }
        if (curve == 0) {
            // Filling uses up the path, and the two corners added next would show as edges if
            // stroked. The copy holds the bare curve, which is put back after the fill and stroked
            // alone; it must be freed here.
            cairo_path_t* path = cairo_copy_path(ink.cr);
            cairo_line_to(ink.cr, x + w, y + h);
            cairo_line_to(ink.cr, x, y + h);
            cairo_close_path(ink.cr);
            setSource(ink.cr, ink.main, 0.12f);
            cairo_fill(ink.cr);
            cairo_append_path(ink.cr, path);
            cairo_path_destroy(path);
            strokeWith(ink, ink.accent, 1.0f, 2.5);
        } else {
            double dash[2] = {6, 5};
            cairo_set_dash(ink.cr, dash, 2, 0);
            strokeWith(ink, ink.main, 0.8f, 1.6);
            // The dash pattern belongs to the context, so without this reset every later line
            // would be dashed too.
            cairo_set_dash(ink.cr, nullptr, 0, 0);
        }
    }
    for (int i = 0; i <= 10; i += 2) {
        // Labels every second grid line, giving 0, 20 and so on to 100.
        char text[16];
        snprintf(text, sizeof text, "%d", i * 10);
        inkText(ink, x + w * i / 10 - 6, y + h + 18, 13, text, 0.7f);
    }
}

void barChart(Ink& ink, double x, double y, double w, double h) {
    gridLines(ink, x, y, w, h, 1, 5);
    // 10 to 17 bars. Each fills the middle 0.64 of its slot, with 0.18 free on either side.
    int bars = 10 + nextInt(ink.rng, 8);
    double slot = w / bars;
    for (int i = 0; i < bars; i++) {
        double v = nextRange(ink.rng, 0.15f, 0.95f);
        cairo_rectangle(ink.cr, x + i * slot + slot * 0.18, y + h * (1 - v), slot * 0.64, h * v);
        // Filled areas stay faint: on the tubes a solid block would read as a bright slab.
        setSource(ink.cr, i % 3 == 0 ? ink.accent : ink.main, i % 3 == 0 ? 0.4f : 0.2f);
        // Keeps the rectangle so that the outline can be stroked from the same path.
        cairo_fill_preserve(ink.cr);
        strokeWith(ink, ink.main, 0.9f, 1.2);
    }
}

void waveform(Ink& ink, double x, double y, double w, double h) {
    cairo_move_to(ink.cr, x, y + h / 2);
    cairo_line_to(ink.cr, x + w, y + h / 2);
    strokeWith(ink, ink.main, 0.35f, 1.0);
    double f = nextRange(ink.rng, 18, 40);
    for (int i = 0; i <= 400; i++) {
        double t = i / 400.0;
        // The first sine is zero at both ends, so the trace starts and finishes on the centre
        // line; the second makes the swell uneven. With at most 40 cycles over 400 steps, each
        // cycle still has 10 points.
        double envelope = std::sin(3.14159 * t) * (0.6 + 0.4 * std::sin(9 * t));
        double v = envelope * std::sin(f * 6.283 * t) * (0.85 + 0.15 * nextFloat(ink.rng));
        if (i == 0) cairo_move_to(ink.cr, x + w * t, y + h / 2 - v * h * 0.45);
        else cairo_line_to(ink.cr, x + w * t, y + h / 2 - v * h * 0.45);
    }
    strokeWith(ink, ink.accent, 1.0f, 1.6);
}

void scatterPlot(Ink& ink, double x, double y, double w, double h) {
    gridLines(ink, x, y, w, h, 8, 8);
    double slope = nextRange(ink.rng, -0.6f, 0.6f);
    for (int i = 0; i < 70; i++) {
        double u = nextFloat(ink.rng), v = 0.5 + slope * (u - 0.5) + 0.18 * (nextFloat(ink.rng) - 0.5) * 2;
        // Points near the top or bottom are dropped, so there may be fewer than 70 crosses. With
        // slope 0.6 and u near 1, v can reach 0.98. Both random numbers are already drawn by then,
        // so a dropped point does not shift the following ones.
        if (v < 0.04 || v > 0.96) continue;
        double px = x + w * (0.04 + 0.92 * u), py = y + h * (1 - v);
        cairo_move_to(ink.cr, px - 4, py);
        cairo_line_to(ink.cr, px + 4, py);
        cairo_move_to(ink.cr, px, py - 4);
        cairo_line_to(ink.cr, px, py + 4);
    }
    strokeWith(ink, ink.accent, 0.95f, 1.5);
    // The trend the points scatter around, taken at u = 0 and u = 1 without the spread.
    cairo_move_to(ink.cr, x, y + h * (1 - (0.5 - slope * 0.5)));
    cairo_line_to(ink.cr, x + w, y + h * (1 - (0.5 + slope * 0.5)));
    strokeWith(ink, ink.main, 0.6f, 1.2);
}

void ringGauge(Ink& ink, double cx, double cy, double r) {
    for (double k : {1.0, 0.82, 0.55}) {
        // Without a new sub-path cairo_arc would draw a line from the end of one ring to the start
        // of the next.
        cairo_new_sub_path(ink.cr);
        cairo_arc(ink.cr, cx, cy, r * k, 0, 2 * M_PI);
    }
    strokeWith(ink, ink.main, 0.6f, 1.5);
    for (int i = 0; i < 72; i++) {
        // Ticks stand 5 degrees apart, and each sixth is longer, matching the labels at every 30
        // degrees.
        double a = i * 2 * M_PI / 72, len = i % 6 == 0 ? 0.12 : 0.05;
        cairo_move_to(ink.cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        cairo_line_to(ink.cr, cx + std::cos(a) * r * (1 - len), cy + std::sin(a) * r * (1 - len));
    }
    strokeWith(ink, ink.main, 0.9f, 1.6);
    double a0 = nextRange(ink.rng, 0, 6.28f), span = nextRange(ink.rng, 1.2f, 3.5f);
    cairo_arc(ink.cr, cx, cy, r * 0.9, a0, a0 + span);
    // The wide stroke turns the arc into a band from about 0.865 r to 0.935 r; the needle then
    // points at its end.
    strokeWith(ink, ink.accent, 1.0f, r * 0.07);
    double needle = a0 + span;
    cairo_move_to(ink.cr, cx, cy);
    cairo_line_to(ink.cr, cx + std::cos(needle) * r * 0.78, cy + std::sin(needle) * r * 0.78);
    strokeWith(ink, ink.accent, 1.0f, 2.5);
    for (int i = 0; i < 12; i++) {
        double a = i * 2 * M_PI / 12;
        char text[16];
        snprintf(text, sizeof text, "%d", i * 30);
        // Angles grow clockwise because y points down, with 0 at the right. The fixed shifts
        // roughly centre the text on its spoke.
        inkText(ink, cx + std::cos(a) * r * 0.68 - 10, cy + std::sin(a) * r * 0.68 + 5, r * 0.09, text, 0.75f);
    }
}

void radarScope(Ink& ink, double cx, double cy, double r) {
    for (int k = 1; k <= 4; k++) {
        cairo_new_sub_path(ink.cr);
        cairo_arc(ink.cr, cx, cy, r * k / 4, 0, 2 * M_PI);
    }
    cairo_move_to(ink.cr, cx - r, cy);
    cairo_line_to(ink.cr, cx + r, cy);
    cairo_move_to(ink.cr, cx, cy - r);
    cairo_line_to(ink.cr, cx, cy + r);
    strokeWith(ink, ink.main, 0.45f, 1.2);
    double sweep = nextRange(ink.rng, 0, 6.28f);
    for (int i = 0; i < 24; i++) {  // the sweep's fading trail
        // Each wedge is 0.03 radians wide and lies behind the one before, so the trail covers 0.72
        // radians, about 41 degrees. Its strength falls from 0.5 to about 0.02.
        double a = sweep - i * 0.03;
        cairo_move_to(ink.cr, cx, cy);
        cairo_arc(ink.cr, cx, cy, r, a - 0.03, a);
        cairo_close_path(ink.cr);
        setSource(ink.cr, ink.accent, 0.5f * (1 - i / 24.0f));
        cairo_fill(ink.cr);
    }
    for (int i = 0; i < 9; i++) {
        double a = nextRange(ink.rng, 0, 6.28f), d = nextRange(ink.rng, 0.15f, 0.95f) * r;
        // No new sub-path is needed here, as the fill after each dot empties the path.
        cairo_arc(ink.cr, cx + std::cos(a) * d, cy + std::sin(a) * d, 4, 0, 2 * M_PI);
        setSource(ink.cr, ink.accent, 1.0f);
        cairo_fill(ink.cr);
    }
}

void polarPlot(Ink& ink, double cx, double cy, double r) {
    for (int k = 1; k <= 3; k++) {
        cairo_new_sub_path(ink.cr);
        cairo_arc(ink.cr, cx, cy, r * k / 3, 0, 2 * M_PI);
    }
    for (int i = 0; i < 8; i++) {
        double a = i * M_PI / 4;
        cairo_move_to(ink.cr, cx, cy);
        cairo_line_to(ink.cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    strokeWith(ink, ink.main, 0.35f, 1.0);
    // A whole number of lobes, 3 to 6, makes the curve meet itself after a full turn.
    int lobes = 3 + nextInt(ink.rng, 4);
    double p = nextRange(ink.rng, 0, 6);
    for (int i = 0; i <= 360; i++) {
        double a = i * 2 * M_PI / 360;
        // The product of cosines lies within -1..1, so d stays between 0.2 r and 0.9 r: clear of
        // the centre and inside the outer circle.
        double d = r * (0.55 + 0.35 * std::cos(lobes * a + p) * std::cos(a * 2 - p));
        if (i == 0) cairo_move_to(ink.cr, cx + std::cos(a) * d, cy + std::sin(a) * d);
        else cairo_line_to(ink.cr, cx + std::cos(a) * d, cy + std::sin(a) * d);
    }
    cairo_close_path(ink.cr);
    setSource(ink.cr, ink.accent, 0.15f);
    cairo_fill_preserve(ink.cr);
    strokeWith(ink, ink.accent, 1.0f, 2.0);
}

// Ticks rise from a baseline at y + h, ten to each major division, with the fifth of middling
// length. majors must be above 0. The label of the last major starts just past the right end of
// the scale.
void linearScale(Ink& ink, double x, double y, double w, double h, int majors, int firstValue, int step) {
    cairo_move_to(ink.cr, x, y + h);
    cairo_line_to(ink.cr, x + w, y + h);
    strokeWith(ink, ink.main, 0.9f, 2.0);
    int minors = majors * 10;
    for (int i = 0; i <= minors; i++) {
        double px = x + w * i / minors;
        double len = i % 10 == 0 ? h : (i % 5 == 0 ? h * 0.6 : h * 0.32);
        cairo_move_to(ink.cr, px, y + h);
        cairo_line_to(ink.cr, px, y + h - len);
    }
    strokeWith(ink, ink.main, 0.85f, 1.3);
    for (int i = 0; i <= majors; i++) {
        char text[16];
        snprintf(text, sizeof text, "%d", firstValue + i * step);
        inkText(ink, x + w * i / majors + 3, y + 12, h * 0.42, text, 0.9f);
    }
}

void logScale(Ink& ink, double x, double y, double w, double h, int decades) {
    cairo_move_to(ink.cr, x, y);
    cairo_line_to(ink.cr, x + w, y);
    strokeWith(ink, ink.accent, 1.0f, 2.0);
    for (int d = 0; d < decades; d++) {
        for (int k = 1; k <= 10; k++) {
            // k = 10 lands where k = 1 of the next decade does, since log10(10) is 1. In the last
            // decade it is skipped, so the right end has no tick.
            if (d == decades - 1 && k == 10) break;
            // With w = 904 and 3 decades, k = 2 in decade 1 lies at x + 904 * 1.301 / 3, about x +
            // 392.
            double px = x + w * (d + std::log10(double(k))) / decades;
            double len = k == 1 ? h : (k == 5 ? h * 0.7 : h * 0.45);
            cairo_move_to(ink.cr, px, y);
            cairo_line_to(ink.cr, px, y + len);
            if (k == 1 || k == 2 || k == 5) {
                char text[16];
                snprintf(text, sizeof text, "%d", k);
                inkText(ink, px + 2, y + h + 14, h * 0.5, text, 0.85f);
            }
        }
    }
    strokeWith(ink, ink.main, 0.9f, 1.4);
}

void vernier(Ink& ink, double x, double y, double w, double h) {
    int n = 20;
    for (int i = 0; i <= n; i++) {
        double px = x + w * i / n;
        cairo_move_to(ink.cr, px, y);
        cairo_line_to(ink.cr, px, y + (i % 5 == 0 ? h * 0.5 : h * 0.3));
    }
    strokeWith(ink, ink.main, 0.9f, 1.3);
    // The slider is 0.45 w long, so an offset of at most 0.4 w ends it by 0.85 w, still over the
    // fixed scale.
    double offset = nextRange(ink.rng, 0.1f, 0.4f) * w;
    for (int i = 0; i <= 10; i++) {  // ten sliding divisions over nine fixed ones
        // With w = 264 a fixed division is 13.2 and a sliding one 11.88.
        double px = x + offset + i * 0.9 * w / 20;
        cairo_move_to(ink.cr, px, y + h);
        cairo_line_to(ink.cr, px, y + h - h * 0.45);
    }
    strokeWith(ink, ink.accent, 1.0f, 1.5);
    cairo_rectangle(ink.cr, x + offset - 6, y + h * 0.52, w * 0.45 + 12, h * 0.5);
    strokeWith(ink, ink.accent, 0.6f, 1.0);
}

// Angles are in radians, clockwise from the right, and a1 must exceed a0: cairo_arc adds whole
// turns to a smaller end angle, while the ticks interpolate directly. The path must be empty on
// entry, or a line would lead to the arc's start.
void arcScale(Ink& ink, double cx, double cy, double r, double a0, double a1, int majors) {
    cairo_arc(ink.cr, cx, cy, r, a0, a1);
    strokeWith(ink, ink.main, 0.9f, 2.0);
    int minors = majors * 5;
    for (int i = 0; i <= minors; i++) {
        double a = a0 + (a1 - a0) * i / minors, len = i % 5 == 0 ? 22 : 10;
        cairo_move_to(ink.cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        cairo_line_to(ink.cr, cx + std::cos(a) * (r - len), cy + std::sin(a) * (r - len));
    }
    strokeWith(ink, ink.main, 0.9f, 1.4);
    for (int i = 0; i <= majors; i++) {
        double a = a0 + (a1 - a0) * i / majors;
        char text[16];
        snprintf(text, sizeof text, "%d", i * 10);
        // Labels sit 44 inside the arc, clear of the longest ticks, which reach in 22.
        inkText(ink, cx + std::cos(a) * (r - 44) - 9, cy + std::sin(a) * (r - 44) + 6, 16, text, 0.9f);
    }
    double needle = a0 + (a1 - a0) * nextRange(ink.rng, 0.2f, 0.9f);
    cairo_move_to(ink.cr, cx, cy);
    cairo_line_to(ink.cr, cx + std::cos(needle) * (r - 8), cy + std::sin(needle) * (r - 8));
    strokeWith(ink, ink.accent, 1.0f, 3.0);
}

// y is the baseline of the first line, which is drawn strongest as a heading.
void labelBlock(Ink& ink, double x, double y, int lines, double size) {
    char text[64];
    for (int i = 0; i < lines; i++) {
        randomLabel(ink, text, sizeof text);
        inkText(ink, x, y + i * size * 1.35, size, text, i == 0 ? 1.0f : 0.7f);
    }
}

void hexBlock(Ink& ink, double x, double y, int rows, int cols, double size) {
    for (int j = 0; j < rows; j++) {
        char text[128];
        // The low two digits are the row's offset and the rest is random: row 3 with a draw of
        // 0x12 prints 1230. Rows up to 16 keep the offset within those digits.
        int used = snprintf(text, sizeof text, "%04x:", j * 16 + nextInt(ink.rng, 4096) * 256);
        // Each byte adds 3 characters, so stopping at 120 keeps used inside the 128-byte buffer.
        for (int i = 0; i < cols && used < 120; i++) used += snprintf(text + used, sizeof text - used, " %02x", nextInt(ink.rng, 256));
        inkText(ink, x, y + j * size * 1.3, size, text, j % 4 == 0 ? 0.95f : 0.6f);
    }
}

void dataTable(Ink& ink, double x, double y, double w, int rows, int cols) {
    // Row height is fixed, so the table's height follows from rows: 9 rows take 234.
    double rowH = 26;
    cairo_rectangle(ink.cr, x, y, w, rowH * rows);
    for (int j = 1; j < rows; j++) {
        cairo_move_to(ink.cr, x, y + j * rowH);
        cairo_line_to(ink.cr, x + w, y + j * rowH);
    }
    for (int i = 1; i < cols; i++) {
        cairo_move_to(ink.cr, x + w * i / cols, y);
        cairo_line_to(ink.cr, x + w * i / cols, y + rowH * rows);
    }
    strokeWith(ink, ink.main, 0.5f, 1.0);
    cairo_rectangle(ink.cr, x, y, w, rowH);
    setSource(ink.cr, ink.accent, 0.3f);
    cairo_fill(ink.cr);
    for (int j = 0; j < rows; j++) {
        for (int i = 0; i < cols; i++) {
            char text[32];
            // Row 0 is the header, with words in place of numbers.
            if (j == 0) snprintf(text, sizeof text, "%s", WORDS[nextInt(ink.rng, WORD_COUNT)]);
            else snprintf(text, sizeof text, "%d.%03d", nextInt(ink.rng, 100), nextInt(ink.rng, 1000));
            inkText(ink, x + w * i / cols + 6, y + j * rowH + 19, 15, text, j == 0 ? 1.0f : 0.75f);
        }
    }
}

void schematic(Ink& ink, double x, double y, double w, double h) {
    const int boxes = 6;
    double bx[boxes], by[boxes], bw = w * 0.22, bh = h * 0.16;
    for (int i = 0; i < boxes; i++) {
        bx[i] = x + (i % 3) * (w - bw) / 2;
        by[i] = y + (i / 3) * (h - bh) * 0.9 + nextRange(ink.rng, 0, h * 0.08f);
    }
    for (int i = 0; i + 1 < boxes; i++) {  // right-angled connectors
        // Box 2 ends the upper row and links down to box 5 below it instead of back across to box
        // 3. Their centres share an x, so that link is a plain vertical line.
        int j = i + 1 == 3 ? 5 : i + 1;
        double x0 = bx[i] + bw / 2, y0 = by[i] + bh / 2, x1 = bx[j] + bw / 2, y1 = by[j] + bh / 2;
        cairo_move_to(ink.cr, x0, y0);
        cairo_line_to(ink.cr, (x0 + x1) / 2, y0);
        cairo_line_to(ink.cr, (x0 + x1) / 2, y1);
        cairo_line_to(ink.cr, x1, y1);
    }
    strokeWith(ink, ink.main, 0.7f, 1.6);
    for (int i = 0; i < boxes; i++) {
        cairo_rectangle(ink.cr, bx[i], by[i], bw, bh);
        // Connectors run from centre to centre, so the boxes come after them and are filled black
        // to hide the ends.
        cairo_set_source_rgb(ink.cr, 0, 0, 0);
        cairo_fill_preserve(ink.cr);
        strokeWith(ink, i == 0 ? ink.accent : ink.main, 1.0f, 2.0);
        char text[64];
        randomLabel(ink, text, sizeof text);
        inkText(ink, bx[i] + 8, by[i] + bh * 0.6, 14, text, 0.9f);
    }
}

void barcode(Ink& ink, double x, double y, double w, double h) {
    double px = x;
    while (px < x + w) {
        double bar = 1.5 + nextInt(ink.rng, 4) * 1.5, gap = 1.5 + nextInt(ink.rng, 3) * 1.5;
        // Drops a bar that would cross the right edge. Each pass moves on by at least 3, so the
        // loop ends.
        if (px + bar > x + w) break;
        cairo_rectangle(ink.cr, px, y, bar, h);
        px += bar + gap;
    }
    setSource(ink.cr, ink.main, 0.5f);
    cairo_fill(ink.cr);
}
