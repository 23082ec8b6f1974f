// The setup dialog's logo, 320 x 100 RGB, top row first; generated with the show's images.
#pragma once

constexpr int SETUP_LOGO_WIDTH = 320;
constexpr int SETUP_LOGO_HEIGHT = 100;
extern const unsigned char setupLogoPixels[SETUP_LOGO_HEIGHT][SETUP_LOGO_WIDTH][3];
