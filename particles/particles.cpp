// The two particle drawers. Per-particle work happens here on the processor; each batch of at
// most 1024 particles is one indexed quad draw.
#include "particles/particles.h"

#include <cmath>
#include <cstdlib>

#include "render/mesh_draw.h"          // disableClientArrays
#include "assets/scratch.h"      // tempAlloc, tempFree
#include "platform/errors.h"        // fatalError
#include "platform/gl_entry.h"  // the multitexture entry points
#include "render/camera.h"          // Camera
#include "render/render_state.h"    // pushRenderState, setRenderState, RF_NOCULL
#include "render/texture_units.h"   // bindTexture, bindSpriteBlend

// Running totals raised by drawQuads for both drawers; nothing here resets them, so a reader
// compares two readings.
long particleBatchesDrawn = 0;
long particleQuadsDrawn = 0;

// Each batch drawer has its own tables, built on its first call: 1024 irand draws at that moment.
struct RotationTables {
    int built;
    // Raw irand values up to 32767; spriteRotation masks them down to a table index.
    int random[1024];
    float sine[1024];
    float cosine[1024];
};

struct QuadIndices {
    unsigned int* indices;
    int length;
};

// Static storage starts these zeroed: tables not built, index arrays null and of length 0. The
// plain drawer reads just angle 0 and none of its random values, but building its table still
// advances the shared generator, so dropping or merging it would shift the later random numbers.
static RotationTables plainTables, spriteTables;
static QuadIndices plainQuads, spriteQuads;

static void buildRotationTables(RotationTables* t) {
    if (t->built) return;
    for (int a = 0; a < 1024; a++) t->random[a] = irand();
    for (int a = 0; a < 1024; a++) {
        // A full turn in 1024 steps, started at -45 degrees so that entry 0 gives an upright
        // square. Entry 256 is a quarter turn further, at +45 degrees.
        double theta = a * 0.0009765625 * PI * 2 - 0.7853956633974483;
        t->sine[a] = (float)std::sin(theta);
        t->cosine[a] = (float)std::cos(theta);
    }
    t->built = 1;
}

static const unsigned int* quadIndices(QuadIndices* q, int particles) {
    // The indices simply count 0, 1, 2 and so on, since the corners are already laid out in quad
    // order. A smaller batch reuses the front of a larger array: 100 particles read the first 400
    // entries.
    int needed = 4 * particles;
    if (needed > q->length) {
        // The contents are rebuilt in full, so nothing is copied over. A pointer returned earlier
        // for the same q becomes invalid here.
        free(q->indices);
        q->indices = (unsigned int*)malloc(sizeof(unsigned int) * (size_t)needed);
        for (int i = 0; i < needed; i++) q->indices[i] = (unsigned int)i;
        q->length = needed;
    }
    return q->indices;
}

static void normalise(float* v) {
    float inv = (float)(1.0 / std::sqrt((double)v[0] * v[0] + (double)v[1] * v[1] + (double)v[2] * v[2]));
    v[0] *= inv;
    v[1] *= inv;
    v[2] *= inv;
}

// The axes include every transform the caller applied, not just the camera.
static Billboard billboardAxes() {
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // OpenGL stores matrices by column, so 0, 4, 8 and 1, 5, 9 are the first two rows: the
    // screen's right and up directions in the particles' own space.
    Billboard b = {{m[0], m[4], m[8]}, {m[1], m[5], m[9]}};
    // Removes the scale held in the matrix. The corners pass through that matrix again when drawn,
    // so a scale of 2 would otherwise count twice.
    normalise(b.right);
    normalise(b.up);
    return b;
}

