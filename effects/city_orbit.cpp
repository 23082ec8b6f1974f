// The orbiting city: the house geometry is recomputed on the processor every frame into the
// animated arrays (24 vertices per block), then drawn level by level with the wall drawer.
#include "effects/city_orbit.h"

#include <GL/gl.h>

#include <cmath>  // sin, cos, sqrt

#include "render/show_assets.h"          // the city's textures
#include "effects/city_growth.h"  // drawCityWalls, drawCityRoofs, drawCityGround
#include "generators/city.h"      // the city arrays and level tables
#include "render/render_state.h"  // RF_ flags
#include "render/texture_units.h"

// Where a block's box stands in the horizontal plane: orbit point and unit vectors.
struct OrbitFrame {
    double x0, z0;  // orbit point
    double rx, rz;  // radial unit vector
    double tx, tz;  // tangential unit vector
};

// The box of one block: corners A, B, Cc, D in the plane, and its half height.
struct OrbitBox {
    double x[4], z[4];
    double halfHeight;
};

static OrbitFrame orbitFrame(int sector, int level, double wobble) {
    double radius = 100.0 * level + 200;
    double alpha = 2 * PI * sector / 16 + wobble;
    double sa = std::sin(alpha), ca = std::cos(alpha);
    double tx = -std::sin(alpha + PI / 2), tz = -std::cos(alpha + PI / 2);
    double tl = std::sqrt(tx * tx + tz * tz);
    return OrbitFrame{radius * sa, radius * ca, sa, ca, tx / tl, tz / tl};
}

// The wobble of a level, rounded to a float before it is added to the angle.
static double levelWobble(int level, float t, float sway) {
    return (float)(std::sin(0.4 * level + PI * t) * sway);
}

// sizeSine is sin((0.01945 d + 2) t + d): shared by the radial half width and the half height.
static OrbitBox orbitBox(const OrbitFrame& f, int block, int level, float t, float pulse, float scale,
                         double sizeSine) {
    double d = block;
    double wt = 10 * std::sin((0.01652 * d + 2) * t + d) + 25;
    double wr = 10 * sizeSine + 25;
    double h = ((150 - 15.0 * level) + 50.0 * pulse) * scale;
    double qx = scale * (40 * std::sin((0.0327743 * d + 2) * t + d) + f.x0);
    double qz = scale * (40 * std::sin((0.0259112 * d + 2) * t + d) + f.z0);
    OrbitBox box;
    box.halfHeight = (1 + 0.5 * sizeSine) * (h + 5);
    const double st[4] = {wt, -wt, -wt, wt}, sr[4] = {wr, wr, -wr, -wr};  // A, B, Cc, D
    for (int k = 0; k < 4; k++) {
        box.x[k] = qx + st[k] * f.tx + sr[k] * f.rx;
        box.z[k] = qz + st[k] * f.tz + sr[k] * f.rz;
    }
    return box;
}

static void blendInto(Vec3* anim, const Vec3* still, int count, float blend) {
    for (int i = 0; i < count; i++) {
        anim[i] = Vec3{(float)(anim[i].x * (double)blend + still[i].x * (1.0 - blend)),
                       (float)(anim[i].y * (double)blend + still[i].y * (1.0 - blend)),
                       (float)(anim[i].z * (double)blend + still[i].z * (1.0 - blend))};
    }
}

// The 16 wall and 8 roof vertices of block b with their normals; blended towards the static city
// below blend 1. Normals are not blended.
static void emitBox(int b, const OrbitBox& box, float blend) {
    Vec3 low[4], high[4];
    for (int k = 0; k < 4; k++) {
        low[k] = Vec3{(float)box.x[k], (float)-box.halfHeight, (float)box.z[k]};
        high[k] = Vec3{(float)box.x[k], (float)box.halfHeight, (float)box.z[k]};
    }
    Vec3* wall = city.wallPositionsAnim + 16 * b;
    Vec3* normal = city.wallNormalsAnim + 16 * b;
    for (int side = 0; side < 4; side++) {
        int next = (side + 1) & 3;
        Vec3* v = wall + 4 * side;
        v[0] = low[side];
        v[1] = low[next];
        v[2] = high[next];
        v[3] = high[side];
        Vec3 n;
        faceNormal(&v[0], &v[1], &v[2], &n);
        for (int c = 0; c < 4; c++) normal[4 * side + c] = n;
    }
    Vec3* roof = city.roofPositionsAnim + 8 * b;
    Vec3* roofNormal = city.roofNormals + 8 * b;
    for (int c = 0; c < 4; c++) {
        roof[c] = high[c];
        roof[4 + c] = low[3 - c];
        roofNormal[c] = Vec3{0, 1, 0};
        roofNormal[4 + c] = Vec3{0, -1, 0};
    }
    if (blend < 1) {
        blendInto(wall, city.wallPositions + 16 * b, 16, blend);
        blendInto(roof, city.roofPositions + 8 * b, 8, blend);
    }
}

