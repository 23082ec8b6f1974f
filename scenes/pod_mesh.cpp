// The grown pod: box, extrusions, triangles, two subdivisions, two smoothings, normals, and the
// draw from client arrays. Everything lives on the heap and is rebuilt in every frame shown.
#include "scenes/pod_mesh.h"

#include <GL/gl.h>

#include <cmath>    // sqrt
#include <cstdint>  // uint32_t
#include <cstdlib>  // calloc, malloc, free
#include <cstring>  // memcpy, memset

#include "assets/analysis.h"        // envelopeAt
#include "render/mesh_draw.h"        // disableClientArrays
#include "platform/errors.h"      // fatalError
#include "render/render_state.h"  // setRenderState

PodMesh* currentPod = nullptr;

// Six edges per vertex index up to 65534; an edge is filed under its higher vertex.
constexpr int EDGE_SLOTS_PER_VERTEX = 6;
constexpr int EDGE_CACHE_VERTICES = 65535;
constexpr int EDGE_CACHE_SLOTS = EDGE_SLOTS_PER_VERTEX * EDGE_CACHE_VERTICES;  // 393210

// Keys apart from midpoints, so the per-subdivision clear touches the keys only. The key
// max * 65536 + min passes 2^31 above vertex 32767: it is kept unsigned.
static struct {
    uint32_t keys[EDGE_CACHE_SLOTS];  // 0 = empty
    int midpoints[EDGE_CACHE_SLOTS];
} podEdgeCache;

static double length(Vec3 v) { return std::sqrt((double)v.x * v.x + (double)v.y * v.y + (double)v.z * v.z); }

