#include "support/gl_test.h"

#include <GL/gl.h>
#include <GL/glext.h>  // GL_MULTISAMPLE_ARB, GL_TEXTURE0_ARB
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/assets.h"  // prepareGl
#include "platform/gl_entry.h"  // the multitexture entry points
#include "render/display.h"  // display
#include "render/camera.h"          // currentTarget

void requireGlContext() {
    static bool ready = false;
    if (ready) return;
    settings.pictureAspect = 0.75f;
    if (!createHiddenGlWindow(640, 480, 0, &display)) {
        fprintf(stderr, "no GL context: run the tests under xvfb-run\n");
        abort();
    }
    prepareGl();  // sizes, extension checks, whiteTexture: as start-up does
    ready = true;
}

std::vector<unsigned char> readPixels(int x, int y, int width, int height) {
    std::vector<unsigned char> pixels((size_t)width * height * 4);
    // Keeps rows tightly packed, as the vector's size assumes: with an alignment of 8, a row of 3
    // pixels (12 bytes) would be padded to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// Capabilities the show switches on somewhere; GL starts with all of them off.
static const GLenum startUpOff[] = {
    GL_CULL_FACE,      GL_DEPTH_TEST,    GL_BLEND,          GL_ALPHA_TEST,   GL_LIGHTING,     GL_FOG,
    GL_NORMALIZE,      GL_AUTO_NORMAL,   GL_COLOR_MATERIAL, GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_LINE_SMOOTH,
    GL_POLYGON_SMOOTH, GL_POINT_SMOOTH,  GL_LINE_STIPPLE,   GL_LOGIC_OP};

// GL selects the server and client texture units separately, so the coordinate array needs its own
// switch. This leaves the matrix mode at GL_TEXTURE, and the caller has to select another.
static void resetTextureUnit(int unit) {
    static const float transparentBlack[4] = {0, 0, 0, 0};
    glActiveTextureARB(GL_TEXTURE0_ARB + unit);
    for (GLenum cap : {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R,
                       GL_TEXTURE_GEN_Q})
        glDisable(cap);
    glBindTexture(GL_TEXTURE_2D, 0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, transparentBlack);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void resetGlToStartUp() {
    requireGlContext();
    for (GLenum cap : startUpOff) glDisable(cap);
    for (int plane = 0; plane < 6; plane++) glDisable(GL_CLIP_PLANE0 + plane);
    glEnable(GL_DITHER);
    glEnable(GL_MULTISAMPLE_ARB);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glBlendFunc(GL_ONE, GL_ZERO);
    glAlphaFunc(GL_ALWAYS, 0.0f);
    glShadeModel(GL_SMOOTH);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glColor4f(1, 1, 1, 1);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    for (int unit = 3; unit >= 0; unit--) resetTextureUnit(unit);  // unit 0 left active
    for (GLenum array : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY}) glDisableClientState(array);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, display.screenWidth, display.screenHeight);
    currentTarget = nullptr;
}
