// The setup dialog's logo: the show's title as a 320 x 100 RGB picture, and its C++ source.
#pragma once
#include <string>

#include "picture.h"

const int LOGO_WIDTH = 320;
const int LOGO_HEIGHT = 100;

RgbImage drawLogo();
// The source defining setupLogoPixels as platform/setup_logo.h declares it.
std::string logoSource(const RgbImage& logo);
