// Display lists as the show makes them: each records one glDrawElements, kept in buffers of its
// own and drawn with the state current at glCallList.
#pragma once
#include <vector>

#include "gles/draw.h"  // AttributeSource

void recordDraw(const AttributeSource sources[ATTRIBUTE_SLOTS], GLuint first, GLuint last,
                const std::vector<GLuint>& triangles);