void updateOrbitGeometryPlain(float t, float blend, float sway, float pulse, float scale) {
    for (int b = 0; b < city.blockCount; b++) {
        int sector = (int)city.blocks[b].x, level = (int)city.blocks[b].y;
        OrbitFrame f = orbitFrame(sector, level, levelWobble(level, t, sway));
        double sizeSine = std::sin((0.01945 * b + 2) * t + b);
        emitBox(b, orbitBox(f, b, level, t, pulse, scale, sizeSine), blend);
    }
}

// A block's (sector, level) takes one of 16 x 8 frames, all computed once per frame.
void updateOrbitGeometry(float t, float blend, float sway, float pulse, float scale) {
    static OrbitFrame frames[CITY_LEVELS][16];
    for (int level = 0; level < CITY_LEVELS; level++) {
        double wobble = levelWobble(level, t, sway);
        for (int sector = 0; sector < 16; sector++) frames[level][sector] = orbitFrame(sector, level, wobble);
    }
    for (int b = 0; b < city.blockCount; b++) {
        int sector = (int)city.blocks[b].x, level = (int)city.blocks[b].y;
        const OrbitFrame& f = frames[level & 7][sector & 15];
        double sizeSine = std::sin((0.01945 * b + 2) * t + b);
        emitBox(b, orbitBox(f, b, level, t, pulse, scale, sizeSine), blend);
    }
}

// Solid: frame and reflected metal on walls and roofs. On the way out: the growth effect's
// window texturing and framed roofs.
static void drawOrbitLevel(int level, float blend) {
    int wallFirst = levelStart(city.levelWallQuads, level), roofFirst = levelStart(city.levelRoofQuads, level);
    int walls = city.levelWallQuads[level] - wallFirst, roofs = city.levelRoofQuads[level] - roofFirst;
    if (blend >= 1) {
        bindTexturePair(showAssets.frame2Texture, 0, showAssets.metalTexture, RF_SPHEREMAP, RF_ADDSIGNED);
        drawCityWalls(orbitingCity(), wallFirst, walls, 0, city.wallTexB, nullptr, nullptr, nullptr);
    } else {
        bindTextureStack(showAssets.windowsTexture, 0, showAssets.noiseEnvTexture, RF_SPHEREMAP, showAssets.windowsLitTexture, 0, showAssets.frameTexture, 0,
                         RF_MULTIPLY, RF_ADD, RF_ADD);
        drawCityWalls(orbitingCity(), wallFirst, walls, 0, city.wallTexA, city.wallTexA, city.wallTexA, city.wallTexB);
    }
    if (blend < 1) bindTexture(showAssets.frameTexture, 0);
    else bindTexturePair(showAssets.frame2Texture, 0, showAssets.metalTexture, RF_SPHEREMAP, RF_ADDSIGNED);
    drawCityRoofs(orbitingCity(), roofFirst, roofs);
}

void cityOrbitEffect(float t, float blend, float sway, float pulse, const Camera* camera, float scale, float spin) {
    (void)camera;
    glPushMatrix();
    updateOrbitGeometry(t, blend, sway, pulse, scale);
    // The rotations accumulate: level 0 about X, level 1 about X then Y, and so on.
    for (int level = 0; level < CITY_LEVELS; level++) {
        glRotatef(spin, level % 3 == 0, level % 3 == 1, level % 3 == 2);
        drawOrbitLevel(level, blend);
    }
    if (blend < 1) {
        glColor3f(0.75f, 0.75f, 0.75f);  // stays set for the caller's later draws
        glPushMatrix();
        glTranslatef(0, (float)(-1024.0 * blend * blend), 0);
        drawCityGround(city.groundQuadCount);
        glPopMatrix();
    }
    glPopMatrix();
}
