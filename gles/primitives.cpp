// Quads and polygons split into triangles; the orders of vertices inside the triangles are those
// that draw the same pixels as the system's GL.
#include "gles/primitives.h"

#include "gles/gl1_enums.h"

static void triangle(std::vector<GLuint>* out, GLuint a, GLuint b, GLuint c) {
    out->push_back(a);
    out->push_back(b);
    out->push_back(c);
}

bool appendTriangles(GLenum mode, QuadSplit split, bool flat, GLsizei count, const GLuint* v,
                     std::vector<GLuint>* out) {
    switch (mode) {
        case GL_TRIANGLES:
            for (GLsizei i = 0; i + 2 < count; i += 3) triangle(out, v[i], v[i + 1], v[i + 2]);
            return true;
        case GL_QUADS:
            for (GLsizei i = 0; i + 3 < count; i += 4) {
                if (split == SPLIT_TO_LAST) {
                    triangle(out, v[i], v[i + 1], v[i + 3]);
                    triangle(out, v[i + 1], v[i + 2], v[i + 3]);
                } else {
                    triangle(out, v[i], v[i + 1], v[i + 2]);
                    triangle(out, v[i], v[i + 2], v[i + 3]);
                }
            }
            return true;
        case GL_POLYGON:
            if (!flat) return appendTriangles(GL_TRIANGLE_FAN, split, false, count, v, out);
            for (GLsizei i = 1; i + 1 < count; i++) triangle(out, v[i], v[i + 1], v[0]);
            return true;
        case GL_TRIANGLE_FAN:
            for (GLsizei i = 1; i + 1 < count; i++) triangle(out, v[0], v[i], v[i + 1]);
            return true;
        case GL_TRIANGLE_STRIP:
            for (GLsizei i = 0; i + 2 < count; i++) {
                if (i % 2 == 0) triangle(out, v[i], v[i + 1], v[i + 2]);
                else triangle(out, v[i + 1], v[i], v[i + 2]);
            }
            return true;
        default: return false;
    }
}
