// Display lists: the vertices a list's draw reaches are copied once into its own vertex array;
// glCallList draws them with the current state, the attributes it did not record taken from the
// current values as GL would.
#include "gles/display_lists.h"

#include "gles/fixed_state.h"
#include "gles/gl1.h"

GLuint gl1GenLists(GLsizei range) {
    GLuint first = fixedLayer.nextList;
    fixedLayer.nextList += (GLuint)range;
    return first;
}

void gl1NewList(GLuint list, GLenum mode) {
    if (mode != GL_COMPILE) return layerError(GL_INVALID_ENUM);
    if (fixedLayer.recording) return layerError(GL_INVALID_OPERATION);
    fixedLayer.recording = list;
}

void gl1EndList() {
    if (!fixedLayer.recording) return layerError(GL_INVALID_OPERATION);
    fixedLayer.recording = 0;
}

// Each attribute's range packed tightly, one after another in the list's buffer.
static void uploadAttributes(const AttributeSource sources[ATTRIBUTE_SLOTS], GLuint first, GLuint last,
                             RecordedDraw* draw) {
    std::vector<unsigned char> bytes;
    size_t offsets[ATTRIBUTE_SLOTS] = {};
    for (int a = 0; a < ATTRIBUTE_SLOTS; a++) {
        const AttributeSource& s = sources[a];
        if (!s.pointer) continue;
        size_t element = (size_t)s.size * typeSize(s.type);
        offsets[a] = bytes.size();
        for (GLuint v = first; v <= last; v++) {
            const unsigned char* from = (const unsigned char*)s.pointer + (size_t)v * strideOf(s);
            bytes.insert(bytes.end(), from, from + element);
        }
        while (bytes.size() % 4) bytes.push_back(0);
    }
    glBindBuffer(GL_ARRAY_BUFFER, draw->buffer);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)bytes.size(), bytes.data(), GL_STATIC_DRAW);
    for (int a = 0; a < ATTRIBUTE_SLOTS; a++) {
        const AttributeSource& s = sources[a];
        if (!s.pointer) continue;
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, s.size, s.type, s.type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE, 0,
                              (const void*)offsets[a]);
    }
}

void recordDraw(const AttributeSource sources[ATTRIBUTE_SLOTS], GLuint first, GLuint last,
                const std::vector<GLuint>& triangles) {
    startLayer();
    RecordedDraw& draw = fixedLayer.lists[fixedLayer.recording];
    if (!draw.vertexArray) {
        glGenVertexArrays(1, &draw.vertexArray);
        glGenBuffers(1, &draw.buffer);
        glGenBuffers(1, &draw.indexBuffer);
    }
    for (int a = 0; a < ATTRIBUTE_SLOTS; a++) draw.present[a] = sources[a].pointer != nullptr;
    glBindVertexArray(draw.vertexArray);
    uploadAttributes(sources, first, last, &draw);
    std::vector<GLuint> rebased(triangles);
    for (GLuint& i : rebased) i -= first;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, draw.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(rebased.size() * sizeof(GLuint)), rebased.data(),
                 GL_STATIC_DRAW);
    draw.indexCount = (GLsizei)rebased.size();
    glBindVertexArray(fixedLayer.streamArray);
}

void gl1CallList(GLuint list) {
    auto found = fixedLayer.lists.find(list);
    if (found == fixedLayer.lists.end()) return;
    const RecordedDraw& draw = found->second;
    prepareDraw(draw.vertexArray, draw.present);
    glDrawElements(GL_TRIANGLES, draw.indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(fixedLayer.streamArray);
}
