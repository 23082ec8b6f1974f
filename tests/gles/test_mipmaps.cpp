// The layer's mipmap levels against GLU's own: the same bytes, level for level, read back from
// the system's GL after gluBuild2DMipmaps.
#include <GL/gl.h>
#include <GL/glu.h>  // gluBuild2DMipmaps
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gles/mipmaps.h"
#include "support/gl_test.h"  // resetGlToStartUp

namespace {

// Bytes from a fixed seed, and a checkerboard of values whose means round differently.
std::vector<unsigned char> image(int width, int height, bool checker) {
    std::vector<unsigned char> pixels((size_t)width * height * 4);
    uint32_t state = 12345u + (uint32_t)(width * 31 + height);
    for (size_t i = 0; i < pixels.size(); i++) {
        state = state * 1664525u + 1013904223u;
        size_t texel = i / 4;
        int x = (int)(texel % width), y = (int)(texel / width);
        pixels[i] = checker ? (unsigned char)(((x + y) % 2) ? (i % 4) * 85 + 1 : 254 - (i % 4) * 2)
                            : (unsigned char)(state >> 24);
    }
    return pixels;
}

std::vector<unsigned char> glLevel(int level, int width, int height) {
    std::vector<unsigned char> pixels((size_t)width * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

struct Size {
    int width, height;
};

}  // namespace

TEST(GlesMipmaps, EveryLevelIsGlusOwn) {
    resetGlToStartUp();
    const Size sizes[] = {{256, 256}, {64, 16}, {1, 32}, {8, 1}, {2, 2}};
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    for (Size size : sizes) {
        for (bool checker : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width << " x " << size.height << (checker ? " checker" : " noise"));
            std::vector<unsigned char> ours = image(size.width, size.height, checker);
            gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA8, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, ours.data());
            int w = size.width, h = size.height;
            for (int level = 1; w > 1 || h > 1; level++) {
                int nw = w > 1 ? w / 2 : 1, nh = h > 1 ? h / 2 : 1;
                std::vector<unsigned char> next((size_t)nw * nh * 4);
                nextMipmapLevel(ours.data(), w, h, next.data());
                ours.swap(next);
                w = nw;
                h = nh;
                ASSERT_EQ(glLevel(level, w, h), ours) << "level " << level;
            }
        }
    }
    glDeleteTextures(1, &name);
}
