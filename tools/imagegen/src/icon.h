// The desktop icons: the logo's artwork on a square tile with rounded corners, "TVL" over "02".
#pragma once
#include <cairo.h>

#include <string>

const int ICON_SIZES[] = {48, 128, 256};

// A size x size ARGB surface; the caller destroys it. Transparent outside the rounded tile.
cairo_surface_t* drawIcon(int size);
// The icon as a PNG file; false when it cannot be written.
bool writeIconPng(int size, const std::string& path);
