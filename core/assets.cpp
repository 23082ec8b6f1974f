// The asset table: every row is built in this order, each builder drawing one more step of the
// load-progress bar (the render-target chains excepted).
#include "render/show_assets.h"

#include "render/render_textures.h"  // createSolidTexture, createBlankTexture, createScreenChain
#include "render/texture.h"          // loadTexture, loadSpriteSheet
#include "core/demo.h"               // whiteTexture
#include "generators/city.h"         // buildCity
#include "generators/tendrils.h"     // growTendrils
#include "geometry/primitives.h"     // the four start-up meshes
#include "platform/gl_window.h"      // computeRenderTargetSize, checkGlExtensions, checkFramebuffer
#include "render/font.h"             // loadFont, fontCharset

Texture* gridTexture;
Texture* yellowLightTexture;
Texture* redLightTexture;
Texture* windowsLitTexture;
Texture* windowsTexture;
Texture* skyTexture;
Texture* noiseEnvTexture;
Texture* mapTexture;
Texture* mapLitTexture;
Texture* frameTexture;
Texture* frame2Texture;
Texture* vastelTexture;
Texture* diagramTextures[4];
Texture* spaceTexture;
Texture* space2Texture;
Texture* metalEnvTexture;
SpriteSheet* electroSheet;
SpriteSheet* yellowSheet;
Texture* sparkleTexture;
Texture* stripTexture;
Texture* pallotexTexture;
Texture* windows2Texture;
Texture* metalTexture;
TextureChain* chainA;
TextureChain* chainB;
Texture* screenCopyTexture;
Font* showFont;

void prepareGl() {
    computeRenderTargetSize();
    checkGlExtensions();
    checkFramebuffer();
    // Never drawn: the first two steps of the load-progress bar.
    createSolidTexture(128, 128, 0, 0, 0, 0, 1.0f, 1.0f, 1.0f, 0);
    createSolidTexture(128, 128, 0, 0, 0, 0, 1.0f, 1.0f, 1.0f, 0);
    whiteTexture = createSolidTexture(1, 1, 255, 255, 255, 255, 1.0f, 1.0f, 1.0f, 32);
}

static Texture* plain(const char* file) { return loadTexture(file, nullptr, nullptr, 1.0f, 1.0f, 1.0f, 0); }

static void loadImageTextures() {
    gridTexture = plain("data/gridi.jpg");
    yellowLightTexture = plain("data/yellowlight.jpg");
    redLightTexture = plain("data/redlight.jpg");
    windowsLitTexture = loadTexture("data/windows_c.jpg", nullptr, nullptr, 2.0f, 2.0f, 1.0f, 0);
    windowsTexture = loadTexture("data/windows_a.jpg", nullptr, nullptr, 2.0f, 2.0f, 1.0f, 0);
    skyTexture = plain("data/sky.jpg");
    noiseEnvTexture = plain("data/noiseenvi.jpg");
    mapTexture = plain("data/map.jpg");
    mapLitTexture = plain("data/map3.jpg");
    frameTexture = plain("data/frame.jpg");
    frame2Texture = plain("data/frame2.jpg");
    vastelTexture = plain("data/vastel.jpg");
    diagramTextures[0] = loadTexture("data/kaavio1_c.jpg", "data/kaavio1_a.jpg", nullptr, 1.0f, 1.0f, 1.0f, 0);
    diagramTextures[1] = loadTexture("data/kaavio2_c.jpg", "data/kaavio2_a.jpg", nullptr, 1.0f, 1.0f, 1.0f, 0);
    diagramTextures[2] = loadTexture("data/kaavio3_c.jpg", "data/kaavio3_a.jpg", nullptr, 1.0f, 1.0f, 1.0f, 0);
    diagramTextures[3] = loadTexture("data/kaavio4_c.jpg", "data/kaavio4_a.jpg", nullptr, 1.0f, 1.0f, 1.0f, 0);
    spaceTexture = plain("data/space.jpg");
    space2Texture = plain("data/space2.jpg");
    metalEnvTexture = plain("data/metalenvi2.jpg");
}

void loadAssets() {
    loadImageTextures();
    electroSheet = loadSpriteSheet("data/electropart_c.jpg", "data/electropart_a.jpg", 1, 2, 0);
    yellowSheet = loadSpriteSheet("data/yellowlight.jpg", nullptr, 1, 1, 0);
    sparkleTexture = createBlankTexture(256, 256, 1.0f, 1.0f, 1.0f, 32);
    stripTexture = createBlankTexture(128, 1, 1.0f, 1.0f, 1.0f, 32);
    pallotexTexture = plain("data/pallotex.jpg");
    windows2Texture = plain("data/windows_a2.jpg");
    metalTexture = plain("data/metal.jpg");
    chainA = createScreenChain();
    chainB = createScreenChain();
    screenCopyTexture = createScreenTexture();
    showFont = loadFont("data/neuropol.jpg", "data/neuropol_a.jpg", nullptr, fontCharset);
    sphereMesh = makeUvSphere(16, 16, 0);
    wrapSphereMesh = makeWrapSphere(16, 16, 0);
    cubeMesh = makeCube(1.0f, 0);
    tubeMesh = makeTube(12, 20, 0);
    buildCity();
    growTendrils(0.005f, 32, 6.0f, 0.05f, 0.1f);
}
