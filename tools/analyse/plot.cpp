#include "plot.h"

#include <cairo.h>
#include <algorithm>  // max, min
#include <cmath>      // log10
#include <cstdio>     // snprintf

#include "assets/show_timing.h"  // showTempo, flashBreakpoints

constexpr int PLOT_WIDTH = 1800, PLOT_HEIGHT = 850;
constexpr int LEFT = 70, RIGHT = 20;
constexpr int AREA_WIDTH = PLOT_WIDTH - LEFT - RIGHT;
constexpr int BIN_PIXELS = 3;
constexpr int SPECTRO_TOP = 40, SPECTRO_HEIGHT = SPECTRUM_BINS * BIN_PIXELS;
constexpr int ENVELOPE_TOP = 455, LEVEL_TOP = 650, GRAPH_HEIGHT = 160;
constexpr double ENVELOPE_SCALE = 3.0, LEVEL_SCALE = 5.0;  // values at the top of each graph
double patternFrame(double patterns) { return patterns * 16.0 / showTempo * 60000.0 / 40.0; }

// Share of the frames from song position `from` to `to` (within the table) whose level column 1 exceeds `threshold`.
static double shareAbove(const AnalysisTables& tables, double from, double to, float threshold) {
    // Both ends are truncated and the end frame is left out: positions 1 to 10 cover frames 167 to
    // 1677. A table that stops earlier shortens the range, and an empty range gives 0.
    int first = (int)patternFrame(from), end = std::min(tables.frames, (int)patternFrame(to)), count = 0;
    for (int f = first; f < end; f++) count += tables.level[(size_t)f * TABLE_COLUMNS + 1] > threshold;
    return end > first ? (double)count / (end - first) : 0.0;
}

TrailShares trailShares(const AnalysisTables& tables) {
    return {shareAbove(tables, 1.0, 10.0, 0.39f), shareAbove(tables, 15.5, 31.0, 0.64f)};
}

// First frame drawn in pixel column x of the plot area (x = AREA_WIDTH gives the end).
static int columnFrame(int x, int frames) { return (int)((long)x * frames / AREA_WIDTH); }

// The reverse of columnFrame, with the left margin added and the fraction kept.
static double frameX(double frame, int frames) { return LEFT + frame * AREA_WIDTH / frames; }

// Spectrum value to colour: a log scale from 0.05 (black) to 80 (white) through blue, cyan, yellow.
static uint32_t heatColour(float v) {
    // Zero has no logarithm, so silence goes straight to black.
    if (v <= 0.0f) return 0xff000000u;
    // The value 2 gives log10(40) / log10(1600) = 0.5, the middle of the scale.
    double t = std::min(1.0, std::max(0.0, log10(v / 0.05) / log10(80.0 / 0.05)));
    static const double stops[5][4] = {
        {0.0, 0, 0, 0}, {0.35, 0, 0, 0.6}, {0.6, 0, 0.7, 0.9}, {0.8, 1, 0.9, 0.2}, {1.0, 1, 1, 1}};
    // Stopping at 3 keeps stops[i + 1] inside the table when t is 1. For t = 0.5 the segment is 1
    // and u = 0.6, which mixes red 0, green 107 and blue 199.
    int i = 0;
    while (i < 3 && t > stops[i + 1][0]) i++;
    double u = (t - stops[i][0]) / (stops[i + 1][0] - stops[i][0]);
    uint32_t rgb = 0;
    for (int c = 1; c <= 3; c++) {
        double x = stops[i][c] + (stops[i + 1][c] - stops[i][c]) * u;
        rgb = (rgb << 8) | (uint32_t)(x * 255.0 + 0.5);
    }
    return 0xff000000u | rgb;
}

