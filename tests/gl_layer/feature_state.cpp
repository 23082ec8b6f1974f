// The save and restore pair: state changed between pushRenderState and popRenderState (texture
// parameters and environment, fog, shading, current colour, enables, viewport, the matrices)
// comes back, while the blend function, which the pair leaves out, survives the pop.
#include <GL/gl.h>

#include "feature_draw.h"
#include "feature_scene.h"
#include "feature_textures.h"
#include "render/camera.h"         // setLinearFog, rotateTextureMatrix
#include "render/render_state.h"   // pushRenderState, popRenderState, the RF_ bits
#include "render/texture_units.h"  // bindTexture, setTextureParams

// Past 0..1, so the wrap mode shows; the nearest filter would show on the large texels.
static const Rect wideCoords = {-0.62f, -0.57f, 1.53f, 1.41f};

static void changeEverythingSaved() {
    static const float fogColour[4] = {0.3f, 0.05f, 0.2f, 1};
    setTextureParams(RF_NEAREST | RF_CLAMP | RF_NOMIPMAP);  // a mipmap filter would leave it incomplete
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_ADD);
    rotateTextureMatrix(0, 24, 0, 0, 1);
    setLinearFog(fogColour, -0.6f, 0.9f);
    glShadeModel(GL_FLAT);
    glColor4f(0.2f, 0.9f, 0.3f, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glViewport(0, 0, PICTURE_SIZE / 2, PICTURE_SIZE);
    glMatrixMode(GL_PROJECTION);
    glScalef(2, 1, 1);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(0.5f, 0, 0);
}

// No colour of its own: the current colour from before the pair shows.
static void drawInCurrentColour(const Rect& place, const Rect& coords) {
    glBegin(GL_QUADS);
    glTexCoord2f(coords.x0, coords.y0);
    glVertex2f(place.x0, place.y0);
    glTexCoord2f(coords.x1, coords.y0);
    glVertex2f(place.x1, place.y0);
    glTexCoord2f(coords.x1, coords.y1);
    glVertex2f(place.x1, place.y1);
    glTexCoord2f(coords.x0, coords.y1);
    glVertex2f(place.x0, place.y1);
    glEnd();
}

// The left half is drawn inside the pair with everything changed (its viewport and matrices put
// x -1..0 onto it), the right half after the pair over a background, where only the blend
// function is left over.
void drawPushPopState() {
    static const Rect left = {-0.97f, -0.89f, -0.03f, 0.94f};
    static const Rect right = {0.05f, -0.89f, 0.91f, 0.94f};
    static const CornerColours dark = {
        {0.02f, 0.02f, 0.2f, 1}, {0.2f, 0.02f, 0.02f, 1}, {0.02f, 0.2f, 0.02f, 1}, {0.15f, 0.15f, 0.02f, 1}};
    static const CornerColours ramp = {
        {0.3f, 0.45f, 0.6f, 0.2f}, {0.55f, 0.3f, 0.25f, 0.9f}, {0.5f, 0.6f, 0.15f, 0.9f}, {0.1f, 0.25f, 0.35f, 0.2f}};
    beginOverlay();
    drawPanel(Rect{0.01f, -1.2f, 1.2f, 1.2f}, unitCoords, ramp);  // the inner sums go over black
    bindTexture(checkerTexture(), 0);
    glColor4f(0.45f, 0.4f, 0.3f, 1);
    pushRenderState();
    changeEverythingSaved();
    drawPanel(left, wideCoords, dark);
    popRenderState();
    glEnable(GL_BLEND);  // the enable came back off; the function is still the inner one
    drawInCurrentColour(right, wideCoords);
}
