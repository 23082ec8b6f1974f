// GLU's box filter on bytes: a 2 x 2 mean rounded half up, a mean of two (a side of 1) rounded down.
#include "gles/mipmaps.h"

#include <cstddef>  // size_t

void nextMipmapLevel(const unsigned char* rgba, int width, int height, unsigned char* out) {
    int w = width > 1 ? width / 2 : 1, h = height > 1 ? height / 2 : 1;
    size_t row = (size_t)width * 4;
    size_t across = width > 1 ? 4 : 0, down = height > 1 ? row : 0;
    int taps = (width > 1 ? 2 : 1) * (height > 1 ? 2 : 1);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            size_t sourceRow = (size_t)(height > 1 ? 2 * y : y), sourceColumn = (size_t)(width > 1 ? 2 * x : x);
            const unsigned char* p = rgba + sourceRow * row + sourceColumn * 4;
            unsigned char* q = out + ((size_t)y * w + x) * 4;
            for (int c = 0; c < 4; c++) {
                unsigned sum = p[c];
                if (across) sum += p[across + c];
                if (down) sum += p[down + c];
                if (across && down) sum += p[down + across + c];
                q[c] = (unsigned char)(taps == 4 ? (sum + 2) / 4 : sum / (unsigned)taps);
            }
        }
    }
}
