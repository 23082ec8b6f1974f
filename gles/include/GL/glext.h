// The ES 3 build's GL extension header: the ARB names the show uses are in its <GL/gl.h>.
#pragma once
#include <GL/gl.h>
