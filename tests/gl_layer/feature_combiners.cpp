// The combiner set-ups of the texture binders: plain modulation, the two-texture pair with each
// combine word, the four-unit stack with units left out, a unit whose alpha combines apart from
// its colour, and the sprite cross-fade.
#include <GL/gl.h>

#include "feature_draw.h"
#include "feature_scene.h"
#include "feature_textures.h"
#include "render/render_state.h"   // RF_ADD, RF_MULTIPLY, RF_ADDSIGNED, RF_ALPHA
#include "render/texture_units.h"  // the binders

void drawTextureModulate() {
    beginOverlay();
    bindTexture(checkerTexture(), 0);
    drawPanel(fullPanel, unitCoords, brightCorners);
}

// Unit 1's coordinates run the other way, so the two textures do not line up texel for texel.
static const Rect turnedCoords = {0.93f, 0.06f, 0.05f, 0.91f};

static void drawPair(RenderFlags combine, const CornerColours& colours) {
    beginOverlay();
    bindTexturePair(checkerTexture(), 0, gradientTexture(), 0, combine);
    drawPanelTwoUnits(fullPanel, unitCoords, turnedCoords, colours);
}

void drawPairNone() { drawPair(0, brightCorners); }
void drawPairAdd() { drawPair(RF_ADD, dimCorners); }
void drawPairMultiply() { drawPair(RF_MULTIPLY, brightCorners); }
void drawPairAddSigned() { drawPair(RF_ADDSIGNED, brightCorners); }
void drawPairAlpha() { drawPair(RF_ALPHA, brightCorners); }

// Unit 0 the checker times the vertex colour, then the gradient, the rings and the checker again.
void drawStackAllUnits() {
    beginOverlay();
    bindTextureStack(checkerTexture(), 0, gradientTexture(), 0, ringTexture(), 0, checkerTexture(), 0,
                     RF_MULTIPLY, RF_ADDSIGNED, RF_ALPHA);
    drawPanelTwoUnits(fullPanel, unitCoords, turnedCoords, brightCorners);
}

// Unit 1 left out: unit 2 combines with unit 0's result; unit 3's word is none.
void drawStackGapFirst() {
    beginOverlay();
    bindTextureStack(checkerTexture(), 0, nullptr, 0, gradientTexture(), 0, ringTexture(), 0, 0, RF_ADD, 0);
    drawPanelTwoUnits(fullPanel, unitCoords, turnedCoords, dimCorners);
}

// Unit 2 left out: unit 3 combines with unit 1's result.
void drawStackGapMiddle() {
    beginOverlay();
    bindTextureStack(checkerTexture(), 0, ringTexture(), 0, nullptr, 0, gradientTexture(), 0, RF_ADDSIGNED, 0,
                     RF_MULTIPLY);
    drawPanelTwoUnits(fullPanel, unitCoords, turnedCoords, brightCorners);
}

// The colour of unit 1 adds while its alpha multiplies; unit 2's colour interpolates by the
// vertex alpha while its alpha adds signed.
void drawCombineSplitAlpha() {
    beginOverlay();
    bindTexturePair(checkerTexture(), 0, gradientTexture(), 0, RF_MULTIPLY);
    setCombineUnit(1, gradientTexture(), 0, RF_ADD, RF_MULTIPLY);
    setCombineUnit(2, ringTexture(), 0, RF_ALPHA, RF_ADDSIGNED);
    drawPanelTwoUnits(fullPanel, unitCoords, turnedCoords, dimCorners);
}

// Frame A (the lower half) on unit 0, frame B (the upper half) on unit 1, weighed by the vertex
// alpha and tinted by the vertex colour.
void drawSpriteBlend() {
    static const Rect frameA = {0.05f, 0.03f, 0.96f, 0.47f};
    static const Rect frameB = {0.04f, 0.52f, 0.95f, 0.98f};
    beginOverlay();
    bindSpriteBlend(spriteTexture(), 0);
    drawPanelTwoUnits(fullPanel, frameA, frameB, brightCorners);
}
