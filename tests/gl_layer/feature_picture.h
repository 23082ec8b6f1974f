// A scene's picture: RGBA bytes, rows from the top, kept as a PAM file (P7, RGB_ALPHA, maxval
// 255), which both the feature program and the comparison read and write.
#pragma once
#include <string>
#include <vector>

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // width x height x 4, top row first
};

bool writePam(const std::string& path, const Picture& picture);
// False when the file is missing or not an RGBA PAM of maxval 255.
bool readPam(const std::string& path, Picture* picture);
