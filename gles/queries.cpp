// The state queries the show makes: the layer's own state from its record, the frame buffer's
// and the implementation's limits from ES 3.
#include "gles/fixed_state.h"
#include "gles/gl1.h"

void gl1GetIntegerv(GLenum name, GLint* values) {
    const ServerState& s = fixedLayer.state;
    switch (name) {
        case GL_MATRIX_MODE: *values = (GLint)s.matrixMode; return;
        case GL_MAX_TEXTURE_UNITS_ARB: *values = LAYER_UNITS; return;
        case GL_ACTIVE_TEXTURE_ARB: *values = (GLint)(GL_TEXTURE0_ARB + s.activeUnit); return;
        case GL_CLIENT_ACTIVE_TEXTURE_ARB:
            *values = (GLint)(GL_TEXTURE0_ARB + fixedLayer.client.clientActiveUnit);
            return;
        case GL_TEXTURE_BINDING_2D: *values = (GLint)s.units[s.activeUnit].bound; return;
        case GL_VIEWPORT:
            for (int i = 0; i < 4; i++) values[i] = s.viewport[i];
            return;
        case GL_MODELVIEW_STACK_DEPTH: *values = (GLint)fixedLayer.modelview.matrices.size() / 16; return;
        case GL_SHADE_MODEL: *values = (GLint)s.shadeModel; return;
        case GL_DEPTH_FUNC: *values = (GLint)s.depthFunc; return;
        case GL_BLEND_SRC: *values = (GLint)s.blendSource; return;
        case GL_BLEND_DST: *values = (GLint)s.blendDestination; return;
        case GL_ALPHA_TEST_FUNC: *values = (GLint)s.alphaFunc; return;
        case GL_CULL_FACE_MODE: *values = (GLint)s.cullMode; return;
        case GL_FRONT_FACE: *values = (GLint)s.frontFace; return;
        default: glGetIntegerv(name, values);  // limits and the frame buffer's bits
    }
}

static void copyMatrix(const float* m, GLfloat* values) {
    for (int i = 0; i < 16; i++) values[i] = m[i];
}

void gl1GetFloatv(GLenum name, GLfloat* values) {
    const ServerState& s = fixedLayer.state;
    switch (name) {
        case GL_MODELVIEW_MATRIX: return copyMatrix(topOf(fixedLayer.modelview), values);
        case GL_PROJECTION_MATRIX: return copyMatrix(topOf(fixedLayer.projection), values);
        case GL_TEXTURE_MATRIX: return copyMatrix(topOf(fixedLayer.texture[s.activeUnit]), values);
        case GL_CURRENT_COLOR:
            for (int i = 0; i < 4; i++) values[i] = s.colour[i];
            return;
        case GL_ALPHA_TEST_REF: *values = s.alphaRef; return;
        case GL_FOG_COLOR:
            for (int i = 0; i < 4; i++) values[i] = s.fogColour[i];
            return;
        default: glGetFloatv(name, values);
    }
}
