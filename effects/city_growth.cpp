// The growing city: level by level the ground spreads, a ring of houses flickers in as outlines
// and windows, then stands solid with roofs; window lights pulse and the lamps switch on.
#include "effects/city_growth.h"

#include <GL/gl.h>

#include <cmath>  // sin, fmod, pow

#include "render/show_assets.h"          // the city's textures
#include "generators/city.h"      // the city arrays and level tables
#include "render/mesh_draw.h"        // disableClientArrays
#include "particles/particles.h"  // drawParticles
#include "platform/gl_entry.h"  // the multitexture entry points
#include "render/render_state.h"
#include "render/texture_units.h"

float lampSizes[CITY_LAMPS];
Vec3 lampPositions[CITY_LAMPS];
CityDrawCounts cityDrawCounts;

CityShape standingCity() { return CityShape{city.wallPositions, city.wallNormals, city.roofPositions}; }
CityShape orbitingCity() { return CityShape{city.wallPositionsAnim, city.wallNormalsAnim, city.roofPositionsAnim}; }

// Server and client attributes around a vertex-array draw; no array stays on afterwards.
static void pushArrays() {
    glPushAttrib(0xfffff);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    disableClientArrays();  // nothing left on by others may be read past its end
}

static void popArrays() {
    glPopClientAttrib();
    glPopAttrib();
}

static void texcoordArray(int unit, const Vec3* coordinates) {
    glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(3, GL_FLOAT, 0, coordinates);
}

static void vertexArrays(const Vec3* positions, const Vec3* normals) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions);
    if (normals) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, normals);
    }
}

void drawCityWalls(const CityShape& shape, int first, int count, unsigned int renderFlags, const Vec3* tc0,
                   const Vec3* tc1, const Vec3* tc2, const Vec3* tc3) {
    pushRenderState();
    setRenderState(renderFlags);
    pushArrays();
    vertexArrays(shape.wallPositions, shape.wallNormals);
    const Vec3* units[4] = {tc0, tc1, tc2, tc3};
    for (int unit = 3; unit >= 0; unit--) {
        if (units[unit]) texcoordArray(unit, units[unit]);
    }
    glDrawElements(GL_QUADS, 4 * count, GL_UNSIGNED_INT, city.wallIndices + first);
    popArrays();
    popRenderState();
    cityDrawCounts.walls += count;
    cityDrawCounts.lastShape = shape;
}

void drawCityRoofs(const CityShape& shape, int first, int count) {
    pushRenderState();
    setRenderState(0);
    pushArrays();
    vertexArrays(shape.roofPositions, city.roofNormals);
    texcoordArray(0, city.roofTexcoords);
    glDrawElements(GL_QUADS, 4 * count, GL_UNSIGNED_INT, city.roofIndices + first);
    popArrays();
    popRenderState();
    cityDrawCounts.roofs += count;
    cityDrawCounts.lastShape = shape;
}

void drawCityGround(int count) {
    bindTextureStack(showAssets.mapTexture, 0, showAssets.noiseEnvTexture, RF_SPHEREMAP, showAssets.mapLitTexture, 0, nullptr, 0, RF_MULTIPLY,
                     RF_ADD, 0);
    pushRenderState();
    setRenderState(0);
    pushArrays();
    for (int unit = 2; unit >= 0; unit--) texcoordArray(unit, city.groundTexcoords);
    vertexArrays(city.groundPositions, nullptr);
    glDrawElements(GL_QUADS, 4 * count, GL_UNSIGNED_INT, city.groundIndices);
    popArrays();
    popRenderState();
    cityDrawCounts.ground += count;
}

// Lamps switch on in index order as base rises, with a band of per-frame flicker at the front;
// collapse draws them onto the Y axis, and loud frames double the first ones.
void updateLamps(float t, float collapse, float pulse) {
    float base = (float)std::pow(0.5 * t, 5);
    double keep = 1.0 - (double)collapse * collapse * collapse;
    for (int i = 0; i < CITY_LAMPS; i++) {
        float fi = (float)(i * (1.0 / CITY_LAMPS));
        float r = frand();
        lampSizes[i] = (r - 0.5) * 0.01 + base > fi ? 1.0f : 0.0f;
        const Vec3& lamp = city.lamps[i];
        lampPositions[i] = Vec3{(float)(lamp.x * keep), lamp.y, (float)(lamp.z * keep)};
        if (t >= 4 && pulse > 32 * fi) lampSizes[i] *= 2;
    }
}

