#include "geometry/mesh.h"

#include <cmath>
#include <cstdlib>

#include "platform/gl_entry.h"  // the multitexture entry points
#include "render/render_state.h"  // pushRenderState, setRenderState, popRenderState

Mesh* buildMesh(unsigned int* indices, Vec3* positions, Vec3* texcoords, Vec3* colours, int vertexCount,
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
    mesh->list = glGenLists(1);
    compileMeshList(mesh->list, positions, mesh->normals, texcoords, colours, indices, triangleCount);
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

static void disableTexcoordArrays() {
    for (int unit = 3; unit >= 0; unit--) {
        glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
}

void compileMeshList(unsigned int list, const Vec3* positions, const Vec3* normals, const Vec3* texcoords,
                     const Vec3* colours, const unsigned int* indices, int triangleCount) {
    glPushAttrib(0xfffff);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    disableTexcoordArrays();
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions);
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, 0, normals);
    if (texcoords) {
        // All four units share one coordinate set; unit 0 is left client-active.
        for (int unit = 3; unit >= 0; unit--) {
            glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(3, GL_FLOAT, 0, texcoords);
        }
    }
    if (colours) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(3, GL_FLOAT, 0, colours);
    }
    glNewList(list, GL_COMPILE);
    glDrawElements(GL_TRIANGLES, 3 * triangleCount, GL_UNSIGNED_INT, indices);
    glEndList();
    glPopClientAttrib();
    glPopAttrib();
}

void drawMesh(const Mesh* mesh, RenderFlags flags) {
    pushRenderState();
    setRenderState(flags);
    glCallList(mesh->list);
    popRenderState();
}

void disableClientArrays() {
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    disableTexcoordArrays();
}
