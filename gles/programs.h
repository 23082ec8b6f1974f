// The program cache: one linked program per key, made the first time a key is drawn with or
// beforehand from the list of keys the show is known to draw with.
#pragma once
#include <GLES3/gl3.h>

#include "gles/program_key.h"

struct Program {
    GLuint name = 0;
    GLint modelViewProjection = -1, modelView = -1, normalMatrix = -1;
    GLint textureMatrix = -1, objectPlane = -1, eyePlane = -1;
    GLint envColour = -1, fog = -1, fogColour = -1, alphaRef = -1;
};

const Program& programFor(const ProgramKey& key);
void compileKnownPrograms();  // the known keys, while the show loads
extern const char* const knownProgramKeys[];  // hexadecimal keys, null-terminated
