// Power-of-two rounding and the load-progress bar that start-up advances after each asset.
#include <GL/gl.h>
#include <GL/glu.h>  // gluOrtho2D

#include "render/texture.h"
#include "render/show_assets.h"  // showStarted
#include "render/display.h"  // display
#include "render/camera.h"       // setViewport

int loadCount = 0;
void (*loadStepShown)(int step) = nullptr;

int nextPowerOfTwo(int n) {
    if (display.npotTextures == 1) return n;
    int power = 1;
    while (power < n) power <<= 1;
    return power;
}

// No render target is current while loading, so the bar sits in the letterboxed picture.
void drawLoadProgress() {
    if (showStarted != 0) return;
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    setViewport();
    glColor4f(1, 1, 1, 1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(-1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDisable(GL_FOG);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    float x = loadCount / 50.0f * 2 - 1;
    glBegin(GL_QUADS);
    glVertex2f(-1, 0.05f);
    glVertex2f(x, 0.05f);
    glVertex2f(x, -0.05f);
    glVertex2f(-1, -0.05f);
    glEnd();
    swapBuffers();
    if (loadStepShown) loadStepShown(loadCount);
    loadCount++;
}
