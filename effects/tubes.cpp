// Endless textured tubes around the Z axis, one quad at a time in immediate mode: a few segments,
// each textured with the next image of a list, scrolling with a position; and the four nested
// diagram tubes of Scene A, modulated by the sparkle texture.
#include "effects/tubes.h"

#include <GL/gl.h>
#include <GL/glext.h>  // GL_TEXTURE0_ARB, GL_TEXTURE1_ARB

#include <cmath>

#include "render/show_assets.h"  // diagramTextures, sparkleTexture
#include "effects/tubes_parts.h"
#include "platform/gl_entry.h"  // the multitexture entry points
#include "render/camera.h"         // scaleTextureMatrix
#include "render/render_state.h"   // setRenderState, RF_ALPHA, RF_MULTIPLY
#include "render/texture_units.h"  // bindTexture, bindTexturePair

float tubeWarpTable[1024];
static int tubeWarpBuilt = 0;
NestedTube nestedTubes[4];
long tubeQuadsDrawn = 0;

// Entry i = (i / 1024)^1.5: bends the texture around the tube within each unit interval.
static void buildWarpTable() {
    if (tubeWarpBuilt) return;
    for (int i = 0; i < 1024; i++) tubeWarpTable[i] = (float)std::pow(i * 0.0009765625, 1.5);
    tubeWarpBuilt = 1;
}

float tubeTexCoordS(float x) {
    buildWarpTable();
    int i = (int)(std::fmod((double)x, 1.0) * 1024);
    return (float)(std::floor((double)x) + tubeWarpTable[i]);
}

// The remainder keeps the dividend's sign (C++ %), so segments before the first image show
// image 0, not the last one.
int tubeImageIndex(float base, int seg, int textureCount) {
    int index = (int)(base + seg) % textureCount;
    return index < 0 ? 0 : index;
}

// Angles at double precision, rounded to floats before their sine and cosine.
static Vec3 tubePoint(const TubeShape* s, float x, float z) {
    float theta = (float)(2 * PI * x + PI / 4 + s->twist);
    double radius = s->radius;
    return Vec3{(float)(std::sin((double)theta) * radius * s->radiusScaleX),
                (float)(std::cos((double)theta) * radius * s->radiusScaleY), z};
}

void tubeQuad(const TubeShape* shape, int seg, int ring, int slice, TubeQuad* out) {
    float x0 = (float)slice / shape->slices, x1 = (float)(slice + 1) / shape->slices;
    double v0 = (double)ring / shape->rings, v1 = (double)(ring + 1) / shape->rings;
    float z0 = (float)((v0 - shape->frac + seg) * shape->segmentLength * shape->lengthScale);
    float z1 = (float)((v1 - shape->frac + seg) * shape->segmentLength * shape->lengthScale);
    out->corners[0] = tubePoint(shape, x0, z0);
    out->corners[1] = tubePoint(shape, x1, z0);
    out->corners[2] = tubePoint(shape, x1, z1);
    out->corners[3] = tubePoint(shape, x0, z1);
    faceNormal(&out->corners[0], &out->corners[1], &out->corners[2], &out->normal);
    float s0 = tubeTexCoordS(x0), s1 = tubeTexCoordS(x1);
    float t0 = (float)(1 - v0), t1 = (float)(1 - v1);
    const float st[4][2] = {{s0, t0}, {s1, t0}, {s1, t1}, {s0, t1}};
    for (int c = 0; c < 4; c++) {
        out->st[c][0] = st[c][0];
        out->st[c][1] = st[c][1];
    }
}

static void bindSegment(const Texture* image, const Texture* overlay) {
    if (image && overlay)
        bindTexturePair(image, 0, overlay, 0, RF_MULTIPLY);
    else if (image)
        bindTexture(image, 0);
    else if (overlay)
        bindTexture(overlay, 0);
}

// Unit 0 after the bind has loaded it: stretch u and turn it by a quarter of an image.
static void setSegmentMatrices(float uScale, float unit1X, float unit1Y, float unit1Z) {
    glMatrixMode(GL_TEXTURE);
    glScalef(uScale, 1, 1);
    glTranslatef(0.25f, 0, 0);
    glMatrixMode(GL_MODELVIEW);
    scaleTextureMatrix(1, unit1X, unit1Y, unit1Z);
}

