#include "support/gl_test.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/assets.h"  // prepareGl
#include "platform/gl_window.h"
#include "platform/setup_dialog.h"  // antialias, pictureAspect

void requireGlContext() {
    static bool ready = false;
    if (ready) return;
    antialias = 0;
    pictureAspect = 0.75f;
    if (!createHiddenGlWindow(640, 480, 0)) {
        fprintf(stderr, "no GL context: run the tests under xvfb-run\n");
        abort();
    }
    prepareGl();  // sizes, extension checks, whiteTexture: as start-up does
    ready = true;
}

std::vector<unsigned char> readPixels(int x, int y, int width, int height) {
    std::vector<unsigned char> pixels((size_t)width * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
