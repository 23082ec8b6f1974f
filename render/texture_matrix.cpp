// Texture-matrix helpers: they multiply onto what the last binder loaded (identity times the
// texture's scale), so a translation here is in the texture's 0..1 image units.
#include <GL/gl.h>
#include <GL/glext.h>  // GL_TEXTURE0_ARB

#include "platform/gl_entry.h"  // the multitexture entry points
#include "render/camera.h"

enum TextureMatrixOp { SCALE, TRANSLATE, ROTATE };

// Any unit outside 0..3 changes no matrix, but unit 0 and the matrix mode are still restored.
static void changeTextureMatrix(int unit, TextureMatrixOp op, float angle, float x, float y, float z) {
    GLint mode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_TEXTURE);
    if (unit >= 0 && unit <= 3) {
        glActiveTextureARB(GL_TEXTURE0_ARB + unit);
        if (op == SCALE) glScalef(x, y, z);
        if (op == TRANSLATE) glTranslatef(x, y, z);
        if (op == ROTATE) glRotatef(angle, x, y, z);
    }
    glActiveTextureARB(GL_TEXTURE0_ARB);
    glMatrixMode((GLenum)mode);
}

void scaleTextureMatrix(int unit, float x, float y, float z) { changeTextureMatrix(unit, SCALE, 0, x, y, z); }

void translateTextureMatrix(int unit, float x, float y, float z) {
    changeTextureMatrix(unit, TRANSLATE, 0, x, y, z);
}

void rotateTextureMatrix(int unit, float angle, float x, float y, float z) {
    changeTextureMatrix(unit, ROTATE, angle, x, y, z);
}
