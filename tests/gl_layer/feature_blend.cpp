// The eight blend pairs of setRenderState, each over a background whose colour and destination
// alpha vary across the picture.
#include "feature_draw.h"
#include "feature_scene.h"
#include "feature_textures.h"
#include "render/camera.h"         // setOrtho2D
#include "render/render_state.h"   // setRenderState, the RF_ bits
#include "render/texture_units.h"  // bindTexture

static void drawBlended(RenderFlags blend) {
    setRenderState(RF_NOCULL | RF_NODEPTH);
    setOrtho2D();
    drawBackground();
    setRenderState(blend | RF_NOCULL | RF_NODEPTH);
    bindTexture(gradientTexture(), 0);
    drawPanel(innerPanel, unitCoords, brightCorners);
}

void drawBlendAdd() { drawBlended(RF_ADD); }
void drawBlendDarken() { drawBlended(RF_DARKEN); }
void drawBlendInvert() { drawBlended(RF_INVERT); }
void drawBlendMultiply() { drawBlended(RF_MULTIPLY); }
void drawBlendAlpha() { drawBlended(RF_ALPHA); }
void drawBlendInvDstAlpha() { drawBlended(RF_INVDSTALPHA); }
void drawBlendDstAlpha() { drawBlended(RF_DSTALPHA); }
void drawBlendScreen() { drawBlended(RF_SCREEN); }
