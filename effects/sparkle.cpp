// The sparkle texture: ten white squares drifting over black, drawn into sparkleTexture's area of
// the frame buffer and copied into it. It resets the GL state and clears the screen first, so
// the scenes run it before they draw anything.
#include "effects/sparkle.h"

#include <GL/gl.h>

#include <cmath>  // sin

#include "render/render_textures.h"  // copyScreenToTexture
#include "render/show_assets.h"             // sparkleTexture
#include "effects/sparkle_parts.h"
#include "render/camera.h"        // currentTarget
#include "render/render_state.h"  // resetRenderState, setOverlayState, disableTextureUnits

Vec3 sparklePoints[1000];
static int sparklePointsBuilt = 0;

float sparkleHalfSide(float size) { return (float)(0.75 * size * size); }

// Double precision, stored as floats.
SparkleOffset sparkleOffset(float phase, int i) {
    SparkleOffset o;
    o.dx = (float)(0.5 * std::sin(2.4728 * phase + 5.265 * i));
    o.dy = (float)(0.5 * std::sin(4.1729 * phase + 7.287 * i));
    return o;
}

// A non-negative remainder, so a negative group still picks ten points inside the table.
int sparkleFirstPoint(int group) {
    int g = group % 100;
    if (g < 0) g += 100;
    return g * 10;
}

// 2000 draws on the first call: x then y for each point.
static void buildSparklePoints() {
    if (sparklePointsBuilt) return;
    for (int i = 0; i < 1000; i++) {
        float x = frand();
        float y = frand();
        sparklePoints[i].x = (float)(2.0 * x - 1.0);
        sparklePoints[i].y = (float)(2.0 * y - 1.0);
        sparklePoints[i].z = 0;
    }
    sparklePointsBuilt = 1;
}

// The -1..1 orthographic projection spans the texture's 256 x 256 area.
static void drawSquares(float s, float phase, int group) {
    int first = sparkleFirstPoint(group);
    glBegin(GL_QUADS);
    for (int i = 0; i < 10; i++) {
        const Vec3& p = sparklePoints[first + i];
        SparkleOffset o = sparkleOffset(phase, i);
        double left = (double)p.x - s + o.dx, right = (double)p.x + s + o.dx;
        double bottom = (double)p.y - s + o.dy, top = (double)p.y + s + o.dy;
        glVertex2f((float)left, (float)bottom);
        glVertex2f((float)right, (float)bottom);
        glVertex2f((float)right, (float)top);
        glVertex2f((float)left, (float)top);
    }
    glEnd();
}

// Leaves currentTarget at sparkleTexture; the scene's own reset that follows clears it.
void sparkleTextureEffect(float size, float phase, int group) {
    float s = sparkleHalfSide(size);
    buildSparklePoints();
    resetRenderState(clearBlack);
    currentTarget = showAssets.sparkleTexture;
    setOverlayState(RF_NODEPTH | RF_NOCULL);
    glColor4f(1, 1, 1, 1);
    disableTextureUnits();
    drawSquares(s, phase, group);
    copyScreenToTexture(showAssets.sparkleTexture);
}
