// tvl02-logobmp: writes the setup dialog's logo as a 24-bit BMP file, the form a Windows resource
// script takes a bitmap in. Built with the generated logo source (cmake/data/CMakeLists.txt).
//   tvl02-logobmp OUT.bmp
#include <cstdio>
#include <vector>

#include "platform/setup_logo.h"

static void put16(std::vector<unsigned char>& out, unsigned value) {
    out.push_back((unsigned char)(value & 0xFF));
    out.push_back((unsigned char)(value >> 8));
}

static void put32(std::vector<unsigned char>& out, unsigned value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Rows bottom-up, blue-green-red, each padded to a multiple of four bytes.
static std::vector<unsigned char> bmpFile() {
    const unsigned rowBytes = (SETUP_LOGO_WIDTH * 3 + 3) & ~3u;
    const unsigned pixelBytes = rowBytes * SETUP_LOGO_HEIGHT;
    const unsigned headerBytes = 14 + 40;
    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, headerBytes + pixelBytes);
    put32(out, 0);
    put32(out, headerBytes);
    put32(out, 40);  // the info header: size, width, height, planes, bits, no compression
    put32(out, SETUP_LOGO_WIDTH);
    put32(out, SETUP_LOGO_HEIGHT);
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, pixelBytes);
    put32(out, 2835);  // 72 dots per inch
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int y = SETUP_LOGO_HEIGHT - 1; y >= 0; y--) {
        for (int x = 0; x < SETUP_LOGO_WIDTH; x++)
            for (int c = 2; c >= 0; c--) out.push_back(setupLogoPixels[y][x][c]);
        for (unsigned pad = SETUP_LOGO_WIDTH * 3; pad < rowBytes; pad++) out.push_back(0);
    }
    return out;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: tvl02-logobmp OUT.bmp\n");
        return 2;
    }
    std::vector<unsigned char> bytes = bmpFile();
    FILE* file = fopen(argv[1], "wb");
    if (!file || fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || fclose(file) != 0) {
        fprintf(stderr, "tvl02-logobmp: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
