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
    showAssets.whiteTexture = createSolidTexture(1, 1, 255, 255, 255, 255, 1.0f, 1.0f, 1.0f, 32);
    drawLoadProgress();
}

// The null second argument means no alpha file, and flags 0 asks for mipmaps.
static Texture* plain(const char* file) { return loadTexture(file, nullptr, nullptr, 1.0f, 1.0f, 1.0f, 0); }
// Differs from plain only in the first two scale factors, 2 instead of 1. Both windows_c.jpg and
// windows_a.jpg use it, but windows_a2.jpg goes through plain.
static Texture* scaled(const char* file) { return loadTexture(file, nullptr, nullptr, 2.0f, 2.0f, 1.0f, 0); }
// Colour and alpha come from two separate images, since a JPEG carries no alpha channel of its
// own.
static Texture* masked(const char* colourFile, const char* alphaFile) {
    return loadTexture(colourFile, alphaFile, nullptr, 1.0f, 1.0f, 1.0f, 0);
}

// build is a bare function pointer, so a row's lambda can capture nothing: it takes its file names
// and sizes as constants and leaves its result in a global.
struct AssetRow {
    void (*build)();
    int barSteps;  // steps of the load bar after the row
};

static const AssetRow assetTable[] = {
    {[] { showAssets.gridTexture = plain("data/gridi.jpg"); }, 1},
    {[] { showAssets.yellowLightTexture = plain("data/yellowlight.jpg"); }, 1},
    {[] { showAssets.redLightTexture = plain("data/redlight.jpg"); }, 1},
    {[] { showAssets.windowsLitTexture = scaled("data/windows_c.jpg"); }, 1},
    {[] { showAssets.windowsTexture = scaled("data/windows_a.jpg"); }, 1},
    {[] { showAssets.skyTexture = plain("data/sky.jpg"); }, 1},
    {[] { showAssets.noiseEnvTexture = plain("data/noiseenvi.jpg"); }, 1},
    {[] { showAssets.mapTexture = plain("data/map.jpg"); }, 1},
    {[] { showAssets.mapLitTexture = plain("data/map3.jpg"); }, 1},
    {[] { showAssets.frameTexture = plain("data/frame.jpg"); }, 1},
    {[] { showAssets.frame2Texture = plain("data/frame2.jpg"); }, 1},
    {[] { showAssets.vastelTexture = plain("data/vastel.jpg"); }, 1},
    {[] { showAssets.diagramTextures[0] = masked("data/kaavio1_c.jpg", "data/kaavio1_a.jpg"); }, 1},
    {[] { showAssets.diagramTextures[1] = masked("data/kaavio2_c.jpg", "data/kaavio2_a.jpg"); }, 1},
    {[] { showAssets.diagramTextures[2] = masked("data/kaavio3_c.jpg", "data/kaavio3_a.jpg"); }, 1},
    {[] { showAssets.diagramTextures[3] = masked("data/kaavio4_c.jpg", "data/kaavio4_a.jpg"); }, 1},
    {[] { showAssets.spaceTexture = plain("data/space.jpg"); }, 1},
    {[] { showAssets.space2Texture = plain("data/space2.jpg"); }, 1},
    {[] { showAssets.metalEnvTexture = plain("data/metalenvi2.jpg"); }, 1},
    {[] { showAssets.electroSheet = loadSpriteSheet("data/electropart_c.jpg", "data/electropart_a.jpg", 1, 2, 0); }, 1},
    {[] { showAssets.yellowSheet = loadSpriteSheet("data/yellowlight.jpg", nullptr, 1, 1, 0); }, 1},
    {[] { showAssets.sparkleTexture = createBlankTexture(256, 256, 1.0f, 1.0f, 1.0f, 32); }, 1},
    {[] { showAssets.stripTexture = createBlankTexture(128, 1, 1.0f, 1.0f, 1.0f, 32); }, 1},
    {[] { showAssets.pallotexTexture = plain("data/pallotex.jpg"); }, 1},
    {[] { showAssets.windows2Texture = plain("data/windows_a2.jpg"); }, 1},
    {[] { showAssets.metalTexture = plain("data/metal.jpg"); }, 1},
    {[] { showAssets.chainA = createScreenChain(); }, 0},
    {[] { showAssets.chainB = createScreenChain(); }, 0},
    {[] { showAssets.screenCopyTexture = createScreenTexture(); }, 1},
    {[] { showAssets.showFont = loadFont("data/neuropol.jpg", "data/neuropol_a.jpg", nullptr, fontCharset); }, 1},
    {[] { showAssets.sphereMesh = compileMesh(makeUvSphere(16, 16, 0)); }, 1},
    {[] { showAssets.wrapSphereMesh = compileMesh(makeWrapSphere(16, 16, 0)); }, 1},
    {[] { showAssets.cubeMesh = compileMesh(makeCube(1.0f, 0)); }, 1},
    {[] { showAssets.tubeMesh = compileMesh(makeTube(12, 20, 0)); }, 1},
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