// Corners 0..3: top-left, top-right, bottom-right, bottom-left for the upright square (a = 0).
static void quadCorners(float* out, const Vec3& p, const Billboard& b, float h, const RotationTables* t, int a) {
    // h is the distance from centre to corner, not half the side: h = 1 at angle 0 puts the
    // corners at 0.7071 along both axes. Increasing a turns the square clockwise on screen.
    float sa = h * t->sine[a], ca = h * t->cosine[a];
    const float* R = b.right;
    const float* U = b.up;
    for (int k = 0; k < 3; k++) {
        float c = (&p.x)[k];
        out[k] = c + R[k] * sa + U[k] * ca;
        out[3 + k] = c + R[k] * ca - U[k] * sa;
        // Corners 2 and 3 mirror corners 0 and 1 through the centre, so one sine and cosine pair
        // serves all four.
        out[6 + k] = c - R[k] * sa - U[k] * ca;
        out[9 + k] = c - R[k] * ca + U[k] * sa;
    }
}

// OpenGL keeps two selectors: the client one picks the unit for texture coordinate arrays, the
// other the unit for texture state.
static void selectUnit(int unit) {
    glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
    glActiveTextureARB(GL_TEXTURE0_ARB + unit);
}

static void texcoordArray(int unit, const float* uvs) {
    selectUnit(unit);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, uvs);
}

// One indexed quad call for the batch; unit 1's coordinates (the sprite's next frame) come
// before unit 0's, which is left active.
static void drawQuads(int n, const float* corners, const float* colours, const unsigned int* indices,
                      const float* uv0, const float* uv1) {
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    // Clears arrays left enabled by earlier code, which the draw would otherwise read; the pop
    // below brings them back.
    disableClientArrays();
    if (uv1) texcoordArray(1, uv1);
    texcoordArray(0, uv0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, corners);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, colours);
    glDrawElements(GL_QUADS, 4 * n, GL_UNSIGNED_INT, indices);
    glPopClientAttrib();
    particleBatchesDrawn++;
    particleQuadsDrawn += n;
}

void expandParticleQuads(const ParticleArrays& a, const int* list, int n, const Billboard& axes, float size,
                         float colourScale, float* corners, float* colours, float* uvs) {
    // Must precede quadCorners, which would find zero sines and cosines and collapse the quads to
    // points.
    buildRotationTables(&plainTables);
    static const float quadUv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    for (int k = 0; k < n; k++) {
        int p = list[k];
        float h = a.sizeFactors ? size * a.sizeFactors[p] : size;
        // Angle 0 throughout: plain particles stay upright even when the caller supplies
        // rotations.
        quadCorners(corners + 12 * k, a.positions[p], axes, h, &plainTables, 0);
        for (int c = 0; c < 4; c++) {
            for (int ch = 0; ch < 4; ch++)
                colours[16 * k + 4 * c + ch] = a.colours4 ? colourScale * a.colours4[p][ch] : colourScale;
        }
        // Every plain quad shows the whole texture, in the same corner order as quadCorners.
        for (int i = 0; i < 8; i++) uvs[8 * k + i] = quadUv[i];
    }
}

static void drawParticleBatch(const ParticleArrays& a, const int* list, int n, const Billboard& axes,
                              const Texture* texture, float size, float colourScale, RenderFlags renderFlags) {
    // The mark is taken before the batch arrays and released after the draw, because
    // glDrawElements reads them through the client pointers. A particle needs 12 corner floats, 16
    // colour floats and 8 texture coordinates.
    void* mark = tempAlloc(0);
    float* corners = (float*)tempAlloc(sizeof(float) * 12 * (size_t)n);
    float* colours = (float*)tempAlloc(sizeof(float) * 16 * (size_t)n);
    float* uvs = (float*)tempAlloc(sizeof(float) * 8 * (size_t)n);
    expandParticleQuads(a, list, n, axes, size, colourScale, corners, colours, uvs);
    const unsigned int* indices = quadIndices(&plainQuads, n);
    pushRenderState();
    // The corners run clockwise on screen, which OpenGL treats as a back face by default, so
    // RF_NOCULL is added to the caller's flags.
    setRenderState(renderFlags | RF_NOCULL);
    // The batch supplies no normals and its colours are final. Coming after setRenderState, this
    // holds whatever the flags chose.
    glDisable(GL_LIGHTING);
    bindTexture(texture, renderFlags);
    drawQuads(n, corners, colours, indices, uvs, nullptr);
    popRenderState();
    tempFree(mark);
}

