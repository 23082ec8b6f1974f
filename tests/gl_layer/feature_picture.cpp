#include "feature_picture.h"

#include <cstdio>
#include <cstring>  // strcmp

bool writePam(const std::string& path, const Picture& picture) {
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) return false;
    fprintf(file, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", picture.width,
            picture.height);
    size_t written = fwrite(picture.rgba.data(), 1, picture.rgba.size(), file);
    bool closed = fclose(file) == 0;
    return written == picture.rgba.size() && closed;
}

// The header lines this program writes, in its order; another writer's PAM need not be read.
static bool readHeader(FILE* file, int* width, int* height) {
    int depth = 0, maxval = 0;
    char type[32] = "";
    int fields = fscanf(file, "P7 WIDTH %d HEIGHT %d DEPTH %d MAXVAL %d TUPLTYPE %31s", width, height, &depth,
                        &maxval, type);
    char end[8] = "";
    if (fields != 5 || fscanf(file, " %7s", end) != 1 || fgetc(file) != '\n') return false;
    return depth == 4 && maxval == 255 && strcmp(type, "RGB_ALPHA") == 0 && strcmp(end, "ENDHDR") == 0 &&
           *width > 0 && *height > 0 && *width <= 4096 && *height <= 4096;
}

bool readPam(const std::string& path, Picture* picture) {
    FILE* file = fopen(path.c_str(), "rb");
    if (!file) return false;
    bool ok = readHeader(file, &picture->width, &picture->height);
    if (ok) {
        picture->rgba.resize((size_t)picture->width * picture->height * 4);
        ok = fread(picture->rgba.data(), 1, picture->rgba.size(), file) == picture->rgba.size();
    }
    fclose(file);
    return ok;
}
