// The one drawing path of the layer. Client arrays are copied into a stream buffer for each draw
// (WebGL 2 has no client-side arrays), only the range of vertices the indices reach.
#include "gles/draw.h"

#include <cmath>    // lround
#include <cstring>  // memcpy

#include "gles/fixed_state.h"
#include "gles/matrix.h"    // productMatrix, normalMatrix
#include "gles/programs.h"  // programFor

GLsizei typeSize(GLenum type) {
    if (type == GL_UNSIGNED_BYTE || type == GL_BYTE) return 1;
    if (type == GL_UNSIGNED_SHORT || type == GL_SHORT) return 2;
    return 4;
}

GLsizei strideOf(const AttributeSource& source) {
    return source.stride ? source.stride : source.size * typeSize(source.type);
}

static void setMatrices(const Program& p) {
    const float* modelview = topOf(fixedLayer.modelview);
    float mvp[16];
    productMatrix(mvp, topOf(fixedLayer.projection), modelview);
    glUniformMatrix4fv(p.modelViewProjection, 1, GL_FALSE, mvp);
    glUniformMatrix4fv(p.modelView, 1, GL_FALSE, modelview);
    if (p.normalMatrix >= 0) {
        float normal[9];
        normalMatrix(normal, modelview);
        glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, normal);
    }
    float textures[4 * 16];
    for (int n = 0; n < LAYER_UNITS; n++) memcpy(textures + 16 * n, topOf(fixedLayer.texture[n]), 64);
    if (p.textureMatrix >= 0) glUniformMatrix4fv(p.textureMatrix, 4, GL_FALSE, textures);
}

static void setUnitUniforms(const Program& p, const ServerState& s) {
    float objectPlanes[16 * 4], eyePlanes[16 * 4], envColours[4 * 4];
    for (int n = 0; n < LAYER_UNITS; n++) {
        const TextureUnitState& u = s.units[n];
        for (int c = 0; c < 4; c++) {
            memcpy(objectPlanes + (n * 4 + c) * 4, u.gen[c].objectPlane, 16);
            memcpy(eyePlanes + (n * 4 + c) * 4, u.gen[c].eyePlane, 16);
        }
        memcpy(envColours + n * 4, u.envColour, 16);
    }
    if (p.objectPlane >= 0) glUniform4fv(p.objectPlane, 16, objectPlanes);
    if (p.eyePlane >= 0) glUniform4fv(p.eyePlane, 16, eyePlanes);
    if (p.envColour >= 0) glUniform4fv(p.envColour, 4, envColours);
}

static void setFragmentUniforms(const Program& p, const ServerState& s) {
    if (p.fog >= 0) {
        float range = s.fogEnd - s.fogStart;
        glUniform4f(p.fog, s.fogStart, s.fogEnd, range != 0 ? 1.0f / range : 0.0f, s.fogDensity);
        glUniform3f(p.fogColour, s.fogColour[0], s.fogColour[1], s.fogColour[2]);
    }
    // GL compares with the reference in the frame buffer's 8-bit alpha: 0.0625 is 16 / 255.
    if (p.alphaRef >= 0) glUniform1f(p.alphaRef, (float)std::lround(s.alphaRef * 255.0f) / 255.0f);
}

static void setCurrentValues(const bool present[ATTRIBUTE_SLOTS], const ServerState& s) {
    if (!present[ATTR_COLOUR]) glVertexAttrib4fv(ATTR_COLOUR, s.colour);
    if (!present[ATTR_NORMAL]) glVertexAttrib3fv(ATTR_NORMAL, s.normal);
    for (int n = 0; n < LAYER_UNITS; n++)
        if (!present[ATTR_TEXCOORD0 + n]) glVertexAttrib4fv(ATTR_TEXCOORD0 + n, s.texCoord[n]);
}

void prepareDraw(GLuint array, const bool present[ATTRIBUTE_SLOTS]) {
    startLayer();
    syncPipelineState();
    const ServerState& s = fixedLayer.state;
    const Program& p = programFor(keyOfState());
    glUseProgram(p.name);
    setMatrices(p);
    setUnitUniforms(p, s);
    setFragmentUniforms(p, s);
    glBindVertexArray(array);
    setCurrentValues(present, s);
}

// The bytes of vertices first..last of one source, laid out as in the client's array.
static size_t rangeBytes(const AttributeSource& source, GLuint first, GLuint last) {
    return (size_t)(last - first) * strideOf(source) + (size_t)source.size * typeSize(source.type);
}

void drawTriangles(const AttributeSource sources[ATTRIBUTE_SLOTS], GLuint first, GLuint last,
                   const std::vector<GLuint>& indices) {
    if (indices.empty()) return;
    bool present[ATTRIBUTE_SLOTS];
    size_t total = 0, offsets[ATTRIBUTE_SLOTS];
    for (int a = 0; a < ATTRIBUTE_SLOTS; a++) {
        present[a] = sources[a].pointer != nullptr;
        offsets[a] = total;
        if (present[a]) total += (rangeBytes(sources[a], first, last) + 3) & ~(size_t)3;
    }
    prepareDraw(fixedLayer.streamArray, present);
    glBindBuffer(GL_ARRAY_BUFFER, fixedLayer.streamBuffer);
    glBufferData(GL_ARRAY_BUFFER, (GLsizeiptr)total, nullptr, GL_STREAM_DRAW);
    for (int a = 0; a < ATTRIBUTE_SLOTS; a++) {
        if (!present[a]) {
            glDisableVertexAttribArray(a);
            continue;
        }
        const AttributeSource& src = sources[a];
        const char* from = (const char*)src.pointer + (size_t)first * strideOf(src);
        glBufferSubData(GL_ARRAY_BUFFER, (GLintptr)offsets[a], (GLsizeiptr)rangeBytes(src, first, last), from);
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, src.size, src.type, src.type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE,
                              strideOf(src), (const void*)offsets[a]);
    }
    static std::vector<GLuint> rebased;  // kept between draws: no allocation once it is large enough
    rebased.resize(indices.size());
    for (size_t k = 0; k < indices.size(); k++) rebased[k] = indices[k] - first;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fixedLayer.streamIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr)(rebased.size() * sizeof(GLuint)), rebased.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, (GLsizei)rebased.size(), GL_UNSIGNED_INT, nullptr);
}
