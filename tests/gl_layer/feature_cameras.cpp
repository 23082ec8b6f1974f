// The show's cameras and matrices: the perspective camera with its shift and roll, the 2D set-up
// whose z goes straight to depth, and the texture-matrix helpers on unit 0 and unit 1.
#include <GL/gl.h>

#include "feature_draw.h"
#include "feature_scene.h"
#include "feature_textures.h"
#include "render/camera.h"         // Camera, applyCamera, setOrtho2D, the texture-matrix helpers
#include "render/mesh_draw.h"      // drawMesh
#include "render/render_state.h"   // setRenderState, the RF_ bits
#include "render/texture_units.h"  // bindTexture, bindTexturePair

// Two cubes cutting into each other: the depth test draws where they meet.
void drawCameraPerspective() {
    Camera cam = defaultCamera(1);
    setVec(cam.eye, 1.3, 1.0, -2.4);
    setVec(cam.target, 0.1, -0.1, 0.2);
    cam.fov = 70;
    cam.shiftX = 0.12f;
    cam.shiftY = -0.07f;
    cam.roll = 14;
    applyCamera(&cam);
    bindTexture(checkerTexture(), 0);
    drawMesh(cubeMesh(), 0);
    glTranslatef(0.55f, 0.35f, -0.3f);
    glRotatef(40, 0.2f, 1, 0.1f);
    glScalef(0.7f, 0.7f, 0.7f);
    bindTexture(gradientTexture(), 0);
    drawMesh(cubeMesh(), 0);
}

// Overlay panels at several z, one of them tilted through the others, under the depth test.
void drawCameraOrthoDepth() {
    static const CornerColours red = {
        {0.9f, 0.2f, 0.1f, 1}, {0.9f, 0.3f, 0.1f, 1}, {0.8f, 0.2f, 0.2f, 1}, {0.9f, 0.2f, 0.3f, 1}};
    static const CornerColours blue = {
        {0.1f, 0.2f, 0.9f, 0.5f}, {0.2f, 0.3f, 0.9f, 0.5f}, {0.1f, 0.4f, 0.8f, 0.5f}, {0.1f, 0.2f, 0.7f, 0.5f}};
    setRenderState(RF_NOCULL);
    setOrtho2D();
    glDisable(GL_TEXTURE_2D);
    glPushMatrix();
    glTranslatef(0, 0, 0.3f);
    drawPanel(Rect{-0.93f, -0.89f, 0.31f, 0.42f}, unitCoords, red);
    glTranslatef(0, 0, -0.5f);
    drawPanel(Rect{-0.27f, -0.41f, 0.91f, 0.94f}, unitCoords, blue);
    glPopMatrix();
    glPushMatrix();
    glRotatef(50, 0.3f, 1, 0);  // z from about -0.7 to 0.7 across the panel
    bindTexture(checkerTexture(), 0);
    drawPanel(Rect{-0.83f, -0.61f, 0.87f, 0.58f}, unitCoords, opaqueCorners);
    glPopMatrix();
}

// Scale, rotation and translation multiply onto the scale the binder loaded.
void drawTextureMatrixUnit0() {
    beginOverlay();
    bindTexture(checkerTexture(), 0);
    scaleTextureMatrix(0, 1.7f, 1.3f, 1);
    rotateTextureMatrix(0, 27, 0, 0, 1);
    translateTextureMatrix(0, 0.21f, -0.13f, 0);
    drawPanel(fullPanel, unitCoords, opaqueCorners);
}

void drawTextureMatrixUnit1() {
    beginOverlay();
    bindTexturePair(checkerTexture(), 0, ringTexture(), 0, RF_ADDSIGNED);
    rotateTextureMatrix(1, -38, 0, 0, 1);
    scaleTextureMatrix(1, 2.2f, 0.6f, 1);
    translateTextureMatrix(1, 0.17f, 0.31f, 0);
    drawPanel(fullPanel, unitCoords, opaqueCorners);
}
