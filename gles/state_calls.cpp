// The state setters that only write the layer's record: the ES pipeline takes them at the next
// draw or clear (syncPipelineState), the shaders through their key and uniforms.
#include "gles/fixed_state.h"
#include "gles/gl1.h"

void gl1BlendFunc(GLenum source, GLenum destination) {
    fixedLayer.state.blendSource = source;
    fixedLayer.state.blendDestination = destination;
}

void gl1AlphaFunc(GLenum func, GLclampf ref) {
    fixedLayer.state.alphaFunc = func;
    fixedLayer.state.alphaRef = ref < 0 ? 0 : ref > 1 ? 1 : ref;  // GL clamps the reference
}

void gl1DepthFunc(GLenum func) { fixedLayer.state.depthFunc = func; }
void gl1DepthMask(GLboolean flag) { fixedLayer.state.depthMask = flag != GL_FALSE; }

void gl1ColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a) {
    setFour(fixedLayer.state.colourMask, r != GL_FALSE, g != GL_FALSE, b != GL_FALSE, a != GL_FALSE);
}

void gl1CullFace(GLenum mode) { fixedLayer.state.cullMode = mode; }
void gl1FrontFace(GLenum mode) { fixedLayer.state.frontFace = mode; }
void gl1ShadeModel(GLenum mode) { fixedLayer.state.shadeModel = mode; }

void gl1StencilFunc(GLenum func, GLint ref, GLuint mask) {
    fixedLayer.state.stencilFunc = func;
    fixedLayer.state.stencilRef = ref;
    fixedLayer.state.stencilMask = mask;
}

void gl1StencilOp(GLenum fail, GLenum zfail, GLenum zpass) {
    fixedLayer.state.stencilFail = fail;
    fixedLayer.state.stencilDepthFail = zfail;
    fixedLayer.state.stencilPass = zpass;
}

void gl1Viewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    setFour(fixedLayer.state.viewport, x, y, width, height);
}

void gl1ClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) {
    setFour(fixedLayer.state.clearColour, r, g, b, a);
}

void gl1ClearDepth(GLclampd depth) { fixedLayer.state.clearDepth = depth; }

// The hints ask for nothing the shaders do not already do (perspective-correct coordinates, fog
// computed per fragment).
void gl1Hint(GLenum, GLenum) {}

// Lighting is never switched on, so materials are never used; they are accepted.
void gl1Materialf(GLenum, GLenum, GLfloat) {}
void gl1Materialfv(GLenum, GLenum, const GLfloat*) {}

void gl1Fogf(GLenum name, GLfloat value) {
    ServerState& s = fixedLayer.state;
    if (name == GL_FOG_MODE) s.fogMode = (GLenum)value;
    else if (name == GL_FOG_DENSITY) s.fogDensity = value;
    else if (name == GL_FOG_START) s.fogStart = value;
    else if (name == GL_FOG_END) s.fogEnd = value;
    else layerError(GL_INVALID_ENUM);
}

void gl1Fogi(GLenum name, GLint value) {
    if (name == GL_FOG_MODE) fixedLayer.state.fogMode = (GLenum)value;
    else gl1Fogf(name, (GLfloat)value);
}

void gl1Fogfv(GLenum name, const GLfloat* values) {
    if (name != GL_FOG_COLOR) return gl1Fogf(name, values[0]);
    for (int i = 0; i < 4; i++) fixedLayer.state.fogColour[i] = values[i] < 0 ? 0 : values[i] > 1 ? 1 : values[i];
}
