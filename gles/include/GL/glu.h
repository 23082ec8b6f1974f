// The ES 3 build's GLU: its functions are the fixed-function layer's, declared with GL's in
// <GL/gl.h>.
#pragma once
#include <GL/gl.h>