static void drawSegment(const TubeShape* shape, int seg) {
    glBegin(GL_QUADS);
    for (int j = 0; j < shape->rings; j++) {
        for (int k = 0; k < shape->slices; k++) {
            TubeQuad q;
            tubeQuad(shape, seg, j, k, &q);
            glNormal3f(q.normal.x, q.normal.y, q.normal.z);
            for (int c = 0; c < 4; c++) {
                glMultiTexCoord2fARB(GL_TEXTURE0_ARB, q.st[c][0], q.st[c][1]);
                glMultiTexCoord2fARB(GL_TEXTURE1_ARB, q.st[c][0], q.st[c][1]);
                glVertex3f(q.corners[c].x, q.corners[c].y, q.corners[c].z);
            }
        }
    }
    glEnd();
    tubeQuadsDrawn += (long)shape->rings * shape->slices;
}

TubeDraw plainTube() {
    TubeDraw tube = {};
    tube.unit1ScaleX = tube.unit1ScaleY = tube.unit1ScaleZ = 1;
    tube.period = 0.5f;
    tube.uScale = 1.0f;
    tube.slices = 16;
    tube.rings = 32;
    tube.radiusScaleX = tube.radiusScaleY = tube.lengthScale = 1;
    tube.extraSegments = 1;
    tube.twist = 0;
    return tube;
}

void tubeEffect(const TubeDraw& tube) {
    setRenderState(tube.renderFlags);
    float q = tube.pos / tube.period;
    float base = (float)std::floor((double)q);
    TubeShape shape = {tube.radius, tube.radiusScaleX, tube.radiusScaleY, tube.segmentLength, tube.lengthScale,
                       tube.slices, tube.rings, tube.twist, (float)std::fmod((double)q, 1.0)};
    for (int seg = -tube.extraSegments; seg <= tube.extraSegments; seg++) {
        // An empty list has no image to pick (and no remainder to take).
        const Texture* image = nullptr;
        if (tube.textures && tube.textureCount > 0) image = tube.textures[tubeImageIndex(base, seg, tube.textureCount)];
        bindSegment(image, tube.overlay);
        setSegmentMatrices(tube.uScale, tube.unit1ScaleX, tube.unit1ScaleY, tube.unit1ScaleZ);
        if (tube.renderFlags & RF_ALPHA) {
            glEnable(GL_ALPHA_TEST);
            glAlphaFunc(GL_GREATER, 0.0625f);
        }
        drawSegment(&shape, seg);
    }
}

// One bubble pass: the tube whose wall is nearest the eye ends up last, drawn over the others;
// the other three are not fully sorted.
void orderNestedTubes(const float eye[3], NestedTube tubes[4]) {
    static const NestedTube start[4] = {{16, 0, 0}, {24, 1, 0}, {32, 2, 0}, {48, 3, 0}};
    double d = std::sqrt((double)eye[0] * eye[0] + (double)eye[1] * eye[1] + (double)eye[2] * eye[2]);
    for (int i = 0; i < 4; i++) {
        tubes[i] = start[i];
        tubes[i].distance = (float)std::fabs(tubes[i].radius - d);
    }
    for (int i = 0; i < 3; i++) {
        if (tubes[i].distance < tubes[i + 1].distance) {
            NestedTube swap = tubes[i];
            tubes[i] = tubes[i + 1];
            tubes[i + 1] = swap;
        }
    }
}

// Two segments per unit of pos, three segments of 256 units on show. Each tube's offset is one
// unit of pos further than the one before it: two periods of 0.5, so two diagrams further along
// the list.
void nestedTubesEffect(float pos, float brightness, float eyeX, float eyeY, float eyeZ, unsigned int renderFlags) {
    const float eye[3] = {eyeX, eyeY, eyeZ};
    orderNestedTubes(eye, nestedTubes);
    glColor4f(brightness, brightness, brightness, 1);
    TubeDraw draw = plainTube();
    draw.textures = showAssets.diagramTextures;
    draw.textureCount = 4;
    draw.overlay = showAssets.sparkleTexture;
    draw.segmentLength = 256.0f;
    draw.renderFlags = renderFlags;
    for (const NestedTube& tube : nestedTubes) {
        draw.pos = pos + tube.offset;
        draw.radius = tube.radius;
        tubeEffect(draw);
    }
}
