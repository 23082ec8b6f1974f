/*
 * Writes one picture through libpng row by row, dropping the alpha byte of each pixel in a single
 * reused row buffer, and folds open, libpng and close failures into one result.
 */
#include "png_file.h"

#include <png.h>
#include <cstdio>
#include <vector>

// The alpha channel holds the bloom's destination alpha, not coverage: the picture is RGB.
static void rgbaRowToRgb(const unsigned char* rgba, int width, unsigned char* rgb) {
    for (int x = 0; x < width; x++) {
        rgb[x * 3 + 0] = rgba[x * 4 + 0];
        rgb[x * 3 + 1] = rgba[x * 4 + 1];
        rgb[x * 3 + 2] = rgba[x * 4 + 2];
    }
}

static int writeRows(FILE* file, int width, int height, const unsigned char* rgba) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return 0;
    png_infop info = png_create_info_struct(png);
    std::vector<unsigned char> row((size_t)width * 3);
    // libpng reports an error by jumping back here, so a failure in the calls below ends in this
    // branch. The row buffer is built before setjmp, so the jump does not skip its construction or
    // its destructor.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; y++) {
        rgbaRowToRgb(rgba + (size_t)y * width * 4, width, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return 1;
}

int writePng(const char* path, int width, int height, const unsigned char* rgba) {
    FILE* file = fopen(path, "wb");
    if (!file) {
        perror(path);
        return 0;
    }
    int ok = writeRows(file, width, height, rgba);
    // Buffered bytes may reach the disk only at fclose, so a full disk can show up here first.
    if (fclose(file) != 0) ok = 0;
    if (!ok) fprintf(stderr, "%s: writing the PNG failed\n", path);
    return ok;
}
