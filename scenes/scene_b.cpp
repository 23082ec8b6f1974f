// Scene B, from song position 15.5 to the end: the city growing under a sky dome with cubes on
// its streets, the flash and the spectrum column at 8, then the city orbiting in space inside a
// dim dome and a long tube, trails pouring from a ring of heads, seven cameras. A function of t
// and the analysis tables, apart from the shared random generator.
#include <GL/gl.h>

#include "assets/analysis.h"         // envelopeAt
#include "render/mesh_draw.h"        // drawMesh
#include "render/show_assets.h"           // skyTexture, space2Texture, windowsTexture, stripTexture, electroSheet
#include "effects/city_growth.h"   // cityGrowthEffect
#include "effects/city_orbit.h"    // cityOrbitEffect
#include "effects/sparkle.h"       // sparkleTextureEffect
#include "effects/street_cubes.h"  // streetCubesEffect
#include "effects/tubes.h"         // tubeEffect
#include "geometry/math.h"         // clamp01
#include "geometry/primitives.h"   // sphereMesh, tubeMesh
#include "particles/particles.h"   // drawSpriteParticles
#include "render/render_state.h"
#include "render/texture_units.h"  // bindTexture
#include "scenes/pod.h"            // drawPod, fillSpectrumStrip
#include "scenes/scene.h"
#include "scenes/scene_b.h"

// The sky seen from inside, then the growing city, then the cubes on its streets from 4.
static void drawGrowingCity(float t, float songPos, const Camera* cam) {
    glColor4f(0.5f, 0.5f, 0.5f, 1);
    glPushMatrix();
    glScalef(4000, 4000, 4000);
    bindTexture(showAssets.skyTexture, 0);
    drawMesh(showAssets.sphereMesh, RF_CULLFRONT);
    glPopMatrix();
    float collapse = (float)clamp01(2 * (t - 7.5));
    cityGrowthEffect(t, cam, collapse, envelopeAt(songPos, 0), sceneBCityFlash(t));
    if (t >= 4) streetCubesEffect(t);
}

// The houses lift off into their orbits over half a pattern from 10.
static void drawOrbitingCity(float t, float songPos, const Camera* cam, SceneBOrbit orbit) {
    float fo = sceneBCityScale(songPos);
    float blend = (float)clamp01(2 * (t - 10.0));
    glPushMatrix();
    glScalef(fo, fo, fo);
    cityOrbitEffect(t, blend, orbit.k, envelopeAt(songPos, 0), cam, orbit.s, sceneBSpin(t));
    glPopMatrix();
}

static void drawCity(float t, float songPos, const Camera* cam, SceneBOrbit orbit) {
    if (t < 10)
        drawGrowingCity(t, songPos, cam);
    else
        drawOrbitingCity(t, songPos, cam, orbit);
}

// An expanding additive sphere at 8, 10 and 10.25.
static void drawFlashSphere(float t) {
    FlashSphere sphere;
    if (!sceneBFlashSphere(t, &sphere)) return;
    glColor4f(sphere.lum, sphere.lum, sphere.lum, 1);
    bindTexture(showAssets.space2Texture, 0);
    glPushMatrix();
    glScalef(sphere.size, sphere.size, sphere.size);
    drawMesh(showAssets.sphereMesh, RF_ADD | RF_NODEPTHWRITE | RF_NOCULL);
    glPopMatrix();
}

// The space dome, and a tube of windows multiplied over it, its axis turned upright.
static void drawSpaceAndTube(float t) {
    float lum = sceneBSpaceBrightness(t);
    glColor4f(lum, lum, lum, 1);
    bindTexture(showAssets.space2Texture, 0);
    glPushMatrix();
    glScalef(8000, 8000, 8000);
    drawMesh(showAssets.sphereMesh, RF_NODEPTHWRITE | RF_NOCULL);
    glPopMatrix();
    glColor4f(1, 1, 1, 1);
    glPushMatrix();
    glRotatef(90, 1, 0, 0);
    TubeDraw street = plainTube();
    street.pos = 2 * t;
    street.textureCount = 1;  // with no images: the overlay alone
    street.overlay = showAssets.windowsTexture;
    street.radius = 2000;
    street.segmentLength = 8000;
    street.renderFlags = RF_MULTIPLY | RF_NODEPTHWRITE | RF_NOCULL;
    tubeEffect(street);
    glPopMatrix();
}

// The spectrum strip on a tall tube rising from the city.
static void drawSpectrumColumn(float t, float songPos) {
    SpectrumColumn c = sceneBColumn(t);
    glColor4f(1, 1, 1, 1);
    fillSpectrumStrip(songPos, 0.25f * c.a1, c.b1, c.w);
    glPushMatrix();
    glScalef(100 * c.a1, 500 * c.a1, 100 * c.a1);
    bindTexture(showAssets.stripTexture, 0);
    drawMesh(showAssets.tubeMesh, RF_ADD | RF_NODEPTHWRITE | RF_NOCULL);
    glPopMatrix();
}

static void drawParticleTrails(float t, float songPos, const Camera* cam) {
    float size;
    if (!sceneBBuildTrails(t, songPos, &size)) return;
    SceneParticles& s = sceneBTrails;
    ParticleArrays trails = sceneSpriteArrays(s);
    trails.sizeFactors = nullptr;  // every trail sprite the same size
    ParticleLook look = {cam, size, 1.0f, PARTICLES_SORT | PARTICLES_ROTATE, RF_ALPHA};
    drawSpriteParticles(showAssets.electroSheet, trails, s.count, look);
}

// SCENE_COPY is not honoured here: the timeline never asks this scene for a copy.
void drawSceneB(float t, float songPos, int flags, Texture* target) {
    SceneBOrbit orbit = sceneBOrbitFactors(t);
    fillTrailNoiseB();
    sparkleTextureEffect(sceneBSparkleSize(t), t, 0);
    if (!(flags & SCENE_KEEPSTATE)) resetRenderState(clearBlack);
    currentTarget = target;
    Camera cameras[SCENE_B_CAMERAS];
    sceneBCameras(t, cameras);
    const Camera* cam = &cameras[sceneBCamera(t)];
    if (!(flags & SCENE_KEEPCAMERA)) applyCamera(cam);
    drawPod(songPos, 100 * orbit.s, 0.3f, 0);
    drawCity(t, songPos, cam, orbit);
    drawFlashSphere(t);
    if (t >= 10) drawSpaceAndTube(t);
    if (t >= 7.5f) drawSpectrumColumn(t, songPos);
    if (t >= 8) drawParticleTrails(t, songPos, cam);
}
