// Included ahead of every source of the Windows build. Windows' GL header stops at GL 1.1, while
// the show's files are written against one that brings the extension enums (glext.h) along.
#pragma once
#include <GL/gl.h>
#include <GL/glext.h>
