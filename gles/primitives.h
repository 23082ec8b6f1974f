// GL 1.x's primitives as triangles, split as the system's GL splits them: its immediate mode
// splits a smooth quad inside the clip volume from the first vertex to the third; its arrays, a
// clipped primitive and every flat quad from the second to the fourth, so that both halves end on
// the fourth, the vertex GL takes a quad's flat colour from (ES 3 takes a triangle's last).
#pragma once
#include <GLES3/gl3.h>

#include <vector>

enum QuadSplit { SPLIT_FROM_FIRST, SPLIT_TO_LAST };

// Appends the triangles of `count` vertices of `mode`, vertex i being vertexIndex[i]; a flat
// polygon's triangles end on its first vertex. False for a mode the layer does not draw.
bool appendTriangles(GLenum mode, QuadSplit split, bool flat, GLsizei count, const GLuint* vertexIndex,
                     std::vector<GLuint>* out);
