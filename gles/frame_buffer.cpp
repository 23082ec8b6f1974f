// The frame buffer's calls: the clear (which takes the masks and clear values of the record),
// reading pixels back, and the context's own facts.
#include "gles/fixed_state.h"
#include "gles/gl1.h"

void gl1Clear(GLbitfield mask) {
    startLayer();
    syncPipelineState();
    const float* c = fixedLayer.state.clearColour;
    glClearColor(c[0], c[1], c[2], c[3]);
    glClearDepthf((GLfloat)fixedLayer.state.clearDepth);
    glClear(mask & (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT));
}

void gl1ReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid* pixels) {
    glReadPixels(x, y, width, height, format, type, pixels);
}

void gl1ReadBuffer(GLenum mode) { glReadBuffer(mode); }
void gl1PixelStorei(GLenum name, GLint value) { glPixelStorei(name, value); }
void gl1Finish() { glFinish(); }
void gl1Flush() { glFlush(); }
const GLubyte* gl1GetString(GLenum name) { return glGetString(name); }

GLenum gl1GetError() {
    GLenum own = fixedLayer.error;
    fixedLayer.error = GL_NO_ERROR;
    GLenum es = glGetError();
    return own != GL_NO_ERROR ? own : es;
}