static int spriteRotation(const ParticleArrays& a, int p, int options) {
    if (!(options & PARTICLES_ROTATE)) return 0;
    // A supplied rotation is a fraction of a turn: 0.5 gives entry 511. Otherwise the particle's
    // index picks a fixed random entry, so it keeps its angle between frames, and particles 0 and
    // 1024 share one.
    int index = a.rotations ? (int)(a.rotations[p] * 1023) : spriteTables.random[p & 1023];
    // Wraps into the table: a rotation of 1.25 gives 1278, which becomes 254, and the larger
    // random values are cut to their low ten bits.
    return index & 1023;
}

SpriteFrame spriteFrameOf(int framesAcross, int rows, float fade, int number) {
    SpriteFrame f;
    // With 8 frames, a fade of 0.3 gives m = 2.4: frame 2, next frame 3 and alpha 0.6, the share
    // of the current frame. A fade of 0.95 gives frame 7, blending towards frame 0, and a fade of
    // 1 is back at frame 0. Fade and number must not be negative, as % keeps the sign.
    double m = framesAcross * (double)fade;
    f.frame = (int)m % framesAcross;
    f.next = (f.frame + 1) % framesAcross;
    f.alpha = (float)(1 - std::fmod(m, 1.0));
    f.row = number % rows;
    return f;
}

static void spriteFrame(const ParticleArrays& a, int p, const SpriteSheet* sheet, float* uv0, float* uv1,
                        float* alpha) {
    SpriteFrame f = spriteFrameOf(sheet->framesAcross, sheet->rows, a.fadeBuffer[p], a.numberBuffer[p]);
    *alpha = f.alpha;
    float fw = 1.0f / sheet->framesAcross, fh = 1.0f / sheet->rows;
    // On a sheet of 8 frames by 4 rows, frame 2 in row 1 covers u from 0.25 to 0.375 and v from
    // 0.25 to 0.5. Both frames come from the same row.
    float uA = f.frame * fw, uB = f.next * fw, vt = f.row * fh, vb = vt + fh;
    const float u0[8] = {uA, vt, uA + fw, vt, uA + fw, vb, uA, vb};
    const float u1[8] = {uB, vt, uB + fw, vt, uB + fw, vb, uB, vb};
    for (int i = 0; i < 8; i++) {
        uv0[i] = u0[i];
        uv1[i] = u1[i];
    }
}

void expandSpriteQuads(const ParticleArrays& a, const int* list, int n, const Billboard& axes,
                       const SpriteSheet* sheet, float size, float colourScale, int options, float* corners,
                       float* colours, float* uv0, float* uv1) {
    buildRotationTables(&spriteTables);
    for (int k = 0; k < n; k++) {
        int p = list[k];
        float h = a.sizeFactors ? size * a.sizeFactors[p] : size;
        quadCorners(corners + 12 * k, a.positions[p], axes, h, &spriteTables, spriteRotation(a, p, options));
        float alpha;
        spriteFrame(a, p, sheet, uv0 + 8 * k, uv1 + 8 * k, &alpha);
        float rgb[3];
        // colourScale touches red, green and blue here but not alpha, which carries the frame
        // share; in the plain drawer it scales alpha too.
        for (int ch = 0; ch < 3; ch++) rgb[ch] = a.colours3 ? colourScale * (&a.colours3[p].x)[ch] : colourScale;
        for (int c = 0; c < 4; c++) {
            float* out = colours + 16 * k + 4 * c;
            out[0] = rgb[0];
            out[1] = rgb[1];
            out[2] = rgb[2];
            out[3] = alpha;
        }
    }
}

