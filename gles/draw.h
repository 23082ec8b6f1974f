// Drawing triangles with the state of the record: the pipeline synced, the program of the state's
// key chosen and its uniforms set, the attributes a draw does not give taken from the current
// values (colour, normal, texture coordinates).
#pragma once
#include <GLES3/gl3.h>

#include <vector>

#include "gles/shader_source.h"  // AttributeSlot

// Where one attribute's values are: a client array, or null for the current value.
struct AttributeSource {
    const void* pointer = nullptr;
    GLint size = 4;
    GLenum type = GL_FLOAT;
    GLsizei stride = 0;  // 0: tightly packed
};

// Vertices first..last of the sources, drawn as triangles of indices (which lie in that range).
void drawTriangles(const AttributeSource sources[ATTRIBUTE_SLOTS], GLuint first, GLuint last,
                   const std::vector<GLuint>& indices);
// The program, uniforms and current values for a draw of vertex array `array` whose attributes
// present[] are arrays; the caller binds its buffers and draws.
void prepareDraw(GLuint array, const bool present[ATTRIBUTE_SLOTS]);
GLsizei strideOf(const AttributeSource& source);
GLsizei typeSize(GLenum type);
