// Drawing parts of the technical diagrams: chart panels, gauges, scales and label blocks, in one
// light ink (plus a brighter accent) on black. All randomness comes from the ink's generator.
#pragma once
#include <cairo.h>

#include "noise.h"
#include "picture.h"

struct Ink {
    cairo_t* cr;
    Colour main;
    Colour accent;
    Rng rng;
};

void inkText(Ink& ink, double x, double y, double size, const char* text, float strength);
// A made-up technical word or number label, from the ink's generator.
void randomLabel(Ink& ink, char* out, int capacity);

void panelFrame(Ink& ink, double x, double y, double w, double h, const char* title);
void gridLines(Ink& ink, double x, double y, double w, double h, int nx, int ny);
void lineChart(Ink& ink, double x, double y, double w, double h);
void barChart(Ink& ink, double x, double y, double w, double h);
void waveform(Ink& ink, double x, double y, double w, double h);
void scatterPlot(Ink& ink, double x, double y, double w, double h);

void ringGauge(Ink& ink, double cx, double cy, double r);
void radarScope(Ink& ink, double cx, double cy, double r);
void polarPlot(Ink& ink, double cx, double cy, double r);

void linearScale(Ink& ink, double x, double y, double w, double h, int majors, int firstValue, int step);
void logScale(Ink& ink, double x, double y, double w, double h, int decades);
void vernier(Ink& ink, double x, double y, double w, double h);
void arcScale(Ink& ink, double cx, double cy, double r, double a0, double a1, int majors);

void labelBlock(Ink& ink, double x, double y, int lines, double size);
void hexBlock(Ink& ink, double x, double y, int rows, int cols, double size);
void dataTable(Ink& ink, double x, double y, double w, int rows, int cols);
void schematic(Ink& ink, double x, double y, double w, double h);
void barcode(Ink& ink, double x, double y, double w, double h);