// |a - b| with the difference taken in double.
static double distance(const Vec3& a, const Vec3& b) {
    double dx = (double)a.x - b.x, dy = (double)a.y - b.y, dz = (double)a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Clockwise seen from outside, so the reversed corners give the outward normal.
static void quadNormals(PodMesh* mesh) {
    const Vec3* p = mesh->positions;
    for (int i = 0; i < mesh->quadCount; i++) {
        PodQuad& q = mesh->quads[i];
        faceNormal(&p[q.c2], &p[q.c1], &p[q.c0], &q.normal);
    }
}

PodMesh* newPodBox(float half) {
    const float h = half;
    static const int corners[6][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 4, 5, 1},
                                      {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
    static const int sides[6] = {1, 32, 2, 4, 8, 16};
    PodMesh* mesh = (PodMesh*)calloc(1, sizeof(PodMesh));
    mesh->vertexCount = 8;
    mesh->quadCount = 6;
    mesh->positions = (Vec3*)malloc(sizeof(Vec3) * 8);
    const Vec3 box[8] = {{h, h, h},  {-h, h, h},  {-h, h, -h},  {h, h, -h},
                         {h, -h, h}, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}};
    memcpy(mesh->positions, box, sizeof(box));
    mesh->quads = (PodQuad*)malloc(sizeof(PodQuad) * 6);
    for (int i = 0; i < 6; i++) {
        PodQuad& q = mesh->quads[i];
        q.c0 = corners[i][0];
        q.c1 = corners[i][1];
        q.c2 = corners[i][2];
        q.c3 = corners[i][3];
        q.side = sides[i];
        q.generation = 1;
        q.group = 1;
    }
    quadNormals(mesh);
    return mesh;
}

static bool selected(const PodQuad& q, int generationMask, int sideMask, int groupMask) {
    return (q.generation & generationMask) && (q.side & sideMask) && (q.group & groupMask);
}

// The four cap corners of one selected quad, appended at l .. l+3.
static void extrudeCorners(const Vec3* p, const PodQuad& q, float a, float L, float S, Vec3* out) {
    const Vec3 P[4] = {p[q.c0], p[q.c1], p[q.c2], p[q.c3]};
    float size = (float)((distance(P[0], P[1]) + distance(P[1], P[2])) * 0.5);
    double offset = (double)a * L * size;
    Vec3 Q[4];
    for (int k = 0; k < 4; k++)
        Q[k] = Vec3{(float)(P[k].x + q.normal.x * offset), (float)(P[k].y + q.normal.y * offset),
                    (float)(P[k].z + q.normal.z * offset)};
    Vec3 G{(float)(((double)Q[0].x + Q[1].x + Q[2].x + Q[3].x) * 0.25),
           (float)(((double)Q[0].y + Q[1].y + Q[2].y + Q[3].y) * 0.25),
           (float)(((double)Q[0].z + Q[1].z + Q[2].z + Q[3].z) * 0.25)};
    // The cap scaled about its centre by S at full amount and by 0.5 at none.
    double full = (double)a * S, none = 0.5 * (1.0 - a);
    for (int k = 0; k < 4; k++) {
        double rx = (double)Q[k].x - G.x, ry = (double)Q[k].y - G.y, rz = (double)Q[k].z - G.z;
        out[k] = Vec3{(float)(G.x + rx * full + rx * none), (float)(G.y + ry * full + ry * none),
                      (float)(G.z + rz * full + rz * none)};
    }
}

static PodQuad makeQuad(int c0, int c1, int c2, int c3, int side, int generation, int group) {
    PodQuad q;
    q.c0 = c0;
    q.c1 = c1;
    q.c2 = c2;
    q.c3 = c3;
    q.normal = Vec3{0, 0, 0};
    q.side = side;
    q.generation = generation;
    q.group = group;
    return q;
}

void extrudePodQuads(PodMesh* mesh, float amount, float length, float inset, int generationMask, int sideMask,
                     int groupMask, int newGroup) {
    int count = 0;
    for (int i = 0; i < mesh->quadCount; i++)
        if (selected(mesh->quads[i], generationMask, sideMask, groupMask)) count++;
    PodQuad* quads = (PodQuad*)malloc(sizeof(PodQuad) * (size_t)(mesh->quadCount + 4 * count));
    Vec3* positions = (Vec3*)malloc(sizeof(Vec3) * (size_t)(mesh->vertexCount + 4 * count));
    memcpy(positions, mesh->positions, sizeof(Vec3) * (size_t)mesh->vertexCount);
    int quadOut = 0, l = mesh->vertexCount;
    for (int i = 0; i < mesh->quadCount; i++) {
        const PodQuad& q = mesh->quads[i];
        if (!selected(q, generationMask, sideMask, groupMask)) {
            quads[quadOut++] = q;
            continue;
        }
        extrudeCorners(mesh->positions, q, amount, length, inset, positions + l);
        int g = 2 * q.generation;
        quads[quadOut++] = makeQuad(l, l + 1, l + 2, l + 3, 1, g, newGroup);
        quads[quadOut++] = makeQuad(q.c0, q.c1, l + 1, l, 2, g, newGroup);
        quads[quadOut++] = makeQuad(q.c1, q.c2, l + 2, l + 1, 4, g, newGroup);
        quads[quadOut++] = makeQuad(q.c2, q.c3, l + 3, l + 2, 8, g, newGroup);
        quads[quadOut++] = makeQuad(q.c3, q.c0, l, l + 3, 16, g, newGroup);
        l += 4;
    }
    free(mesh->quads);
    free(mesh->positions);
    mesh->quads = quads;
    mesh->positions = positions;
    mesh->quadCount = quadOut;
    mesh->vertexCount = l;
    quadNormals(mesh);
}

void triangulatePod(PodMesh* mesh) {
    PodTriangle* triangles = (PodTriangle*)malloc(sizeof(PodTriangle) * 2 * (size_t)mesh->quadCount);
    for (int i = 0; i < mesh->quadCount; i++) {
        const PodQuad& q = mesh->quads[i];
        triangles[2 * i] = PodTriangle{{q.c0, q.c2, q.c1}};
        triangles[2 * i + 1] = PodTriangle{{q.c0, q.c3, q.c2}};
    }
    free(mesh->triangles);
    mesh->triangles = triangles;
    mesh->triangleCount = 2 * mesh->quadCount;
    free(mesh->quads);
    mesh->quads = nullptr;
    mesh->quadCount = 0;
    mesh->isTriangles = 1;
}

int podMidpoint(PodMesh* mesh, int a, int b, Vec3* newPositions, int* count) {
    int high = a > b ? a : b, low = a > b ? b : a;
    // An index past the table has no slots at all: as fatal as a full set of six.
    if (high >= EDGE_CACHE_VERTICES) fatalError("shitfuckasshole");
    uint32_t key = (uint32_t)high * 65536u + (uint32_t)low;
    int first = high * EDGE_SLOTS_PER_VERTEX;
    for (int slot = first; slot < first + EDGE_SLOTS_PER_VERTEX; slot++) {
        if (podEdgeCache.keys[slot] == key) return podEdgeCache.midpoints[slot];
        if (podEdgeCache.keys[slot] != 0) continue;
        int m = (*count)++;
        const Vec3& pa = mesh->positions[a];
        const Vec3& pb = mesh->positions[b];
        newPositions[m] = Vec3{(float)(((double)pa.x + pb.x) * 0.5), (float)(((double)pa.y + pb.y) * 0.5),
                               (float)(((double)pa.z + pb.z) * 0.5)};
        podEdgeCache.keys[slot] = key;
        podEdgeCache.midpoints[slot] = m;
        return m;
    }
    fatalError("shitfuckasshole");
}

void subdividePodTriangles(PodMesh* mesh) {
    memset(podEdgeCache.keys, 0, sizeof(podEdgeCache.keys));
    Vec3* positions = (Vec3*)malloc(sizeof(Vec3) * 4 * (size_t)mesh->vertexCount);
    memcpy(positions, mesh->positions, sizeof(Vec3) * (size_t)mesh->vertexCount);
    PodTriangle* triangles = (PodTriangle*)malloc(sizeof(PodTriangle) * 4 * (size_t)mesh->triangleCount);
    int count = mesh->vertexCount;
    for (int i = 0; i < mesh->triangleCount; i++) {
        int c0 = mesh->triangles[i].v[0], c1 = mesh->triangles[i].v[1], c2 = mesh->triangles[i].v[2];
        int m01 = podMidpoint(mesh, c0, c1, positions, &count);
        int m12 = podMidpoint(mesh, c1, c2, positions, &count);
        int m20 = podMidpoint(mesh, c2, c0, positions, &count);
        PodTriangle* out = triangles + 4 * i;
        out[0] = PodTriangle{{c0, m01, m20}};
        out[1] = PodTriangle{{m01, c1, m12}};
        out[2] = PodTriangle{{m20, m12, c2}};
        out[3] = PodTriangle{{m20, m01, m12}};
    }
    free(mesh->positions);
    free(mesh->triangles);
    mesh->positions = positions;
    mesh->triangles = triangles;
    mesh->triangleCount *= 4;
    mesh->vertexCount = count;
    computePodNormals(mesh);
}

// Four times the squared area of the triangle i, j, k.
static double doubleAreaSquared(const Vec3& pi, const Vec3& pj, const Vec3& pk) {
    double ux = (double)pj.x - pi.x, uy = (double)pj.y - pi.y, uz = (double)pj.z - pi.z;
    double vx = (double)pk.x - pi.x, vy = (double)pk.y - pi.y, vz = (double)pk.z - pi.z;
    double cx = uy * vz - uz * vy;
    double cy = uz * vx - ux * vz;
    double cz = ux * vy - uy * vx;
    return cx * cx + cy * cy + cz * cz;
}

void smoothPodTriangles(PodMesh* mesh) {
    Vec3* sums = (Vec3*)calloc((size_t)mesh->vertexCount, sizeof(Vec3));
    float* weights = (float*)calloc((size_t)mesh->vertexCount, sizeof(float));
    const Vec3* p = mesh->positions;
    for (int t = 0; t < mesh->triangleCount; t++) {
        const int* c = mesh->triangles[t].v;
        double d = doubleAreaSquared(p[c[0]], p[c[1]], p[c[2]]);
        double w = d < 1.0 ? 1.0 : 1.0 / std::sqrt(d);
        const double corners[3] = {(double)p[c[0]].x + p[c[1]].x + p[c[2]].x,
                                   (double)p[c[0]].y + p[c[1]].y + p[c[2]].y,
                                   (double)p[c[0]].z + p[c[1]].z + p[c[2]].z};
        for (int k = 0; k < 3; k++) {
            Vec3& s = sums[c[k]];
            s.x = (float)(s.x + w * corners[0]);
            s.y = (float)(s.y + w * corners[1]);
            s.z = (float)(s.z + w * corners[2]);
            weights[c[k]] = (float)(weights[c[k]] + 3.0 * w);
        }
    }
    for (int i = 0; i < mesh->vertexCount; i++) {
        if (weights[i] == 0.0f) continue;  // in no triangle: nothing to average, it stays
        float inv = (float)(1.0 / weights[i]);
        mesh->positions[i] = Vec3{sums[i].x * inv, sums[i].y * inv, sums[i].z * inv};
    }
    free(sums);
    free(weights);
}

void computePodNormals(PodMesh* mesh) {
    free(mesh->normals);
    Vec3* normals = (Vec3*)malloc(sizeof(Vec3) * (size_t)mesh->vertexCount);
    // The start value tilts every normal slightly upwards and is all a lone vertex gets.
    for (int i = 0; i < mesh->vertexCount; i++) normals[i] = Vec3{0, 1, 0};
    const Vec3* p = mesh->positions;
    for (int t = 0; t < mesh->triangleCount; t++) {
        const int* c = mesh->triangles[t].v;
        Vec3 n;
        faceNormal(&p[c[0]], &p[c[1]], &p[c[2]], &n);
        for (int k = 0; k < 3; k++) {
            normals[c[k]].x += n.x;
            normals[c[k]].y += n.y;
            normals[c[k]].z += n.z;
        }
    }
    for (int i = 0; i < mesh->vertexCount; i++) {
        double len = length(normals[i]);
        if (len == 0.0) {  // faces cancelling the start value exactly: keep a usable normal
            normals[i] = Vec3{0, 1, 0};
            continue;
        }
        float inv = (float)(1.0 / len);
        normals[i] = Vec3{normals[i].x * inv, normals[i].y * inv, normals[i].z * inv};
    }
    mesh->normals = normals;
}

void freePodMesh(PodMesh* mesh) {
    if (!mesh) return;
    free(mesh->quads);
    free(mesh->positions);
    free(mesh->normals);
    free(mesh->triangles);
    free(mesh);
}

// One row of the growth recipe: the threshold on m and the extrusion's arguments.
struct PodExtrusion {
    float threshold;
    float lengthBase;
    float beatSign;  // length = lengthBase + beatSign * beat
    float inset;
    int generationMask, sideMask, groupMask, newGroup;
};

static const PodExtrusion podRecipe[10] = {
    {0.0f, 2.5f, 1, 0.3f, 1, 10, 1, 2},   // long arms from the z faces
    {0.0f, 0.25f, 0, 0.3f, 1, 33, 1, 2},  // low bumps on the y faces
    {0.5f, 2.0f, -1, 0.3f, 1, 4, 1, 4},   // arm from the x = -1 face
    {0.5f, 2.0f, -1, 0.3f, 1, 16, 1, 8},  // arm from the x = +1 face
    {1.0f, 2.0f, 0, 1.0f, 2, 1, 4, 4},    // extends the cap of arm 3
    {1.5f, 8.0f, 1, 0.5f, 4, 2, 4, 4},    // branch from wall 2 of that extension
    {2.0f, 4.0f, 1, 0.5f, 4, 8, 4, 4},    // branch from its wall 8
    {1.0f, 2.0f, 0, 1.0f, 2, 1, 8, 8},    // extends the cap of arm 4
    {1.5f, 8.0f, 1, 0.5f, 4, 8, 8, 8},    // branch from wall 8 of that extension
    {2.0f, 4.0f, 1, 0.5f, 4, 2, 8, 8},    // branch from its wall 2
};

void extrudePodArms(PodMesh* mesh, float beat, float growth) {
    float g = (float)clamp01(growth);
    float m = 2.5f * g;
    for (const PodExtrusion& e : podRecipe) {
        if (!(m >= e.threshold)) continue;
        float amount = easeCos(2.0f * (m - e.threshold));
        float length = (float)(e.lengthBase + e.beatSign * (double)beat);
        extrudePodQuads(mesh, amount, length, e.inset, e.generationMask, e.sideMask, e.groupMask, e.newGroup);
    }
}

static void rebuildPod(float beat, float growth) {
    freePodMesh(currentPod);
    currentPod = newPodBox(1.0f);
    extrudePodArms(currentPod, beat, growth);
    triangulatePod(currentPod);
    subdividePodTriangles(currentPod);
    subdividePodTriangles(currentPod);
    smoothPodTriangles(currentPod);
    smoothPodTriangles(currentPod);
    computePodNormals(currentPod);
}

// No texture coordinates: the caller's units generate them.
static void drawPodMesh(const PodMesh* mesh, int flags) {
    if (!mesh || !mesh->isTriangles) fatalError("cannot draw quadstate-kopu");
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    setRenderState((RenderFlags)flags);
    disableClientArrays();  // no stale colour or coordinate array may be read with these indices
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, mesh->positions);
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, 0, mesh->normals);
    glDrawElements(GL_TRIANGLES, mesh->triangleCount * 3, GL_UNSIGNED_INT, mesh->triangles);
    glPopClientAttrib();
    glPopAttrib();
}

void podMesh(float songPos, float growth, int flags) {
    float beat = (float)(0.3 * envelopeAt(songPos, 0));
    if (flags & POD_REBUILD) rebuildPod(beat, growth);
    if (flags & POD_DRAW) drawPodMesh(currentPod, flags);
}
