// The matrix stacks: modelview, projection and one texture stack per unit, in float as GL keeps
// them; GLU's camera functions multiply onto the current matrix as GLU does.
#include "gles/fixed_state.h"
#include "gles/gl1.h"
#include "gles/matrix.h"  // the products, rotations and GLU's matrices

static MatrixStack& currentStack() {
    ServerState& s = fixedLayer.state;
    if (s.matrixMode == GL_PROJECTION) return fixedLayer.projection;
    if (s.matrixMode == GL_TEXTURE) return fixedLayer.texture[s.activeUnit];
    return fixedLayer.modelview;
}

const float* topOf(const MatrixStack& stack) { return stack.matrices.data() + stack.matrices.size() - 16; }

float* currentMatrix() {
    MatrixStack& stack = currentStack();
    return stack.matrices.data() + stack.matrices.size() - 16;
}

void gl1MatrixMode(GLenum mode) {
    if (mode != GL_MODELVIEW && mode != GL_PROJECTION && mode != GL_TEXTURE) return layerError(GL_INVALID_ENUM);
    fixedLayer.state.matrixMode = mode;
}

void gl1LoadIdentity() { identityMatrix(currentMatrix()); }

void gl1LoadMatrixf(const GLfloat* m) {
    float* top = currentMatrix();
    for (int i = 0; i < 16; i++) top[i] = m[i];
}

void gl1MultMatrixf(const GLfloat* m) { multiplyMatrix(currentMatrix(), m); }

void gl1PushMatrix() {
    MatrixStack& stack = currentStack();
    if ((int)stack.matrices.size() / 16 >= stack.limit) return layerError(GL_STACK_OVERFLOW);
    std::vector<float>& m = stack.matrices;
    m.insert(m.end(), m.end() - 16, m.end());
}

void gl1PopMatrix() {
    MatrixStack& stack = currentStack();
    if (stack.matrices.size() <= 16) return layerError(GL_STACK_UNDERFLOW);
    stack.matrices.resize(stack.matrices.size() - 16);
}

void gl1Rotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) { rotateMatrix(currentMatrix(), angle, x, y, z); }
void gl1Scalef(GLfloat x, GLfloat y, GLfloat z) { scaleMatrix(currentMatrix(), x, y, z); }
void gl1Translatef(GLfloat x, GLfloat y, GLfloat z) { translateMatrix(currentMatrix(), x, y, z); }

void gl1Ortho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar) {
    orthoMatrix(currentMatrix(), left, right, bottom, top, zNear, zFar);
}

void gl1uPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar) {
    perspectiveMatrix(currentMatrix(), fovy, aspect, zNear, zFar);
}

void gl1uLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centreX, GLdouble centreY,
                GLdouble centreZ, GLdouble upX, GLdouble upY, GLdouble upZ) {
    lookAtMatrix(currentMatrix(), eyeX, eyeY, eyeZ, centreX, centreY, centreZ, upX, upY, upZ);
}

void gl1uOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top) {
    ortho2DMatrix(currentMatrix(), left, right, bottom, top);
}
