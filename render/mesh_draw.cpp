// Meshes on GL: each mesh's display list, compiled once from its arrays, and the client arrays
// the show's other drawing shares with it.
#include "render/mesh_draw.h"

#include <GL/gl.h>

#include "platform/gl_entry.h"    // the multitexture entry points
#include "render/render_state.h"  // pushRenderState, setRenderState, popRenderState

Mesh* compileMesh(Mesh* mesh) {
    mesh->list = glGenLists(1);
    compileMeshList(mesh->list, mesh->positions, mesh->normals, mesh->texcoords, mesh->colours, mesh->indices,
                    mesh->triangleCount);
    return mesh;
}

Mesh* buildMesh(unsigned int* indices, Vec3* positions, Vec3* texcoords, Vec3* colours, int vertexCount,
                int triangleCount, int options) {
    return compileMesh(makeMesh(indices, positions, texcoords, colours, vertexCount, triangleCount, options));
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
