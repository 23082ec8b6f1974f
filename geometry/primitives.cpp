#include "geometry/primitives.h"

#include <cmath>
#include <cstdlib>

static Vec3* allocVec3(int count) { return (Vec3*)malloc(sizeof(Vec3) * (size_t)count); }
static unsigned int* allocIndices(int triangles) {
    return (unsigned int*)malloc(sizeof(unsigned int) * 3 * (size_t)triangles);
}

// The polar angle and the azimuth are floats; products of their sines and cosines are taken in
// double and stored as floats.
static Vec3 spherePoint(float theta, float phi) {
    // The radius is 1. Azimuth 0 lies on +z and a quarter turn on +x, so columns advance to the
    // right for a viewer outside.
    double st = std::sin(theta), ct = std::cos(theta), sp = std::sin(phi), cp = std::cos(phi);
    return Vec3{(float)(sp * st), (float)ct, (float)(st * cp)};
}

static void emit(unsigned int* indices, int& n, unsigned int a, unsigned int b, unsigned int c) {
    indices[n++] = a;
    indices[n++] = b;
    indices[n++] = c;
}

Mesh* makeUvSphere(int slices, int stacks, int options) {
    int columns = slices + 1, vertexCount = columns * (stacks + 1), triangleCount = 2 * slices * stacks;
    Vec3* positions = allocVec3(vertexCount);
    Vec3* texcoords = allocVec3(vertexCount);
    for (int i = 0; i <= stacks; i++) {
        float theta = (float)(i * PI / stacks);
        for (int j = 0; j <= slices; j++) {
            float phi = (float)(2 * PI * j / slices);
            positions[i * columns + j] = spherePoint(theta, phi);
            texcoords[i * columns + j] = Vec3{(float)j / slices, (float)i / stacks, 0};
        }
    }
    unsigned int* indices = allocIndices(triangleCount);
    int n = 0;
    for (int i = 0; i < stacks; i++)
        for (int j = 0; j < slices; j++) {
            unsigned int a = i * columns + j, b = (i + 1) * columns + j;
            emit(indices, n, a, b, b + 1);
            emit(indices, n, a, b + 1, a + 1);
        }
    return makeMesh(indices, positions, texcoords, nullptr, vertexCount, triangleCount, options);
}

Mesh* makeWrapSphere(int slices, int stacks, int options) {
    int vertexCount = slices * (stacks + 1), triangleCount = 2 * slices * stacks;
    Vec3* positions = allocVec3(vertexCount);
    Vec3* texcoords = allocVec3(vertexCount);
    for (int i = 0; i <= stacks; i++) {
        // A ten-millionth of a ring keeps the north pole from collapsing into one point.
        float theta = (float)((i + 1e-7) * PI / stacks);
        for (int j = 0; j < slices; j++) {
            float phi = (float)(2 * PI * j / slices);
            positions[i * slices + j] = spherePoint(theta, phi);
            texcoords[i * slices + j] = Vec3{(float)j / slices, (float)i / stacks, 0};
        }
    }
    unsigned int* indices = allocIndices(triangleCount);
    int n = 0;
    for (int i = 0; i < stacks; i++)
        for (int j = 0; j < slices; j++) {
            unsigned int a = i * slices + j, b = (i + 1) * slices + j;
            unsigned int b1 = (i + 1) * slices + (j + 1) % slices, a1 = i * slices + (j + 1) % slices;
            emit(indices, n, a, b, b1);
            emit(indices, n, a, b1, a1);
        }
    return makeMesh(indices, positions, texcoords, nullptr, vertexCount, triangleCount, options);
}

Mesh* makeTube(int slices, int rings, int options) {
    int columns = slices + 1, vertexCount = columns * (rings + 1), triangleCount = 2 * slices * rings;
    Vec3* positions = allocVec3(vertexCount);
    Vec3* texcoords = allocVec3(vertexCount);
    for (int i = 0; i <= rings; i++)
        for (int j = 0; j <= slices; j++) {
            float phi = (float)(2 * PI * j / slices);
            positions[i * columns + j] = Vec3{(float)std::sin(phi), (float)(rings * 0.5 - i), (float)std::cos(phi)};
            texcoords[i * columns + j] = Vec3{(float)j / slices, (float)i / rings, 0};
        }
    unsigned int* indices = allocIndices(triangleCount);
    int n = 0;
    for (int i = 0; i < rings; i++)
        for (int j = 0; j < slices; j++) {
            unsigned int a = i * columns + j, b = (i + 1) * columns + j;
            emit(indices, n, a, b, b + 1);
            emit(indices, n, a + 1, a, b + 1);
        }
    return makeMesh(indices, positions, texcoords, nullptr, vertexCount, triangleCount, options);
}

Mesh* makeCube(float h, int options) {
    static const float corners[24][3] = {
        {-1, 1, -1}, {1, 1, -1},  {1, 1, 1},    {-1, 1, 1},    // top
        {-1, -1, -1}, {1, -1, -1}, {1, -1, 1},  {-1, -1, 1},   // bottom
        {-1, -1, -1}, {1, -1, -1}, {1, 1, -1},  {-1, 1, -1},   // back
        {-1, -1, 1}, {1, -1, 1},  {1, 1, 1},    {-1, 1, 1},    // front
        {1, -1, -1}, {1, -1, 1},  {1, 1, 1},    {1, 1, -1},    // right
        {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1},  {-1, 1, -1}};  // left
    static const unsigned int faces[36] = {0,  2,  1,  0,  3,  2,  4,  5,  6,  4,  6,  7,
                                           8,  10, 9,  8,  11, 10, 12, 13, 14, 12, 14, 15,
                                           16, 18, 17, 16, 19, 18, 20, 21, 22, 20, 22, 23};
    static const float faceUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Vec3* positions = allocVec3(24);
    Vec3* texcoords = allocVec3(24);
    for (int v = 0; v < 24; v++) {
        positions[v] = Vec3{corners[v][0] * h, corners[v][1] * h, corners[v][2] * h};
        texcoords[v] = Vec3{faceUv[v % 4][0], faceUv[v % 4][1], 0};
    }
    unsigned int* indices = allocIndices(12);
    for (int k = 0; k < 36; k++) indices[k] = faces[k];
    return makeMesh(indices, positions, texcoords, nullptr, 24, 12, options);
}
