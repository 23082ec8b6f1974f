// Meshes through their display lists (positions, normals, coordinates for every unit, colours)
// and the indexed quads the particles and the city draw from client arrays.
#include <GL/gl.h>
#include <GL/glext.h>  // GL_TEXTURE0_ARB

#include <cmath>    // cosf, sinf
#include <cstdlib>  // malloc

#include "feature_draw.h"
#include "feature_scene.h"
#include "feature_textures.h"
#include "platform/gl_entry.h"     // the multitexture entry points
#include "render/camera.h"         // setOrtho2D
#include "render/mesh_draw.h"      // compileMesh, drawMesh, disableClientArrays
#include "render/render_state.h"   // the RF_ bits
#include "render/texture_units.h"  // bindTexture, bindTexturePair

// Seen from above its rim: the outside and, through the open end, the inside.
void drawListTube() {
    lookFrom(0.5f, 3.1f, -2.6f, 60);
    bindTexture(checkerTexture(), 0);
    drawMesh(tubeMesh(), RF_NOCULL);
}

// A fan of triangles around a centre vertex, each vertex its own colour, no texture.
static Mesh* colouredFan() {
    const int rim = 9;
    Vec3* positions = (Vec3*)malloc(sizeof(Vec3) * (rim + 1));
    Vec3* colours = (Vec3*)malloc(sizeof(Vec3) * (rim + 1));
    unsigned int* indices = (unsigned int*)malloc(sizeof(unsigned int) * 3 * rim);
    positions[0] = Vec3{0.03f, -0.02f, 0};
    colours[0] = Vec3{0.95f, 0.95f, 0.9f};
    for (int i = 0; i < rim; i++) {
        float angle = 6.2831853f * i / rim;
        positions[i + 1] = Vec3{0.97f * cosf(angle), 0.93f * sinf(angle), 0.3f * sinf(3 * angle)};
        colours[i + 1] = Vec3{0.5f + 0.45f * cosf(angle), 0.5f + 0.45f * sinf(angle), (float)(i % 3) * 0.4f + 0.1f};
        indices[3 * i] = 0;
        indices[3 * i + 1] = 1 + i;
        indices[3 * i + 2] = 1 + (i + 1) % rim;
    }
    return compileMesh(makeMesh(indices, positions, nullptr, colours, rim + 1, rim, 0));
}

void drawListColoured() {
    static Mesh* fan = colouredFan();
    setOrtho2D();
    glDisable(GL_TEXTURE_2D);
    drawMesh(fan, RF_NOCULL);
}

// The list's one coordinate set reaches unit 1 too.
void drawListPair() {
    lookFrom(-0.5f, 0.7f, -2.1f, 60);
    bindTexturePair(checkerTexture(), 0, ringTexture(), 0, RF_MULTIPLY);
    drawMesh(sphereMesh(), 0);
}

// Six quads from arrays as the particles draw them: corners, RGBA colours and coordinates of
// their own on unit 1, one indexed call.
void drawArrayQuads() {
    float corners[24][3], colours[24][4], uv0[24][2], uv1[24][2];
    unsigned int indices[24];
    static const float quadUv[4][2] = {{0.04f, 0.03f}, {0.96f, 0.03f}, {0.96f, 0.95f}, {0.04f, 0.95f}};
    for (int q = 0; q < 6; q++) {
        float x = -0.93f + 0.62f * (q % 3), y = -0.89f + 0.93f * (q / 3);
        for (int c = 0; c < 4; c++) {
            int v = q * 4 + c;
            corners[v][0] = x + (c == 1 || c == 2 ? 0.59f : 0);
            corners[v][1] = y + (c >= 2 ? 0.87f : 0);
            corners[v][2] = 0;
            colours[v][0] = 0.3f + 0.1f * q;
            colours[v][1] = 0.9f - 0.12f * c;
            colours[v][2] = 0.2f + 0.2f * c;
            colours[v][3] = 0.25f + 0.15f * (c + q % 2);
            uv0[v][0] = quadUv[c][0];
            uv0[v][1] = quadUv[c][1];
            uv1[v][0] = quadUv[(c + q) % 4][0];
            uv1[v][1] = quadUv[(c + q) % 4][1];
            indices[v] = (unsigned int)v;
        }
    }
    beginOverlay();
    bindTexturePair(checkerTexture(), 0, gradientTexture(), 0, RF_ADDSIGNED);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    disableClientArrays();
    glClientActiveTextureARB(GL_TEXTURE0_ARB + 1);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, uv1);
    glClientActiveTextureARB(GL_TEXTURE0_ARB);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, 0, uv0);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, corners);
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, 0, colours);
    glDrawElements(GL_QUADS, 24, GL_UNSIGNED_INT, indices);
    glPopClientAttrib();
}
