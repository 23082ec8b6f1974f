// The glow: the frame copied into level 0 of a chain, each further level a blurred half-size copy
// of the one before it; then level 0 redrawn over the screen with every blurred level added.
#include "render/bloom.h"

#include <GL/gl.h>

#include <cmath>  // sin, cos

#include "render/camera.h"         // currentTarget, setOrtho2D
#include "render/render_state.h"   // pushRenderState, popRenderState, resetRenderState, setRenderState
#include "render/texture_units.h"  // bindTexture

// The show's PI (geometry/math.h), repeated because render sits below geometry.
static const double showPi = 3.141582653589793;

// One polygon over the whole view with texture coordinates 0..1 moved by (ds, dt).
static void drawShiftedQuad(float ds, float dt) {
    glBegin(GL_POLYGON);
    glTexCoord2f(ds, dt);
    glVertex2f(-1, -1);
    glTexCoord2f(ds + 1, dt);
    glVertex2f(1, -1);
    glTexCoord2f(ds + 1, dt + 1);
    glVertex2f(1, 1);
    glTexCoord2f(ds, dt + 1);
    glVertex2f(-1, 1);
    glEnd();
}

static void prepareLevel(Texture* source, Texture* destination) {
    currentTarget = destination;
    setOrtho2D();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    bindTexture(source, RF_CLAMP);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_ALPHA_TEST);
    glDepthMask(GL_FALSE);
}

// taps shifted copies of the source on a circle of radius texels of the destination, averaged;
// the bilinear filter scales them down to the destination's size.
static void drawTaps(const Texture* destination, float radius, int taps) {
    float du = radius / (float)destination->width;
    float dv = radius / (float)destination->height;
    for (int j = 0; j < taps; j++) {
        double angle = j * showPi * 2 / taps;
        float ds = (float)std::sin(angle) * du;
        float dt = (float)std::cos(angle) * dv;
        if (j == 0) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE);
        }
        drawShiftedQuad(ds, dt);
    }
}

// Multiplies the blurred level by its own copy squarings times: only bright parts stay bright.
static void squareLevel(Texture* level, int squarings) {
    for (int n = 0; n < squarings; n++) {
        bindTexture(level, 0);
        glColor4f(1, 1, 1, 1);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ZERO, GL_SRC_COLOR);
        drawShiftedQuad(0, 0);
    }
    copyScreenToTexture(level);
}

void bloomPass(TextureChain* chain, int squarings, float radius, int taps, const float tint[4]) {
    copyScreenToTexture(&chain->levels[0]);
    pushRenderState();
    float k = 1.0f / taps;
    for (int i = 0; i + 1 < chain->count; i++) {
        Texture* source = &chain->levels[i];
        Texture* destination = &chain->levels[i + 1];
        prepareLevel(source, destination);
        if (i == 0)
            glColor4f(k * tint[0], k * tint[1], k * tint[2], k * tint[3]);
        else
            glColor4f(k, k, k, k);
        drawTaps(destination, radius, taps);
        copyScreenToTexture(destination);
        if (i == 0 && squarings != 0) squareLevel(destination, squarings);
    }
    popRenderState();
}

void compositeChain(TextureChain* chain, float weight, RenderFlags flags) {
    pushRenderState();
    resetRenderState(clearBlack);
    setOrtho2D();
    for (int i = 0; i < chain->count; i++) {
        bindTexture(&chain->levels[i], RF_CLAMP);
        if (i == 0) {
            setRenderState(flags | RF_NOCULL | RF_NODEPTH);
            glColor4f(1, 1, 1, 1);
        } else {
            setRenderState(flags | RF_ADD | RF_NOCULL | RF_NODEPTH);
            glColor4f(weight, weight, weight, weight);
        }
        drawShiftedQuad(0, 0);
    }
    popRenderState();
}