// The growing level: windows from the second half of its growth on, and outlines that flicker
// in with a chance rising with g.
static void drawGrowingLevel(int first, int count, float t) {
    double g = std::fmod((t - 2.0) * 0.5 * 8, 1.0);
    bindTexturePair(showAssets.windowsLitTexture, 0, showAssets.sparkleTexture, 0, RF_MULTIPLY);
    if (g >= 0.5) drawCityWalls(standingCity(), first, count, RF_ALPHA, city.wallTexA, city.wallTexA, nullptr, nullptr);
    bindTexture(showAssets.frameTexture, 0);
    float r = frand();
    if (2 * g > r)
        drawCityWalls(standingCity(), first, count, RF_ADD | RF_NODEPTHWRITE, city.wallTexB, nullptr, nullptr, nullptr);
}

static void drawGrownLevel(int level, int first, int count, float sway) {
    bindTextureStack(showAssets.windowsTexture, 0, showAssets.noiseEnvTexture, RF_SPHEREMAP, showAssets.windowsLitTexture, 0, showAssets.frameTexture, 0,
                     RF_MULTIPLY, RF_ADD, RF_ADD);
    glPushMatrix();
    glScalef(1, sway, 1);
    drawCityWalls(standingCity(), first, count, 0, city.wallTexA, city.wallTexA, city.wallTexA, city.wallTexB);
    glPopMatrix();
    int roofFirst = levelStart(city.levelRoofQuads, level);
    bindTexture(showAssets.frameTexture, 0);
    glPushMatrix();
    glScalef(1, sway, 1);
    drawCityRoofs(standingCity(), roofFirst, city.levelRoofQuads[level] - roofFirst);
    glPopMatrix();
}

// Each level's windows pulse four times per pattern, a quarter period after the level before.
static void drawWindowLights(int level, float t, float sway, const Camera* camera) {
    int first = levelStart(city.levelWindowLights, level);
    double phase = 1 - std::fmod(4.0 * t - 0.5 + 0.25 * level, 1.0);
    glPushMatrix();
    glScalef(1, sway, 1);
    ParticleArrays lights = {};
    lights.positions = city.windowLights + first;
    ParticleLook look = {camera, 10.0f, (float)(0.75 * phase * phase), 0, RF_SCREEN | RF_NODEPTHWRITE};
    drawParticles(lights, city.levelWindowLights[level] - first, showAssets.redLightTexture, look);
    glPopMatrix();
}

static void drawLevel(int level, int growing, float t, float sway, const Camera* camera) {
    int first = levelStart(city.levelWallQuads, level), count = city.levelWallQuads[level] - first;
    float y = (float)(0.5 * sway * std::sin(0.75 * level - 2 * PI * t) + 1);
    glColor3f(0.75f, 0.75f, 0.75f);
    if (level == growing) drawGrowingLevel(first, count, t);
    else drawGrownLevel(level, first, count, y);
    drawWindowLights(level, t, y, camera);
}

void cityGrowthEffect(float t, const Camera* camera, float collapse, float pulse, float sway) {
    static int called = 0;
    int groundLevel = (int)(8.0 * t);
    groundLevel = groundLevel < 0 ? 0 : (groundLevel > 7 ? 7 : groundLevel);
    int grown = (int)((t - 2.0) * 0.5 * 8);
    int levels = grown < 0 ? 0 : (grown > 7 ? 7 : grown);
    if (!called) {
        for (int i = 0; i < 1024; i++) frand();
        called = 1;
    }
    glColor3f(0.75f, 0.75f, 0.75f);
    drawCityGround(city.levelGroundQuads[groundLevel]);
    texGenPlaneS[0] = 1, texGenPlaneS[1] = 0, texGenPlaneS[2] = 0, texGenPlaneS[3] = 0;
    texGenPlaneT[0] = 0, texGenPlaneT[1] = 1, texGenPlaneT[2] = 0, texGenPlaneT[3] = 0;
    for (int level = 0; level < levels; level++) drawLevel(level, grown - 1, t, sway, camera);
    updateLamps(t, collapse, pulse);
    ParticleArrays lamps = {};
    lamps.positions = lampPositions;
    lamps.sizeFactors = lampSizes;
    ParticleLook look = {camera, 10.0f, 1.0f, 0, RF_SCREEN | RF_NODEPTHWRITE};
    drawParticles(lamps, city.lampCount, showAssets.yellowLightTexture, look);
}
