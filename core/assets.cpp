// The asset table: every row is built in this order, and the load-progress bar advances one step
// after each row that says so (the render-target chains do not; the tendril growth steps it itself).
#include "core/assets.h"

#include "generators/city.h"         // buildCity
#include "generators/tendrils.h"     // growTendrils
#include "geometry/primitives.h"     // the four start-up meshes
#include "render/mesh_draw.h"        // compileMesh
#include "platform/errors.h"        // fatalError
#include "platform/platform.h"      // checkGlExtensions, checkFramebuffer
#include "render/display.h"          // display
#include "render/font.h"             // loadFont, fontCharset
#include "render/render_textures.h"  // computeRenderTargetSize, createSolidTexture, createBlankTexture, createScreenChain
#include "render/texture.h"          // loadTexture, loadSpriteSheet, drawLoadProgress

void prepareGl() {
    computeRenderTargetSize();
    checkGlExtensions(&display);
    checkFramebuffer();
    // Never drawn: the first two steps of the load-progress bar.
    for (int i = 0; i < 2; i++) {
        createSolidTexture(128, 128, 0, 0, 0, 0, 1.0f, 1.0f, 1.0f, 0);
        drawLoadProgress();
    }
    whiteTexture = createSolidTexture(1, 1, 255, 255, 255, 255, 1.0f, 1.0f, 1.0f, 32);
    drawLoadProgress();
}

static Texture* plain(const char* file) { return loadTexture(file, nullptr, nullptr, 1.0f, 1.0f, 1.0f, 0); }
static Texture* scaled(const char* file) { return loadTexture(file, nullptr, nullptr, 2.0f, 2.0f, 1.0f, 0); }
static Texture* masked(const char* colourFile, const char* alphaFile) {
    return loadTexture(colourFile, alphaFile, nullptr, 1.0f, 1.0f, 1.0f, 0);
}

struct AssetRow {
    void (*build)();
    int barSteps;  // steps of the load bar after the row
};

static const AssetRow assetTable[] = {
    {[] { gridTexture = plain("data/gridi.jpg"); }, 1},
    {[] { yellowLightTexture = plain("data/yellowlight.jpg"); }, 1},
    {[] { redLightTexture = plain("data/redlight.jpg"); }, 1},
    {[] { windowsLitTexture = scaled("data/windows_c.jpg"); }, 1},
    {[] { windowsTexture = scaled("data/windows_a.jpg"); }, 1},
    {[] { skyTexture = plain("data/sky.jpg"); }, 1},
    {[] { noiseEnvTexture = plain("data/noiseenvi.jpg"); }, 1},
    {[] { mapTexture = plain("data/map.jpg"); }, 1},
    {[] { mapLitTexture = plain("data/map3.jpg"); }, 1},
    {[] { frameTexture = plain("data/frame.jpg"); }, 1},
    {[] { frame2Texture = plain("data/frame2.jpg"); }, 1},
    {[] { vastelTexture = plain("data/vastel.jpg"); }, 1},
    {[] { diagramTextures[0] = masked("data/kaavio1_c.jpg", "data/kaavio1_a.jpg"); }, 1},
    {[] { diagramTextures[1] = masked("data/kaavio2_c.jpg", "data/kaavio2_a.jpg"); }, 1},
    {[] { diagramTextures[2] = masked("data/kaavio3_c.jpg", "data/kaavio3_a.jpg"); }, 1},
    {[] { diagramTextures[3] = masked("data/kaavio4_c.jpg", "data/kaavio4_a.jpg"); }, 1},
    {[] { spaceTexture = plain("data/space.jpg"); }, 1},
    {[] { space2Texture = plain("data/space2.jpg"); }, 1},
    {[] { metalEnvTexture = plain("data/metalenvi2.jpg"); }, 1},
    {[] { electroSheet = loadSpriteSheet("data/electropart_c.jpg", "data/electropart_a.jpg", 1, 2, 0); }, 1},
    {[] { yellowSheet = loadSpriteSheet("data/yellowlight.jpg", nullptr, 1, 1, 0); }, 1},
    {[] { sparkleTexture = createBlankTexture(256, 256, 1.0f, 1.0f, 1.0f, 32); }, 1},
    {[] { stripTexture = createBlankTexture(128, 1, 1.0f, 1.0f, 1.0f, 32); }, 1},
    {[] { pallotexTexture = plain("data/pallotex.jpg"); }, 1},
    {[] { windows2Texture = plain("data/windows_a2.jpg"); }, 1},
    {[] { metalTexture = plain("data/metal.jpg"); }, 1},
    {[] { chainA = createScreenChain(); }, 0},
    {[] { chainB = createScreenChain(); }, 0},
    {[] { screenCopyTexture = createScreenTexture(); }, 1},
    {[] { showFont = loadFont("data/neuropol.jpg", "data/neuropol_a.jpg", nullptr, fontCharset); }, 1},
    {[] { sphereMesh = compileMesh(makeUvSphere(16, 16, 0)); }, 1},
    {[] { wrapSphereMesh = compileMesh(makeWrapSphere(16, 16, 0)); }, 1},
    {[] { cubeMesh = compileMesh(makeCube(1.0f, 0)); }, 1},
    {[] { tubeMesh = compileMesh(makeTube(12, 20, 0)); }, 1},
    {[] {
         cityOverflowHandler = fatalError;
         buildCity();
     }, 0},
    {[] { growTendrils(0.005f, 32, 6.0f, 0.05f, 0.1f, drawLoadProgress); }, 0},  // a step per 2048 points
};

const int assetRowCount = (int)(sizeof assetTable / sizeof assetTable[0]);

void loadAssetRow(int row) {
    assetTable[row].build();
    for (int i = 0; i < assetTable[row].barSteps; i++) drawLoadProgress();
}

void loadAssets() {
    for (int row = 0; row < assetRowCount; row++) loadAssetRow(row);
}
