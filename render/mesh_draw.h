// Meshes on GL: one display list per mesh, drawn with a RenderFlags word.
#pragma once
#include "geometry/mesh.h"   // Mesh
#include "render/texture.h"  // RenderFlags

// Gives a mesh record its display list; returns it.
Mesh* compileMesh(Mesh* mesh);
// The mesh record (makeMesh) with its list compiled; takes ownership of the arrays.
Mesh* buildMesh(unsigned int* indices, Vec3* positions, Vec3* texcoords, Vec3* colours, int vertexCount,
                int triangleCount, int options);
void compileMeshList(unsigned int list, const Vec3* positions, const Vec3* normals, const Vec3* texcoords,
                     const Vec3* colours, const unsigned int* indices, int triangleCount);
void drawMesh(const Mesh* mesh, RenderFlags flags);
void disableClientArrays();