static void drawSpriteParticleBatch(const ParticleArrays& a, const int* list, int n, const Billboard& axes,
                                    const SpriteSheet* sheet, float size, float colourScale, int options,
                                    RenderFlags renderFlags) {
    void* mark = tempAlloc(0);
    float* corners = (float*)tempAlloc(sizeof(float) * 12 * (size_t)n);
    float* colours = (float*)tempAlloc(sizeof(float) * 16 * (size_t)n);
    float* uv0 = (float*)tempAlloc(sizeof(float) * 8 * (size_t)n);
    float* uv1 = (float*)tempAlloc(sizeof(float) * 8 * (size_t)n);
    expandSpriteQuads(a, list, n, axes, sheet, size, colourScale, options, corners, colours, uv0, uv1);
    const unsigned int* indices = quadIndices(&spriteQuads, n);
    pushRenderState();
    setRenderState(renderFlags | RF_NOCULL);
    glDisable(GL_LIGHTING);
    bindSpriteBlend(sheet->texture, renderFlags);
    drawQuads(n, corners, colours, indices, uv0, uv1);
    popRenderState();
    tempFree(mark);
}

void drawParticles(const ParticleArrays& arrays, int count, const Texture* texture, const ParticleLook& look) {
    void* mark = tempAlloc(0);
    Billboard axes = billboardAxes();
    int* list = (int*)tempAlloc(sizeof(int) * (size_t)count);
    float* keys = (float*)tempAlloc(sizeof(float) * (size_t)count);
    // With sorting off, collectVisible still walks backwards, so particles are drawn from the
    // highest index to the lowest.
    int visible = collectVisible(arrays.positions, count, look.camera, 0, list, keys);
    // Leaves out the arrays that the plain drawer does not read, colours3 among them.
    ParticleArrays a = {arrays.positions, arrays.rotations, arrays.sizeFactors, arrays.colours4, nullptr, nullptr,
                        nullptr};
    // 2500 visible particles make batches of 1024, 1024 and 452. With none visible no batch runs,
    // so the rotation tables and their random draws wait for a later call.
    for (int start = 0; start < visible; start += PARTICLE_BATCH) {
        int n = visible - start < PARTICLE_BATCH ? visible - start : PARTICLE_BATCH;
        drawParticleBatch(a, list + start, n, axes, texture, look.size, look.colourScale, look.renderFlags);
    }
    tempFree(mark);
}

void drawSpriteParticles(const SpriteSheet* sheet, const ParticleArrays& arrays, int count, const ParticleLook& look) {
    void* mark = tempAlloc(0);
    // spriteFrame indexes both buffers for every particle it draws, so neither is optional, unlike
    // sizes, colours and rotations.
    if (!arrays.fadeBuffer || !arrays.numberBuffer) fatalError("give me fadebuf and pnumbuf dipshit!");
    Billboard axes = billboardAxes();
    int* list = (int*)tempAlloc(sizeof(int) * (size_t)count);
    float* keys = (float*)tempAlloc(sizeof(float) * (size_t)count);
    // With PARTICLES_SORT set the list runs from farthest to nearest, the order that blending over
    // the background needs. Equal depths keep the higher index first.
    int visible = collectVisible(arrays.positions, count, look.camera, look.options & PARTICLES_SORT, list, keys);
    ParticleArrays a = {arrays.positions, arrays.rotations, arrays.sizeFactors, nullptr, arrays.colours3,
                        arrays.fadeBuffer, arrays.numberBuffer};
    // Batches follow the list in order, so the depth order also holds from one batch to the next.
    for (int start = 0; start < visible; start += PARTICLE_BATCH) {
        int n = visible - start < PARTICLE_BATCH ? visible - start : PARTICLE_BATCH;
        drawSpriteParticleBatch(a, list + start, n, axes, sheet, look.size, look.colourScale, look.options,
                                look.renderFlags);
    }
    tempFree(mark);
}
