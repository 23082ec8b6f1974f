// A contact sheet of the finished images (as they decode from their JPEG files), with names and
// sizes, written as a PNG for a person to judge the set at a glance.
#pragma once
#include <string>
#include <vector>

#include "picture.h"

struct SheetEntry {
    std::string name;
    RgbImage image;
};

bool writeContactSheet(const std::string& path, const std::vector<SheetEntry>& entries, const RgbImage& logo);
