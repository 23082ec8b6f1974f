// Static triangle meshes: smooth vertex normals, one display list, drawn with a RenderFlags word.
#pragma once
#include "render/texture.h"  // RenderFlags
#include "geometry/math.h"   // Vec3

struct Mesh {
    unsigned int list;
    int vertexCount;
    int triangleCount;
    Vec3* positions;
    Vec3* normals;
    Vec3* texcoords;  // (u, v, 0) or null
    Vec3* colours;    // null for every mesh of the show
    unsigned int* indices;  // 3 per triangle, counter-clockwise seen from outside
};

// Takes ownership of the arrays (heap, malloc).
Mesh* buildMesh(unsigned int* indices, Vec3* positions, Vec3* texcoords, Vec3* colours, int vertexCount,
                int triangleCount, int options);
void computeVertexNormals(Mesh* mesh);
void compileMeshList(unsigned int list, const Vec3* positions, const Vec3* normals, const Vec3* texcoords,
                     const Vec3* colours, const unsigned int* indices, int triangleCount);
void drawMesh(const Mesh* mesh, RenderFlags flags);
void disableClientArrays();