// Pixels written straight into the surface: each column shows the loudest frame it covers.
static void drawSpectrogram(cairo_surface_t* surface, const AnalysisTables& tables) {
    // Cairo must finish its pending drawing before the pixels are touched directly, and must be
    // told afterwards that they changed.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int x = 0; x < AREA_WIDTH; x++) {
        // At least one frame per column, so a table with fewer frames than pixels repeats frames
        // instead of leaving gaps.
        int f0 = columnFrame(x, tables.frames), f1 = std::max(f0 + 1, columnFrame(x + 1, tables.frames));
        for (int k = 0; k < SPECTRUM_BINS; k++) {
            float v = 0.0f;
            for (int f = f0; f < f1 && f < tables.frames; f++) v = std::max(v, tables.spectrum[(size_t)f * SPECTRUM_BINS + k]);
            uint32_t colour = heatColour(v);
            for (int p = 0; p < BIN_PIXELS; p++) {
                // Bin 0 starts at y = 423 and bin 127 ends at y = 40. The stride counts bytes, so
                // the row is found before the cast to 32-bit pixels.
                int y = SPECTRO_TOP + SPECTRO_HEIGHT - 1 - k * BIN_PIXELS - p;  // low bins at the bottom
                ((uint32_t*)(data + (size_t)y * stride))[LEFT + x] = colour;
            }
        }
    }
    cairo_surface_mark_dirty(surface);
}

static void drawText(cairo_t* cr, double x, double y, const char* text) {
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text);
}

// A min-max trace of one column: each pixel column spans the values of the frames it covers.
static void drawGraph(cairo_t* cr, const std::vector<float>& values, int column, int frames, int top, double scale) {
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
    cairo_rectangle(cr, LEFT, top, AREA_WIDTH, GRAPH_HEIGHT);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.55, 0.9, 1.0);
    cairo_set_line_width(cr, 1.0);
    for (int x = 0; x < AREA_WIDTH; x++) {
        int f0 = columnFrame(x, frames), f1 = std::max(f0 + 1, columnFrame(x + 1, frames));
        // The high mark starts at 0, which suits columns without negative values. Each pixel
        // column covers at least one frame, so the huge low mark is always replaced.
        float lo = 1e30f, hi = 0.0f;
        for (int f = f0; f < f1 && f < frames; f++) {
            float v = values[(size_t)f * TABLE_COLUMNS + column];
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        double y0 = top + GRAPH_HEIGHT - std::min(lo / scale, 1.0) * GRAPH_HEIGHT;
        double y1 = top + GRAPH_HEIGHT - std::min(hi / scale, 1.0) * GRAPH_HEIGHT;
        // The half pixel in x centres the line on its pixel column. Those in y lengthen it by one
        // pixel, so a steady value with equal ends still shows.
        cairo_move_to(cr, LEFT + x + 0.5, y0 + 0.5);
        cairo_line_to(cr, LEFT + x + 0.5, y1 - 0.5);
    }
    cairo_stroke(cr);
}

// Dashed lines at the values the show cares about, labelled on the left.
static void drawReferences(cairo_t* cr, int top, double scale, const double* refs, int count) {
    const double dash[] = {4.0, 4.0};
    cairo_set_dash(cr, dash, 2, 0.0);
    char label[32];
    for (int i = 0; i < count; i++) {
        // On the envelope's scale of 3, the value 1.2 lies 64 pixels above the bottom edge.
        double y = top + GRAPH_HEIGHT - refs[i] / scale * GRAPH_HEIGHT + 0.5;
        // Set again for each line, because the label below changes the colour.
        cairo_set_source_rgba(cr, 1.0, 0.8, 0.3, 0.6);
        cairo_move_to(cr, LEFT, y);
        cairo_line_to(cr, LEFT + AREA_WIDTH, y);
        cairo_stroke(cr);
        snprintf(label, sizeof label, "%.2f", refs[i]);
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
        drawText(cr, 8, y + 4, label);
    }
    // Dashing stays set on the context, so it is cleared here to keep the time marks solid.
    cairo_set_dash(cr, nullptr, 0, 0.0);
}

