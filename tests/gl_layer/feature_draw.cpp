#include "feature_draw.h"

#include <GL/gl.h>
#include <GL/glext.h>  // GL_TEXTURE0_ARB

#include <initializer_list>  // the list of texture capabilities

#include "geometry/primitives.h"   // makeUvSphere, makeCube, makeTube
#include "platform/gl_entry.h"     // the multitexture entry points
#include "render/camera.h"         // Camera, applyCamera, setOrtho2D, currentTarget
#include "render/mesh_draw.h"      // compileMesh, disableClientArrays
#include "render/render_state.h"   // resetRenderState, setRenderState, clearBlack

const Rect fullPanel = {-0.93f, -0.89f, 0.91f, 0.94f};
const Rect innerPanel = {-0.79f, -0.74f, 0.83f, 0.77f};
const Rect unitCoords = {0.04f, 0.03f, 0.97f, 0.95f};

const CornerColours brightCorners = {
    {0.95f, 0.35f, 0.20f, 0.90f},
    {0.30f, 0.90f, 0.40f, 0.25f},
    {0.25f, 0.30f, 0.95f, 0.60f},
    {0.85f, 0.80f, 0.30f, 0.05f}};
const CornerColours dimCorners = {
    {0.47f, 0.17f, 0.10f, 0.45f}, {0.15f, 0.45f, 0.20f, 0.12f}, {0.12f, 0.15f, 0.47f, 0.30f}, {0.42f, 0.40f, 0.15f, 0.03f}};
const CornerColours opaqueCorners = {
    {0.95f, 0.35f, 0.20f, 1}, {0.30f, 0.90f, 0.40f, 1}, {0.25f, 0.30f, 0.95f, 1}, {0.85f, 0.80f, 0.30f, 1}};

// Texture state lives per unit, and resetRenderState touches unit 0 only.
static void resetUnit(int unit) {
    glActiveTextureARB(GL_TEXTURE0_ARB + unit);
    for (GLenum cap : {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R,
                       GL_TEXTURE_GEN_Q})
        glDisable(cap);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
}

void resetScene() {
    for (int unit = 3; unit >= 0; unit--) resetUnit(unit);
    disableClientArrays();
    glBlendFunc(GL_ONE, GL_ZERO);  // the colour-buffer state survives a pop: start from GL's own
    glAlphaFunc(GL_ALWAYS, 0.0f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    currentTarget = nullptr;
    resetRenderState(clearBlack);
}

void beginOverlay() {
    setRenderState(RF_NOCULL | RF_NODEPTH);
    setOrtho2D();
}

static void emitCorner(const Rect& place, const Rect& coords0, const Rect& coords1, const float colour[4],
                       int right, int top) {
    glColor4fv(colour);
    float s0 = right ? coords0.x1 : coords0.x0, t0 = top ? coords0.y1 : coords0.y0;
    float s1 = right ? coords1.x1 : coords1.x0, t1 = top ? coords1.y1 : coords1.y0;
    glMultiTexCoord2fARB(GL_TEXTURE0_ARB, s0, t0);
    for (int unit = 1; unit < 4; unit++) glMultiTexCoord2fARB(GL_TEXTURE0_ARB + unit, s1, t1);
    glVertex2f(right ? place.x1 : place.x0, top ? place.y1 : place.y0);
}

void drawPanelTwoUnits(const Rect& place, const Rect& coords0, const Rect& coords1, const CornerColours& colours) {
    static const int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; i++) emitCorner(place, coords0, coords1, colours[i], corners[i][0], corners[i][1]);
    glEnd();
    glColor4f(1, 1, 1, 1);
}

void drawPanel(const Rect& place, const Rect& coords, const CornerColours& colours) {
    drawPanelTwoUnits(place, coords, coords, colours);
}

void drawBackground() {
    static const CornerColours ramp = {
        {0.20f, 0.45f, 0.70f, 0.10f},
        {0.75f, 0.30f, 0.25f, 0.95f},
        {0.60f, 0.70f, 0.15f, 0.95f},
        {0.10f, 0.25f, 0.35f, 0.10f}};
    static const Rect whole = {-1.2f, -1.2f, 1.2f, 1.2f};
    glDisable(GL_TEXTURE_2D);
    drawPanel(whole, unitCoords, ramp);
}

void lookFrom(float x, float y, float z, float fov) {
    Camera cam = defaultCamera(1);
    cam.eye[0] = x;
    cam.eye[1] = y;
    cam.eye[2] = z;
    cam.fov = fov;
    applyCamera(&cam);
}

Mesh* sphereMesh() {
    static Mesh* mesh = compileMesh(makeUvSphere(28, 18, 0));
    return mesh;
}

Mesh* cubeMesh() {
    static Mesh* mesh = compileMesh(makeCube(0.8f, 0));
    return mesh;
}

Mesh* tubeMesh() {
    static Mesh* mesh = compileMesh(makeTube(18, 4, 0));
    return mesh;
}
