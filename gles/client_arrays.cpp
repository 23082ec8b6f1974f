// Client arrays and glDrawElements: the indices read in any of GL's three types, the primitive
// turned into triangles, then drawn at once or, while a list records, kept in the list.
#include <vector>

#include "gles/display_lists.h"  // recordDraw
#include "gles/draw.h"           // drawTriangles, AttributeSource
#include "gles/fixed_state.h"
#include "gles/gl1.h"
#include "gles/primitives.h"     // appendTriangles

static ClientArray* arrayOf(GLenum array) {
    ClientState& c = fixedLayer.client;
    switch (array) {
        case GL_VERTEX_ARRAY: return &c.vertex;
        case GL_NORMAL_ARRAY: return &c.normal;
        case GL_COLOR_ARRAY: return &c.colour;
        case GL_TEXTURE_COORD_ARRAY: return &c.texCoord[c.clientActiveUnit];
        default: layerError(GL_INVALID_ENUM); return nullptr;
    }
}

void gl1EnableClientState(GLenum array) {
    if (ClientArray* a = arrayOf(array)) a->enabled = true;
}

void gl1DisableClientState(GLenum array) {
    if (ClientArray* a = arrayOf(array)) a->enabled = false;
}

static void setPointer(ClientArray* a, GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    a->size = size;
    a->type = type;
    a->stride = stride;
    a->pointer = pointer;
}

void gl1VertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    setPointer(&fixedLayer.client.vertex, size, type, stride, pointer);
}

void gl1NormalPointer(GLenum type, GLsizei stride, const GLvoid* pointer) {
    setPointer(&fixedLayer.client.normal, 3, type, stride, pointer);
}

void gl1ColorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    setPointer(&fixedLayer.client.colour, size, type, stride, pointer);
}

void gl1TexCoordPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) {
    ClientState& c = fixedLayer.client;
    setPointer(&c.texCoord[c.clientActiveUnit], size, type, stride, pointer);
}

static AttributeSource sourceOf(const ClientArray& a) {
    AttributeSource s;
    if (!a.enabled || !a.pointer) return s;
    s.pointer = a.pointer;
    s.size = a.size;
    s.type = a.type;
    s.stride = a.stride;
    return s;
}

static void readIndices(GLsizei count, GLenum type, const GLvoid* indices, std::vector<GLuint>* out) {
    out->resize(count);
    for (GLsizei i = 0; i < count; i++) {
        if (type == GL_UNSIGNED_INT) (*out)[i] = ((const GLuint*)indices)[i];
        else if (type == GL_UNSIGNED_SHORT) (*out)[i] = ((const GLushort*)indices)[i];
        else (*out)[i] = ((const GLubyte*)indices)[i];
    }
}

void gl1DrawElements(GLenum mode, GLsizei count, GLenum type, const GLvoid* indices) {
    if (type != GL_UNSIGNED_INT && type != GL_UNSIGNED_SHORT && type != GL_UNSIGNED_BYTE)
        return layerError(GL_INVALID_ENUM);
    const ClientState& c = fixedLayer.client;
    if (count <= 0 || !c.vertex.enabled) return;
    static std::vector<GLuint> order, triangles;
    readIndices(count, type, indices, &order);
    triangles.clear();
    bool flat = fixedLayer.state.shadeModel == GL_FLAT;
    if (!appendTriangles(mode, SPLIT_TO_LAST, flat, count, order.data(), &triangles))
        return layerError(GL_INVALID_ENUM);
    if (triangles.empty()) return;
    GLuint first = triangles[0], last = triangles[0];
    for (GLuint i : triangles) {
        first = i < first ? i : first;
        last = i > last ? i : last;
    }
    AttributeSource sources[ATTRIBUTE_SLOTS];
    sources[ATTR_POSITION] = sourceOf(c.vertex);
    sources[ATTR_COLOUR] = sourceOf(c.colour);
    sources[ATTR_NORMAL] = sourceOf(c.normal);
    for (int n = 0; n < LAYER_UNITS; n++) sources[ATTR_TEXCOORD0 + n] = sourceOf(c.texCoord[n]);
    if (fixedLayer.recording) return recordDraw(sources, first, last, triangles);
    drawTriangles(sources, first, last, triangles);
}
