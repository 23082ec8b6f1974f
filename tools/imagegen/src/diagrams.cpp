// kaavio1..4: technical diagrams in light ink that line the tubes of the first scene (and, the
// third, the grown pod): charts, rings, scales, labels. _c is the ink with a faint glow on black,
// _a marks the ink (white) so that only the drawing shows over what lies behind.
#include <algorithm>  // max
#include <cmath>      // M_PI
#include <cstdio>     // snprintf

#include "canvas.h"
#include "diagram_parts.h"
#include "generators.h"

namespace {
// The side of the square canvas. The draw functions place parts in absolute pixels for this size,
// so changing it means laying them out again; the wide parts run from 60 to 964, leaving equal
// margins.
const int DIAGRAM_SIZE = 1024;

// Frame and chart get the same rectangle. Frames draw no random numbers, so only the charts' order
// affects the curves.
void drawCharts(Ink& ink) {
    panelFrame(ink, 60, 70, 420, 250, "fig. 1  flux density / phase");
    lineChart(ink, 60, 70, 420, 250);
    panelFrame(ink, 544, 70, 420, 250, "fig. 2  band energy");
    barChart(ink, 544, 70, 420, 250);
    panelFrame(ink, 60, 400, 904, 170, "fig. 3  carrier trace");
    waveform(ink, 60, 400, 904, 170);
    panelFrame(ink, 60, 650, 420, 300, "fig. 4  drift vs. gain");
    scatterPlot(ink, 60, 650, 420, 300);
    panelFrame(ink, 544, 650, 420, 300, "fig. 5  lume-ora response");
    lineChart(ink, 544, 650, 420, 300);
}

// The gauges and plots take a centre and radius, while the text blocks fit into the gaps between
// them.
void drawRings(Ink& ink) {
    ringGauge(ink, 330, 340, 260);
    radarScope(ink, 790, 250, 170);
    polarPlot(ink, 780, 740, 190);
    ringGauge(ink, 250, 810, 150);
    inkText(ink, 60, 50, 22, "orbital phase monitor  tvl-02", 1.0f);
    labelBlock(ink, 640, 470, 3, 17);
    labelBlock(ink, 440, 660, 4, 15);
}

// The two arc scales get angles that pass through 1.5 pi, the top of the circle, so both bulge
// upwards. The second spans 252 degrees in 7 divisions of 36.
void drawScales(Ink& ink) {
    inkText(ink, 60, 60, 22, "calibration scales  pavronic unit 7", 1.0f);
    linearScale(ink, 60, 100, 904, 60, 10, 0, 10);
    logScale(ink, 60, 220, 904, 50, 3);
    linearScale(ink, 60, 330, 600, 46, 6, 120, 20);
    vernier(ink, 700, 320, 264, 80);
    arcScale(ink, 300, 760, 230, M_PI * 1.05, M_PI * 1.95, 9);
    arcScale(ink, 760, 760, 180, M_PI * 0.8, M_PI * 2.2, 7);
    linearScale(ink, 60, 470, 904, 40, 20, -100, 10);
    labelBlock(ink, 560, 560, 3, 16);
}

void drawLabels(Ink& ink) {
    inkText(ink, 60, 60, 24, "lume-ora  system index", 1.0f);
    schematic(ink, 60, 100, 904, 300);
    dataTable(ink, 60, 460, 560, 9, 4);
    // The 16 rows are 18.2 apart, so the last baseline is at 743, just above the barcodes at 760.
    hexBlock(ink, 660, 470, 16, 6, 14);
    labelBlock(ink, 60, 760, 6, 18);
    barcode(ink, 420, 760, 260, 70);
    barcode(ink, 700, 760, 264, 70);
    char text[64];
    for (int i = 0; i < 4; i++) {
        snprintf(text, sizeof text, "ref %02d-%04d", i + 1, nextInt(ink.rng, 10000));
        inkText(ink, 420 + i * 140, 870, 15, text, 0.8f);
    }
}

// What sets one diagram apart. Each has its own seed and a fresh generator, so changing one
// drawing leaves the others as they were.
struct DiagramStyle {
    const char* colourName;
    const char* alphaName;
    void (*draw)(Ink&);
    Colour main;
    Colour accent;
    uint32_t seed;
};

// The ink with a soft glow around it; the alpha keeps the glow faintly so the lines read as lit.
void finishDiagram(const DiagramStyle& style, std::vector<GeneratedImage>& out) {
    cairo_surface_t* surface = newCanvas(DIAGRAM_SIZE, DIAGRAM_SIZE);
    cairo_t* cr = cairo_create(surface);
    Ink ink = {cr, style.main, style.accent, seededRng(style.seed)};
    style.draw(ink);
    cairo_destroy(cr);
    // The picture is used long after the surface is destroyed, so the pixels are taken out first.
    Picture lines = pictureFromCanvas(surface);
    cairo_surface_destroy(surface);
    Picture glow = blurred(lines, 5);
    Picture colour = newPicture(DIAGRAM_SIZE, DIAGRAM_SIZE, {0, 0, 0});
    std::vector<float> alpha(size_t(DIAGRAM_SIZE) * DIAGRAM_SIZE);
    for (int y = 0; y < DIAGRAM_SIZE; y++) {
        for (int x = 0; x < DIAGRAM_SIZE; x++) {
            Colour l = pixelAt(lines, x, y), g = pixelAt(glow, x, y);
            setPixel(colour, x, y, added(l, scaled(g, 0.9f)));
            // The strongest channel counts as the level, so a coloured ink is as solid as a white
            // one: amber (1.0, 0.78, 0.42) gives 1.0.
            float inkLevel = std::max(l.r, std::max(l.g, l.b)), glowLevel = std::max(g.r, std::max(g.g, g.b));
            // Ink of 0.8 is already fully opaque, while a spot with only glow, say 0.2, gets 0.1.
            alpha[size_t(y) * DIAGRAM_SIZE + x] = clamp01(inkLevel * 1.25f + glowLevel * 0.5f);
        }
    }
    // Each diagram adds two images to out, the mask before the colour.
    out.push_back(finishedMask(style.alphaName, alpha, DIAGRAM_SIZE, DIAGRAM_SIZE, 90));
    out.push_back(finishedImage(style.colourName, colour, 90, false));
}
}  // namespace

// index runs from 0 to 3 and selects kaavio1 to kaavio4.
void drawDiagram(int index, std::vector<GeneratedImage>& out) {
    const DiagramStyle styles[4] = {
        {"kaavio1_c", "kaavio1_a", drawCharts, {0.55f, 0.88f, 1.0f}, {0.85f, 1.0f, 1.0f}, 801},
        {"kaavio2_c", "kaavio2_a", drawRings, {1.0f, 0.78f, 0.42f}, {1.0f, 0.95f, 0.8f}, 802},
        {"kaavio3_c", "kaavio3_a", drawScales, {0.6f, 1.0f, 0.72f}, {0.9f, 1.0f, 0.9f}, 803},
        {"kaavio4_c", "kaavio4_a", drawLabels, {0.92f, 0.62f, 1.0f}, {1.0f, 0.9f, 1.0f}, 804},
    };
    finishDiagram(styles[index], out);
}
