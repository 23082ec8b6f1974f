// The setup dialog's logo: the show's title as a 320 x 100 RGB picture, and its C++ source. Its
// backdrop and its two text styles are the artwork of the desktop icons too.
#pragma once
#include <cairo.h>

#include <string>

#include "picture.h"

const int LOGO_WIDTH = 320;
const int LOGO_HEIGHT = 100;

RgbImage drawLogo();
// The source defining setupLogoPixels as platform/setup_logo.h declares it.
std::string logoSource(const RgbImage& logo);

// The logo's sky, grid, sunset and stars over the whole 320 x 100 logo area.
void drawLogoBackdrop(cairo_t* cr);
// The title's style: blue glow, white-to-violet fill from top to baseline, a thin white edge;
// centred across areaWidth.
void drawGlowingText(cairo_t* cr, const char* text, double size, double top, double baseline, double areaWidth);
// The subtitle's style: amber letters on a dark outline, centred across areaWidth.
void drawAmberText(cairo_t* cr, const char* text, double size, double baseline, double areaWidth);
