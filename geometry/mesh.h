// Static triangle meshes: the record, with smooth vertex normals. render/mesh_draw.h compiles and
// draws them.
#pragma once
#include "geometry/math.h"  // Vec3

struct Mesh {
    unsigned int list;  // the display list drawMesh calls (0 until compiled)
    int vertexCount;
    int triangleCount;
    Vec3* positions;
    Vec3* normals;
    Vec3* texcoords;  // (u, v, 0) or null
    Vec3* colours;    // null for every mesh of the show
    unsigned int* indices;  // 3 per triangle, counter-clockwise seen from outside
};

// The record and its normals, no list yet; takes ownership of the arrays (heap, malloc). The
// option word is passed through by every generator; the show's meshes all use 0.
Mesh* makeMesh(unsigned int* indices, Vec3* positions, Vec3* texcoords, Vec3* colours, int vertexCount,
               int triangleCount, int options);
void computeVertexNormals(Mesh* mesh);
