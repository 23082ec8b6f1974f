// The four start-up meshes' generators. Angles use the show's PI, rounded to float before their
// sine and cosine are taken.
#pragma once
#include "geometry/mesh.h"

Mesh* makeUvSphere(int slices, int stacks, int options);
Mesh* makeWrapSphere(int slices, int stacks, int options);
Mesh* makeCube(float halfSize, int options);
Mesh* makeTube(int slices, int rings, int options);
