// The opening and closing picture: four bolts of additive sprite particles crawling along a
// 13-point path that morphs from an angular figure into a circle while the camera moves in.
#include "scenes/intro_outro_parts.h"

#include <cmath>  // sin, cos, sqrt

#include "render/render_textures.h"  // copyScreenToTexture
#include "assets/analysis.h"           // levelAt
#include "render/show_assets.h"             // electroSheet
#include "particles/particles.h"     // drawSpriteParticles, PARTICLES_ROTATE
#include "render/camera.h"           // Camera, defaultCamera, applyCamera, currentTarget
#include "render/render_state.h"     // resetRenderState, clearBlack, RF_ADD
#include "scenes/scene.h"            // SCENE_KEEPSTATE, SCENE_KEEPCAMERA, SCENE_COPY

BoltBuffers boltBuffers;

const float pathFigure[PATH_POINTS][2] = {
    {2, -1}, {1, -1}, {1, 0}, {2, 0},   {2, 1},   {0, 1},  {0, -1},
    {0, 1},  {-2, 1}, {-2, 0}, {-1, 0}, {-1, -1}, {-2, -1},
};

static int firstCallDone = 0;

float introFade(float t, float p) {
    float m = 0;
    if (p > 0.75f) m = easeCos((float)(4.0 * ((double)t - 0.75)));
    if (p > 30.0f) m = 1;  // the outro shows the circle from its second frame on
    return m;
}

float introCameraDistance(float t) { return (float)(2.5 - 1.2 * t); }

float boltStep(int bolt, float energy) { return (float)(energy * 3.0 * (0.02 / (bolt + 1))); }

// Four frand per point, in the order r1..r4; with m = 1 a circle of radius 0.666 from the top.
static void placeControlPoints(float m, float step, Vec3 points[PATH_POINTS]) {
    for (int j = 0; j < PATH_POINTS; j++) {
        float r1 = frand();
        float r2 = frand();
        float r3 = frand();
        float r4 = frand();
        double angle = 2 * PI * j / 13;
        double jx = pathFigure[j][0] + ((double)r1 - r2) * step * 3;
        double jy = pathFigure[j][1] + ((double)r3 - r4) * step * 3;
        points[j].x = (float)(sin(angle) * m * 0.666 + (1.0 - m) * jx);
        points[j].y = (float)(cos(angle) * m * 0.666 + (1.0 - m) * jy);
        points[j].z = 0;
    }
}

static void appendParticle(int index, Vec3 position, float sizeFactor) {
    boltBuffers.positions[index] = position;
    boltBuffers.sizeFactors[index] = sizeFactor;
    boltBuffers.rotations[index] = frand();
    boltBuffers.fades[index] = 0;
    boltBuffers.numbers[index] = 1;
}

struct BoltWalk {
    float step;
    double jitter;
    float sizeScale;
    float p;
    int boltCount;  // particles of this bolt so far: the level is sampled further back for each
};

// Far from b the direction keeps a share of itself, takes a random turn and a pull towards b;
// close to b it heads straight there.
static void turnTowards(const BoltWalk& walk, Vec3 cur, Vec3 b, float distance, Vec3* dir) {
    if (distance >= 8 * walk.step) {
        float r1 = frand();
        float r2 = frand();
        float r3 = frand();
        float r4 = frand();
        double s1 = (double)r1 - r2;
        double s2 = (double)r3 - r4;
        dir->x = (float)((1 - walk.jitter) * dir->x + walk.jitter * s1 + 0.2 * ((double)b.x - cur.x) / distance);
        dir->y = (float)((1 - walk.jitter) * dir->y + walk.jitter * s2 + 0.2 * ((double)b.y - cur.y) / distance);
    } else {
        dir->x = b.x - cur.x;
        dir->y = b.y - cur.y;
    }
    dir->z = 0;
}

static void normalise(Vec3* v) {
    double lengthSq = (double)v->x * v->x + (double)v->y * v->y + (double)v->z * v->z;
    if (lengthSq == 0.0) return;  // a zero turn: stay put this step, the next one turns again
    float inv = (float)(1.0 / sqrt(lengthSq));
    v->x *= inv;
    v->y *= inv;
    v->z *= inv;
}

// One walk from a to b, at least one step; returns the new count of the call.
static int walkSegment(BoltWalk* walk, Vec3 a, Vec3 b, int count) {
    Vec3 cur = a;
    Vec3 dir = {b.x - a.x, b.y - a.y, 0};
    float distance = 100.0f;  // larger than 8 steps of any bolt: the first step is always far
    do {
        irand();  // drawn and discarded: it keeps the generator's sequence
        turnTowards(*walk, cur, b, distance, &dir);
        normalise(&dir);
        cur.x = (float)(cur.x + (double)dir.x * walk->step);
        cur.y = (float)(cur.y + (double)dir.y * walk->step);
        cur.z = 0;
        float q = (float)(walk->p - walk->boltCount * (double)walk->step / 64);
        appendParticle(count, cur, levelAt(q, 1) * walk->sizeScale);
        count++;
        walk->boltCount++;
        if (count >= BOLT_LIMIT) break;
        double dx = (double)b.x - cur.x, dy = (double)b.y - cur.y;
        distance = (float)sqrt(dx * dx + dy * dy);
    } while (distance >= walk->step);
    return count;
}

int fillBolt(int bolt, float energy, float m, float p, int count) {
    BoltWalk walk;
    walk.jitter = 0.2 + 0.15 * bolt;
    walk.step = boltStep(bolt, energy);
    walk.sizeScale = 2 * walk.step;
    walk.p = p;
    walk.boltCount = 0;
    Vec3* points = boltBuffers.points[bolt];
    placeControlPoints(m, walk.step, points);
    for (int k = 0; k < PATH_POINTS - 1 && count < BOLT_LIMIT; k++)
        count = walkSegment(&walk, points[k], points[k + 1], count);
    return count;
}

// The buffers are not restarted between bolts: every draw adds all bolts so far once more.
static void drawBolts(float energy, float m, float p, const Camera* camera) {
    const BoltBuffers& b = boltBuffers;
    ParticleArrays bolts = {b.positions, b.rotations, b.sizeFactors, nullptr, nullptr, b.fades, b.numbers};
    ParticleLook look = {camera, 0.5f, 0.1f, PARTICLES_ROTATE, RF_ADD};
    int count = 0;
    for (int i = 0; i < BOLT_COUNT; i++) {
        count = fillBolt(i, energy, m, p, count);
        drawSpriteParticles(showAssets.electroSheet, bolts, count, look);
    }
}

void drawIntroOutro(float t, float p, int flags, Texture* target) {
    if (!firstCallDone) {
        for (int i = 0; i < 4096; i++) frand();  // a fixed head start of the shared generator
        firstCallDone = 1;
    }
    float m = introFade(t, p);
    if (!(flags & SCENE_KEEPSTATE)) resetRenderState(clearBlack);
    currentTarget = target;
    Camera camera = defaultCamera(introCameraDistance(t));
    if (!(flags & SCENE_KEEPCAMERA)) applyCamera(&camera);  // the billboards use it either way
    float a = (float)(0.5 * levelAt(p, 1));
    if (a > 0.02) drawBolts((float)(a + 0.3), m, p, &camera);
    if (flags & SCENE_COPY) copyScreenToTexture(target);
}