// Pattern ticks along the bottom and the flash positions across every panel.
static void drawTimeMarks(cairo_t* cr, int frames) {
    char label[32];
    cairo_set_line_width(cr, 1.0);
    for (int p = 0; patternFrame(p) < frames; p++) {
        double x = (int)frameX(patternFrame(p), frames) + 0.5;
        cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
        cairo_move_to(cr, x, LEVEL_TOP + GRAPH_HEIGHT);
        cairo_line_to(cr, x, LEVEL_TOP + GRAPH_HEIGHT + 6);
        cairo_stroke(cr);
        snprintf(label, sizeof label, "%d", p);
        drawText(cr, x - 4, LEVEL_TOP + GRAPH_HEIGHT + 20, label);
    }
    for (int i = 0; i + 1 < FLASH_BREAKPOINTS; i++) {  // the last only closes the list
        double p = flashBreakpoints[i];
        double x = (int)frameX(patternFrame(p), frames) + 0.5;
        cairo_set_source_rgba(cr, 1.0, 0.25, 0.25, 0.75);
        cairo_move_to(cr, x, SPECTRO_TOP);
        cairo_line_to(cr, x, LEVEL_TOP + GRAPH_HEIGHT);
        cairo_stroke(cr);
        snprintf(label, sizeof label, "%g", p);
        cairo_set_source_rgb(cr, 1.0, 0.5, 0.5);
        drawText(cr, x + 2, SPECTRO_TOP - 4, label);
    }
}

static void drawTitles(cairo_t* cr, const AnalysisTables& tables) {
    TableStats s = tableStats(tables);
    TrailShares trails = trailShares(tables);
    char text[320];
    cairo_set_source_rgb(cr, 1, 1, 1);
    snprintf(text, sizeof text,
             "bin means %.3f .. %.3f, spectrum peak %.1f | %d beats, peaks %.2f .. %.2f | level mean %.3f, peak %.2f, "
             "trails in %.0f%% of A, %.0f%% of B",
             s.binMeanMin, s.binMeanMax, s.spectrumPeak, s.beatCount, s.beatPeakMin, s.beatPeakMax, s.levelMean,
             s.levelPeak, 100.0 * trails.sceneA, 100.0 * trails.sceneB);
    drawText(cr, LEFT, 16, text);
    drawText(cr, 8, SPECTRO_TOP + 12, "high");
    drawText(cr, 8, SPECTRO_TOP + SPECTRO_HEIGHT, "low");
    drawText(cr, 8, SPECTRO_TOP + SPECTRO_HEIGHT / 2, "spectrum");
    drawText(cr, LEFT, ENVELOPE_TOP - 6, "envelope column 0 (beat)");
    drawText(cr, LEFT, LEVEL_TOP - 6, "level column 1 (trails in A above 0.39, in B above 0.64)");
    drawText(cr, 8, LEVEL_TOP + GRAPH_HEIGHT + 20, "patterns");
}

bool writePlot(const std::string& path, const AnalysisTables& tables, std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, PLOT_WIDTH, PLOT_HEIGHT);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12.0);
    // An empty table skips the panels, since frameX divides by the frame count; the picture then
    // holds only the titles.
    if (tables.frames > 0) {
        drawSpectrogram(surface, tables);
        drawGraph(cr, tables.envelope, 0, tables.frames, ENVELOPE_TOP, ENVELOPE_SCALE);
        const double envelopeRefs[] = {1.2, 2.5};
        drawReferences(cr, ENVELOPE_TOP, ENVELOPE_SCALE, envelopeRefs, 2);
        drawGraph(cr, tables.level, 1, tables.frames, LEVEL_TOP, LEVEL_SCALE);
        const double levelRefs[] = {0.39, 0.64, 4.6};
        drawReferences(cr, LEVEL_TOP, LEVEL_SCALE, levelRefs, 3);
        // Drawn after the panels so that the flash lines lie on top of them.
        drawTimeMarks(cr, tables.frames);
    }
    drawTitles(cr, tables);
    cairo_destroy(cr);
    // The status is kept in a variable so the surface can be released before the result is
    // examined, on success and failure alike.
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) error = "cannot write " + path + ": " + cairo_status_to_string(status);
    return status == CAIRO_STATUS_SUCCESS;
}
