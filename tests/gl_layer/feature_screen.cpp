// Drawing that reads the frame back: the copy of the screen into a texture drawn again, and the
// glow's chain of halving levels made of shifted quads, level by level and composited.
#include <GL/gl.h>

#include "feature_draw.h"
#include "feature_scene.h"
#include "feature_textures.h"
#include "render/bloom.h"            // bloomPass, compositeChain
#include "render/render_state.h"     // resetRenderState, clearBlack, the RF_ bits
#include "render/render_textures.h"  // createScreenTexture, createScreenChain, copyScreenToTexture
#include "render/texture_units.h"    // bindTexture

// The picture to copy or glow: the background with a few bright spots.
static void drawSpots() {
    static const CornerColours white = {{1, 1, 1, 1}, {1, 0.95f, 0.9f, 1}, {1, 1, 0.8f, 1}, {0.9f, 1, 1, 1}};
    beginOverlay();
    drawBackground();
    bindTexture(ringTexture(), 0);
    drawPanel(Rect{-0.61f, -0.43f, -0.07f, 0.22f}, unitCoords, white);
    drawPanel(Rect{0.33f, 0.29f, 0.71f, 0.83f}, unitCoords, white);
    glDisable(GL_TEXTURE_2D);
    drawPanel(Rect{0.27f, -0.77f, 0.41f, -0.58f}, unitCoords, white);
}

// The copy drawn back smaller and turned, over a cleared picture.
void drawCopyToTexture() {
    static Texture* copy = createScreenTexture();
    drawSpots();
    copyScreenToTexture(copy);
    resetRenderState(clearBlack);
    beginOverlay();
    glRotatef(21, 0, 0, 1);
    glScalef(0.78f, 0.74f, 1);
    bindTexture(copy, 0);
    drawPanel(Rect{-1.03f, -0.98f, 1.01f, 1.04f}, Rect{0.02f, 0.01f, 0.99f, 0.98f}, opaqueCorners);
}

static TextureChain* glowChain() {
    static TextureChain* chain = createScreenChain();
    return chain;
}

static void glow() {
    static const float tint[4] = {1.0f, 0.8f, 0.6f, 1.0f};
    drawSpots();
    bloomPass(glowChain(), 1, 1.6f, 6, tint);
}

// Levels 1 to 4 of the chain, one a quarter of the picture, as the pass left them.
void drawBloomLevels() {
    static const Rect quarters[4] = {{-0.97f, 0.03f, -0.03f, 0.97f}, {0.03f, 0.03f, 0.97f, 0.97f},
                                     {-0.97f, -0.97f, -0.03f, -0.03f}, {0.03f, -0.97f, 0.97f, -0.03f}};
    glow();
    resetRenderState(clearBlack);
    beginOverlay();
    for (int level = 1; level <= 4; level++) {
        bindTexture(&glowChain()->levels[level], RF_CLAMP);
        drawPanel(quarters[level - 1], Rect{0.01f, 0.02f, 0.98f, 0.99f}, opaqueCorners);
    }
}

void drawBloomComposite() {
    glow();
    compositeChain(glowChain(), 0.7f, 0);
}
