// Per-fragment features: linear fog over geometry at several depths, the alpha test at the two
// references the show uses, flat shading, clamped coordinates beyond the image and mipmap levels.
#include <GL/gl.h>

#include "feature_draw.h"
#include "feature_scene.h"
#include "feature_textures.h"
#include "render/camera.h"         // Camera, applyCamera, setLinearFog, setOrtho2D
#include "render/mesh_draw.h"      // drawMesh
#include "render/render_state.h"   // setRenderState, the RF_ bits
#include "render/texture_units.h"  // bindTexture

// A floor of strips from near the eye to beyond the fog's end, in the eye's view direction (+z).
static void drawFloor(float y, float repeats) {
    glBegin(GL_QUADS);
    for (int strip = 0; strip < 8; strip++) {
        float z0 = -2.2f + 2.1f * strip, z1 = z0 + 2.1f;
        float t0 = z0 / 4 * repeats, t1 = z1 / 4 * repeats;
        glTexCoord2f(-0.97f * repeats, t0);
        glVertex3f(-3.9f, y, z0);
        glTexCoord2f(-0.97f * repeats, t1);
        glVertex3f(-3.9f, y, z1);
        glTexCoord2f(0.98f * repeats, t1);
        glVertex3f(4.1f, y, z1);
        glTexCoord2f(0.98f * repeats, t0);
        glVertex3f(4.1f, y, z0);
    }
    glEnd();
}

// Cubes at three depths over a textured floor, seen along the floor into the fog; the fog
// colour's alpha is not the fragments'.
void drawFogLinear() {
    static const float fogColour[4] = {0.55f, 0.62f, 0.78f, 0.3f};
    static const float depths[3][3] = {{0.9f, -0.1f, 0.6f}, {-1.0f, 0.1f, 4.1f}, {0.6f, 0.3f, 8.7f}};
    Camera cam = defaultCamera(3);
    setVec(cam.eye, 0, 0.5, -3);
    setVec(cam.target, 0, 0, 6);
    cam.fov = 60;
    applyCamera(&cam);
    setLinearFog(fogColour, 1.5f, 12.0f);
    setRenderState(RF_NOCULL);
    bindTexture(checkerTexture(), 0);
    glColor4f(0.9f, 0.85f, 0.8f, 0.7f);
    drawFloor(-0.8f, 1.0f);
    glColor4f(1, 1, 1, 1);
    for (const float* at : depths) {
        glPushMatrix();
        glTranslatef(at[0], at[1], at[2]);
        glRotatef(30, 0, 1, 0);
        drawMesh(cubeMesh(), 0);
        glPopMatrix();
    }
}

// The mask's texels under the nearest filter, one texel 12 pixels with its edges between pixel
// centres, so each pixel sees one exact alpha; blending is off, so the test alone decides which
// texels are written.
static void drawMasked(float reference) {
    static const Rect texelAligned = {-0.75f, -0.75f, 0.75f, 0.75f};  // pixels 16..112
    drawBackground();
    setRenderState(RF_ALPHA | RF_NOCULL | RF_NODEPTH);  // alpha test GL_GREATER 0
    if (reference != 0) glAlphaFunc(GL_GREATER, reference);
    glDisable(GL_BLEND);
    setOrtho2D();
    bindTexture(maskTexture(), RF_NEAREST);
    drawPanel(texelAligned, Rect{0, 0, 1, 1}, opaqueCorners);
}

void drawAlphaTestGreaterZero() { drawMasked(0); }
void drawAlphaTestSixteenth() { drawMasked(0.0625f); }

// Quads and triangles, drawn one by one and as indexed quads from arrays; each vertex its own
// colour, so the vertex that gives the face its colour shows.
void drawFlatShading() {
    static const float colours[4][4] = {
        {0.9f, 0.2f, 0.1f, 1}, {0.1f, 0.8f, 0.2f, 0.6f}, {0.2f, 0.3f, 0.9f, 0.3f}, {0.9f, 0.9f, 0.2f, 0.8f}};
    static const float quad[4][2] = {{-0.93f, 0.07f}, {-0.06f, 0.09f}, {-0.08f, 0.92f}, {-0.91f, 0.89f}};
    static const float triangles[6][2] = {{0.07f, 0.08f}, {0.89f, 0.11f}, {0.46f, 0.93f},
                                           {0.11f, 0.9f},  {0.09f, 0.31f}, {0.38f, 0.86f}};
    static const float arrayCorners[8][3] = {{-0.92f, -0.93f, 0}, {-0.07f, -0.91f, 0}, {-0.09f, -0.06f, 0},
                                             {-0.9f, -0.08f, 0},  {0.06f, -0.92f, 0},  {0.93f, -0.9f, 0},
                                             {0.91f, -0.07f, 0},  {0.08f, -0.09f, 0}};
    static const float arrayColours[8][4] = {{0.9f, 0.2f, 0.1f, 1}, {0.1f, 0.8f, 0.2f, 1}, {0.2f, 0.3f, 0.9f, 1},
                                             {0.9f, 0.9f, 0.2f, 1}, {0.8f, 0.3f, 0.8f, 1}, {0.2f, 0.8f, 0.8f, 1},
                                             {0.6f, 0.6f, 0.6f, 1}, {0.95f, 0.5f, 0.1f, 1}};
    static const unsigned int indices[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    setRenderState(RF_FLAT | RF_NOCULL | RF_NODEPTH);
    setOrtho2D();
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; i++) {
        glColor4fv(colours[i]);
        glVertex2fv(quad[i]);
    }
    glEnd();
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < 6; i++) {
        glColor4fv(colours[(i + 1) % 4]);
        glVertex2fv(triangles[i]);
    }
    glEnd();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, arrayCorners);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, arrayColours);
    glDrawElements(GL_QUADS, 8, GL_UNSIGNED_INT, indices);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glColor4f(1, 1, 1, 1);
}

// Coordinates from -0.4 to 1.45: past the image the edge texels fade into the border colour.
void drawClampBeyondEdges() {
    static const Rect beyond = {-0.41f, -0.37f, 1.43f, 1.46f};
    beginOverlay();
    bindTexture(gradientTexture(), RF_CLAMP);
    drawPanel(fullPanel, beyond, opaqueCorners);
}

// The floor seen at a grazing angle: the fine checker goes through every level.
static void drawMipFloor(RenderFlags flags) {
    lookFrom(0, 0.9f, -3.0f, 60);
    setRenderState(RF_NOCULL);
    bindTexture(mipTexture(), flags);
    drawFloor(-0.5f, 4.0f);
}

void drawMipmapNearestLevel() { drawMipFloor(0); }
void drawMipmapTrilinear() { drawMipFloor(RF_TRILINEAR); }
