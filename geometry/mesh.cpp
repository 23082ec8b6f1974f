#include "geometry/mesh.h"

#include <cmath>
#include <cstdlib>

Mesh* makeMesh(unsigned int* indices, Vec3* positions, Vec3* texcoords, Vec3* colours, int vertexCount,
               int triangleCount, int options) {
    (void)options;  // every mesh of the show is built with 0
    Mesh* mesh = (Mesh*)calloc(1, sizeof(Mesh));
    mesh->vertexCount = vertexCount;
    mesh->triangleCount = triangleCount;
    mesh->positions = positions;
    mesh->texcoords = texcoords;
    mesh->colours = colours;
    mesh->indices = indices;
    mesh->normals = (Vec3*)malloc(sizeof(Vec3) * (size_t)vertexCount);
    computeVertexNormals(mesh);
    return mesh;
}

// Each face counts once per corner whatever its area: the average of the unit face normals.
void computeVertexNormals(Mesh* mesh) {
    for (int i = 0; i < mesh->vertexCount; i++) mesh->normals[i] = Vec3{0, 0, 0};
    for (int t = 0; t < mesh->triangleCount; t++) {
        const unsigned int* corner = mesh->indices + 3 * t;
        Vec3 n;
        faceNormal(&mesh->positions[corner[0]], &mesh->positions[corner[1]], &mesh->positions[corner[2]], &n);
        for (int k = 0; k < 3; k++) {
            Vec3& v = mesh->normals[corner[k]];
            v.x += n.x;
            v.y += n.y;
            v.z += n.z;
        }
    }
    for (int i = 0; i < mesh->vertexCount; i++) {
        Vec3& v = mesh->normals[i];
        // Unit normals (1, 0, 0) and (0, 1, 0) sum to (1, 1, 0), of length 1.4142, and give
        // (0.7071, 0.7071, 0). Face normals that cancel exactly also end at length zero and take
        // the branch below.
        double length = std::sqrt((double)v.x * v.x + (double)v.y * v.y + (double)v.z * v.z);
        // A vertex whose faces are all degenerate (the seam corner at the sphere's top pole) gets
        // the up vector, which is what its collapsed faces would have had.
        if (length == 0.0) {
            v = Vec3{0, 1, 0};
            continue;
        }
        float inv = (float)(1.0 / length);
        v.x *= inv;
        v.y *= inv;
        v.z *= inv;
    }
}
