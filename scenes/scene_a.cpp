// Scene A, song positions 1 to 15.5: the pod at the centre, fifteen trails winding from their
// heads onto it, the nested diagram tubes, the sky dome, the sprites streaming through the
// tendrils, five cutting cameras and the crane at the end. A function of t and the analysis
// tables, apart from the shared random generator.
#include <GL/gl.h>

#include "render/mesh_draw.h"        // drawMesh
#include "render/render_textures.h"  // copyScreenToTexture
#include "render/show_assets.h"             // electroSheet, yellowSheet, spaceTexture, stripTexture
#include "effects/sparkle.h"         // sparkleTextureEffect
#include "effects/tubes.h"           // nestedTubesEffect
#include "generators/tendrils.h"     // tendrilPoints
#include "geometry/primitives.h"     // sphereMesh
#include "particles/particles.h"     // drawSpriteParticles
#include "render/render_state.h"
#include "render/texture_units.h"  // bindTexturePair
#include "scenes/pod.h"            // drawPod, fillSpectrumStrip
#include "scenes/scene.h"
#include "scenes/scene_a.h"

float trailNoiseA[4096];
int trailNoiseAFilled = 0;
SceneParticles sceneATrails;
SceneParticles sceneATendrilSprites;

static void runSparkle(float t) {
    float size;
    if (sceneASparkleSize(t, &size)) sparkleTextureEffect(size, t, 0);
}

// Heads first (15 entries), then one trail per head, head 0 first, when the level allows.
static void buildTrails(float t, float r) {
    sceneATrails.count = 0;
    sceneAHeads(t, &sceneATrails);
    float amp = sceneATrailAmp(t);
    if (!sceneAEmitsTrails(t, amp)) return;
    TrailAttributes attributes = {1, (float)(amp * 0.5), 1, 0};
    for (int k = 0; k < 15; k++) {
        Vec3 head = sceneATrails.positions[k];
        Vec3 target = sceneATrailTarget(t, r, head);
        Vec3 startDir = {target.x - head.x, target.y - head.y, target.z - head.z};
        walkTrail(&sceneATrails, head, target, startDir, &trailParamsA, trailNoiseA, &attributes);
    }
}

// The inside of a huge sphere: the space picture added, signed, to the spectrum strip.
static void drawSkyDome(float t, float songPos) {
    float e;
    if (!sceneASkyBrightness(t, &e)) return;
    // Live from 9.375 while the dome shows; before that the strip keeps what the pod's spectrum
    // ball wrote last.
    if (t >= 9.375f && t < 15.375f) fillSpectrumStrip(songPos, 0.25f, 0, 0);
    glColor3f(e, e, e);
    glPushMatrix();
    glScalef(800, 800, 800);
    glRotatef(90, 1, 0, 0);
    bindTexturePair(showAssets.stripTexture, 0, showAssets.spaceTexture, 0, RF_ADDSIGNED);
    drawMesh(showAssets.sphereMesh, RF_NODEPTH | RF_NOCULL);
    glPopMatrix();
    glColor3f(1, 1, 1);
}

static void drawTrailParticles(const Camera* cam) {
    SceneParticles& s = sceneATrails;
    ParticleLook look = {cam, 1.0f, 1.0f, PARTICLES_SORT | PARTICLES_ROTATE, RF_ALPHA};
    drawSpriteParticles(showAssets.electroSheet, sceneSpriteArrays(s), s.count, look);
}

// Without a rotation array the drawer turns each quad by its index.
static void drawTendrilSprites(float t, const Camera* cam) {
    SceneParticles& s = sceneATendrilSprites;
    s.count = 0;
    for (int k = 0; k < TENDRIL_POINTS; k++) {
        int i = s.count;
        if (!sceneATendrilSprite(t, k, &tendrilPoints[k], &s.positions[i], &s.sizeFactors[i])) continue;
        s.fadeBuffer[i] = 0;
        s.numberBuffer[i] = 0;
        s.count++;
    }
    ParticleArrays sprites = sceneSpriteArrays(s);
    sprites.rotations = nullptr;
    ParticleLook look = {cam, 2.0f, 1.0f, PARTICLES_ROTATE, RF_SCREEN | RF_NODEPTHWRITE};
    drawSpriteParticles(showAssets.yellowSheet, sprites, s.count, look);
}

void drawSceneA(float t, float songPos, int flags, Texture* target) {
    fillTrailNoise(trailNoiseA, &trailNoiseAFilled);
    runSparkle(t);
    float r = sceneAPodRadius(t);
    buildTrails(t, r);
    if (!(flags & SCENE_KEEPSTATE)) resetRenderState(clearBlack);
    currentTarget = target;
    Camera cameras[5];
    const Camera* cam = &cameras[sceneACamera(t, cameras)];
    if (!(flags & SCENE_KEEPCAMERA)) applyCamera(cam);
    drawSkyDome(t, songPos);
    setLinearFog(clearBlack, 0, 1000);
    drawPod(songPos, r, 0.3f, sceneAIntroFade(t));
    drawTrailParticles(cam);
    if (t >= 10 && t < 14) drawTendrilSprites(t, cam);
    if (t >= 3 && t < 9.5f) nestedTubesEffect(t, 0.8f, cam->eye[0], cam->eye[1], cam->eye[2], RF_ALPHA | RF_NOCULL);
    // Without a target there is nothing to copy into.
    if ((flags & SCENE_COPY) && target) copyScreenToTexture(target);
}
