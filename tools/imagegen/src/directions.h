// Texel-to-direction mappings for the show's two ways of wrapping an image around a sphere, and
// a procedural star field evaluated in direction space (so stars keep their shape at the poles).
#pragma once
#include <cstdint>

#include "picture.h"

struct Dir {
    float x, y, z;
};

// The UV sphere's mapping: u around from +Z towards +X, v from the north pole (+Y, v = 0, the top
// row) to the south pole.
Dir uvSphereDirection(float u, float v);

// Sphere-map (GL_SPHERE_MAP) lookup: the eye-space reflection direction for texture coordinate
// (s, t); t = 0 is the first (top) row of the image and looks down (y = -1). Outside the disc the
// direction of the disc's rim at the same angle is returned.
Dir sphereMapDirection(float s, float t);

// Fills a picture with a function of the direction, for a UV-sphere image or a sphere map.
Picture renderUvSphere(int width, int height, Colour (*fn)(Dir));
Picture renderSphereMap(int size, Colour (*fn)(Dir));

struct StarLayer {
    int count;         // stars over the whole sphere, spread evenly
    float radius;      // core radius in radians
    float brightness;  // of the brightest stars; most are far fainter
    uint32_t seed;
};

// Adds the stars of a layer to a UV-sphere image, each a small round spot on the sphere (so
// wider in u near the poles), tinted slightly warm or cool.
void addStars(Picture& p, const StarLayer& layer);
