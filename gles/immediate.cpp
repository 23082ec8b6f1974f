// Immediate mode: glBegin .. glEnd gathers the vertices with the current values they were given
// with, and draws them as triangles at glEnd.
#include <vector>

#include "gles/draw.h"        // drawTriangles
#include "gles/fixed_state.h"
#include "gles/gl1.h"
#include "gles/matrix.h"      // productMatrix
#include "gles/primitives.h"  // appendTriangles

namespace {
struct Gathered {
    std::vector<float> positions, colours, normals;
    std::vector<float> texCoords[LAYER_UNITS];
    std::vector<GLuint> order, triangles;
};
Gathered gathered;
}  // namespace

void gl1Begin(GLenum mode) {
    if (fixedLayer.inBegin) return layerError(GL_INVALID_OPERATION);
    fixedLayer.inBegin = true;
    fixedLayer.primitive = mode;
    gathered.positions.clear();
    gathered.colours.clear();
    gathered.normals.clear();
    for (auto& t : gathered.texCoords) t.clear();
}

static void vertex(float x, float y, float z) {
    if (!fixedLayer.inBegin) return;
    const ServerState& s = fixedLayer.state;
    gathered.positions.insert(gathered.positions.end(), {x, y, z, 1.0f});
    gathered.colours.insert(gathered.colours.end(), s.colour, s.colour + 4);
    gathered.normals.insert(gathered.normals.end(), s.normal, s.normal + 3);
    for (int n = 0; n < LAYER_UNITS; n++)
        gathered.texCoords[n].insert(gathered.texCoords[n].end(), s.texCoord[n], s.texCoord[n] + 4);
}

void gl1Vertex2f(GLfloat x, GLfloat y) { vertex(x, y, 0); }
void gl1Vertex3f(GLfloat x, GLfloat y, GLfloat z) { vertex(x, y, z); }
void gl1Vertex2fv(const GLfloat* xy) { vertex(xy[0], xy[1], 0); }
void gl1Vertex3fv(const GLfloat* xyz) { vertex(xyz[0], xyz[1], xyz[2]); }

// Whether a vertex of the primitive lies outside the clip volume: GL's immediate mode then splits
// smooth quads as its arrays do.
static bool reachesPastClipVolume() {
    float mvp[16];
    productMatrix(mvp, topOf(fixedLayer.projection), topOf(fixedLayer.modelview));
    const std::vector<float>& p = gathered.positions;
    for (size_t v = 0; v + 3 < p.size(); v += 4) {
        float clip[4];
        for (int r = 0; r < 4; r++)
            clip[r] = mvp[r] * p[v] + mvp[4 + r] * p[v + 1] + mvp[8 + r] * p[v + 2] + mvp[12 + r] * p[v + 3];
        for (int r = 0; r < 3; r++)
            if (clip[r] > clip[3] || clip[r] < -clip[3]) return true;
    }
    return false;
}

void gl1End() {
    if (!fixedLayer.inBegin) return layerError(GL_INVALID_OPERATION);
    fixedLayer.inBegin = false;
    GLsizei count = (GLsizei)(gathered.positions.size() / 4);
    gathered.order.resize(count);
    for (GLsizei i = 0; i < count; i++) gathered.order[i] = (GLuint)i;
    gathered.triangles.clear();
    bool flat = fixedLayer.state.shadeModel == GL_FLAT;
    QuadSplit split = flat || reachesPastClipVolume() ? SPLIT_TO_LAST : SPLIT_FROM_FIRST;
    if (!appendTriangles(fixedLayer.primitive, split, flat, count, gathered.order.data(), &gathered.triangles))
        return layerError(GL_INVALID_ENUM);
    if (gathered.triangles.empty()) return;
    AttributeSource sources[ATTRIBUTE_SLOTS];
    sources[ATTR_POSITION] = {gathered.positions.data(), 4, GL_FLOAT, 0};
    sources[ATTR_COLOUR] = {gathered.colours.data(), 4, GL_FLOAT, 0};
    sources[ATTR_NORMAL] = {gathered.normals.data(), 3, GL_FLOAT, 0};
    for (int n = 0; n < LAYER_UNITS; n++) sources[ATTR_TEXCOORD0 + n] = {gathered.texCoords[n].data(), 4, GL_FLOAT, 0};
    drawTriangles(sources, 0, (GLuint)count - 1, gathered.triangles);
}

void gl1Color4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { setFour(fixedLayer.state.colour, r, g, b, a); }

void gl1Color3f(GLfloat r, GLfloat g, GLfloat b) { gl1Color4f(r, g, b, 1.0f); }
void gl1Color4fv(const GLfloat* rgba) { gl1Color4f(rgba[0], rgba[1], rgba[2], rgba[3]); }
void gl1Color3fv(const GLfloat* rgb) { gl1Color4f(rgb[0], rgb[1], rgb[2], 1.0f); }

void gl1Normal3f(GLfloat x, GLfloat y, GLfloat z) {
    float* n = fixedLayer.state.normal;
    n[0] = x;
    n[1] = y;
    n[2] = z;
}

static void setTexCoord(int unit, float s, float t) {
    float* tc = fixedLayer.state.texCoord[unit];
    tc[0] = s;
    tc[1] = t;
    tc[2] = 0;
    tc[3] = 1;
}

void gl1TexCoord2f(GLfloat s, GLfloat t) { setTexCoord(0, s, t); }
void gl1TexCoord2fv(const GLfloat* st) { setTexCoord(0, st[0], st[1]); }

void gl1MultiTexCoord2f(GLenum unit, GLfloat s, GLfloat t) {
    int n = (int)unit - (int)GL_TEXTURE0_ARB;
    if (n < 0 || n >= LAYER_UNITS) return layerError(GL_INVALID_ENUM);
    setTexCoord(n, s, t);
}
