// Cairo drawing surfaces and their conversion to and from pictures; the pinned font face.
#pragma once
#include <cairo.h>

#include "picture.h"

// An opaque RGB canvas cleared to black.
cairo_surface_t* newCanvas(int width, int height);
Picture pictureFromCanvas(cairo_surface_t* surface);
// The red channel of a canvas as a 0..1 mask (for canvases drawn in white on black).
std::vector<float> maskFromCanvas(cairo_surface_t* surface);
void pictureToCanvas(const Picture& p, cairo_surface_t* surface);

// The font of every text in the images, loaded once from its file; exits with a message when the
// file is missing.
cairo_font_face_t* showFontFace();
const char* showFontPath();

void setSource(cairo_t* cr, Colour c, float alpha);
// Selects the show's font at a pixel size, with grey antialiasing and no hinting.
void useShowFont(cairo_t* cr, double size);
