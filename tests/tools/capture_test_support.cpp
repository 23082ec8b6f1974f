/*
 * Puts std::string and std::vector around C interfaces: the argument parser writes its message
 * into a fixed buffer that is copied out, and libpng decodes into a buffer sized from the file's
 * header.
 */
#include "capture_test_support.h"

#include <png.h>
#include <sys/stat.h>  // stat

#include "assets/archive.h"  // archiveDirectory, archiveEntryCount

const std::string buildDir = TVL02_BUILD_DIR;
const std::string captureTool = buildDir + "/tvl02-capture";

int parse(std::vector<const char*> args, CaptureOptions* options, std::string* error) {
    // args is a copy, so the program name put in front leaves the caller's list alone.
    args.insert(args.begin(), "tvl02-capture");
    char text[400] = "";
    int ok = parseCaptureArgs((int)args.size(), const_cast<char**>(args.data()), options, text, sizeof text);
    *error = text;
    return ok;
}

bool readPng(const std::string& path, Image* image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    // The format comes before PNG_IMAGE_SIZE, which uses it: three bytes a pixel, so 640x480 needs
    // 921600.
    png.format = PNG_FORMAT_RGB;
    image->width = (int)png.width;
    image->height = (int)png.height;
    image->rgb.resize(PNG_IMAGE_SIZE(png));
    bool ok = png_image_finish_read(&png, nullptr, image->rgb.data(), 0, nullptr) != 0;
    png_image_free(&png);
    return ok;
}

bool fileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool buildHasRealData() {
    if (!fileExists(buildDir + "/datafile.dat")) return false;
    for (int i = 0; i < archiveEntryCount; i++)
        if (archiveDirectory[i].length > 0) return true;
    return false;
}
