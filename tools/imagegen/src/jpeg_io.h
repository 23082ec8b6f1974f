// Baseline JPEG encoding and decoding in memory (libjpeg), and whole-file reads and writes.
#pragma once
#include <string>
#include <vector>

#include "picture.h"

// A baseline (sequential, not progressive) 3-component JPEG; fullChroma selects 4:4:4 sampling.
std::vector<unsigned char> encodeJpeg(const RgbImage& image, int quality, bool fullChroma);

struct DecodedJpeg {
    bool ok = false;
    int components = 0;        // components in the file
    bool progressive = false;  // the file's own coding, as the header says
    RgbImage image;            // decoded to RGB
};
DecodedJpeg decodeJpeg(const std::vector<unsigned char>& bytes);

bool readWholeFile(const std::string& path, std::vector<unsigned char>& bytes);
bool writeWholeFile(const std::string& path, const std::vector<unsigned char>& bytes);
