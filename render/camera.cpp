// The viewport rule of the 16:9 picture, the perspective camera, the 2D set-up, the screen quad,
// fog and the destination-alpha fill.
#include "render/camera.h"

#include <GL/gl.h>
#include <GL/glext.h>  // GL_TEXTURE0_ARB, GL_TEXTURE1_ARB
#include <GL/glu.h>    // gluPerspective, gluLookAt

#include "platform/gl_entry.h"  // the multitexture entry points
#include "render/display.h"  // display
#include "render/render_state.h"    // setOverlayState

Texture* currentTarget = nullptr;

// The products are float, as the sizes are stored; trunc towards zero. Halving is exact.
void setViewport() {
    if (currentTarget) {
        float usedWidth = currentTarget->width * currentTarget->uScale;
        float usedHeight = currentTarget->height * currentTarget->vScale;
        glViewport(0, 0, (int)usedWidth, (int)usedHeight);
        return;
    }
    float bars = display.screenHeight * (1 - settings.pictureAspect);
    float band = settings.pictureAspect * display.screenHeight;
    glViewport(0, (int)(bars * 0.5f), display.screenWidth, (int)band);
}

// Near 1 and far -1 pass overlay z straight through to device depth (a plain glOrtho negates it).
void setOrtho2D(int) {
    setViewport();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, 1, -1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void drawScreenQuad() {
    static const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    static const float coords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; i++) {
        glMultiTexCoord2fARB(GL_TEXTURE0_ARB, coords[i][0], coords[i][1]);
        glMultiTexCoord2fARB(GL_TEXTURE1_ARB, coords[i][0], coords[i][1]);
        glVertex2f(corners[i][0], corners[i][1]);
    }
    glEnd();
}

Camera defaultCamera(float distance) {
    Camera cam = {};
    cam.eye[2] = -distance;
    cam.up[1] = 1;
    cam.zNear = 0.1f;
    cam.zFar = 1000;
    cam.fov = 90;
    return cam;
}

// The shift comes before the perspective, so it moves the projected picture in device units
// without changing the perspective; the roll turns the picture about the view axis.
void applyCamera(const Camera* cam) {
    setViewport();
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glTranslatef(cam->shiftX, cam->shiftY, 0);
    float aspect = settings.displayAspect / settings.pictureAspect;  // 16/9 in every display mode
    gluPerspective(cam->fov, aspect, cam->zNear, cam->zFar);
    glRotatef(cam->roll, 0, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(cam->eye[0], cam->eye[1], cam->eye[2], cam->target[0], cam->target[1], cam->target[2],
              cam->up[0], cam->up[1], cam->up[2]);
}

void setLinearFog(const float colour[4], float start, float end) {
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_DENSITY, 1.0f);
    glFogfv(GL_FOG_COLOR, colour);
    glFogf(GL_FOG_START, start);
    glFogf(GL_FOG_END, end);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
}

// Prepares the bloom pass; leaves the overlay state behind (no save and restore).
void fillAlpha(float alpha, RenderFlags flags) {
    setOverlayState(flags);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, alpha);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glBegin(GL_QUADS);
    glVertex2f(-1, -1);
    glVertex2f(1, -1);
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glEnd();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}
