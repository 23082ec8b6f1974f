// tvl02-imagegen --out DIR --logo LOGO.cpp --sheet SHEET.png
// Draws the show's 30 JPEG images into DIR (DIR/<name>.jpg), the setup dialog's logo as a C++
// source, and a contact sheet of the images as decoded from the written files.
// tvl02-imagegen --icons DIR
// Draws the desktop icons, DIR/tvl02-<size>.png for each of ICON_SIZES. Both lines may be given
// as one.
#include <cstdio>
#include <cstring>  // strcmp
#include <string>

#include "contact_sheet.h"
#include "generators.h"
#include "icon.h"
#include "jpeg_io.h"
#include "logo.h"

namespace {
struct Options {
    std::string outDir, logoPath, sheetPath, iconDir;
};

bool parseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!strcmp(argv[i], "--out")) o.outDir = argv[i + 1];
        else if (!strcmp(argv[i], "--logo")) o.logoPath = argv[i + 1];
        else if (!strcmp(argv[i], "--sheet")) o.sheetPath = argv[i + 1];
        else if (!strcmp(argv[i], "--icons")) o.iconDir = argv[i + 1];
        else return false;
    }
    int imageParts = !o.outDir.empty() + !o.logoPath.empty() + !o.sheetPath.empty();
    return argc % 2 == 1 && (imageParts == 3 || (imageParts == 0 && !o.iconDir.empty()));
}

bool writeIcons(const std::string& dir) {
    for (int size : ICON_SIZES) {
        std::string path = dir + "/tvl02-" + std::to_string(size) + ".png";
        if (!writeIconPng(size, path)) {
            fprintf(stderr, "tvl02-imagegen: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

bool writeImages(const Options& o, std::vector<SheetEntry>& sheet) {
    for (const GeneratedImage& g : drawAllImages()) {
        std::vector<unsigned char> jpeg = encodeJpeg(g.image, g.quality, g.fullChroma);
        std::string path = o.outDir + "/" + g.name + ".jpg";
        if (!writeWholeFile(path, jpeg)) {
            fprintf(stderr, "tvl02-imagegen: cannot write %s\n", path.c_str());
            return false;
        }
        sheet.push_back({g.name, decodeJpeg(jpeg).image});
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseOptions(argc, argv, o)) {
        fprintf(stderr, "usage: tvl02-imagegen [--out DIR --logo LOGO.cpp --sheet SHEET.png] [--icons DIR]\n");
        return 2;
    }
    if (!o.iconDir.empty() && !writeIcons(o.iconDir)) return 1;
    if (o.outDir.empty()) return 0;
    std::vector<SheetEntry> sheet;
    if (!writeImages(o, sheet)) return 1;
    RgbImage logo = drawLogo();
    std::string source = logoSource(logo);
    if (!writeWholeFile(o.logoPath, std::vector<unsigned char>(source.begin(), source.end()))) {
        fprintf(stderr, "tvl02-imagegen: cannot write %s\n", o.logoPath.c_str());
        return 1;
    }
    if (!writeContactSheet(o.sheetPath, sheet, logo)) {
        fprintf(stderr, "tvl02-imagegen: cannot write %s\n", o.sheetPath.c_str());
        return 1;
    }
    return 0;
}
