// Endless textured tubes scrolling along their axis, and the four nested diagram tubes.
#pragma once

struct Texture;

extern float tubeWarpTable[1024];  // built on first need

// One tube effect: where it has scrolled to, its images, its shape and the draw's flags.
struct TubeDraw {
    float pos;                 // scroll position; one segment per period
    Texture* const* textures;  // textureCount images, one per segment in turn; null for none
    int textureCount;
    const Texture* overlay;    // texture unit 1's image
    float unit1ScaleX, unit1ScaleY, unit1ScaleZ;  // unit 1's texture-matrix scale
    float period;
    float uScale;              // unit 0's texture-matrix scale across the wall
    float radius;
    float segmentLength;
    int slices, rings;
    float radiusScaleX, radiusScaleY, lengthScale;
    int extraSegments;         // segments drawn on each side of the current one
    float twist;
    unsigned int renderFlags;
};

// The shape every tube of the show starts from: period 0.5, scales 1, 16 slices by 32 rings, no
// twist, one segment either side, no images; pos, radius, length and flags still to set.
TubeDraw plainTube();
void tubeEffect(const TubeDraw& tube);
void nestedTubesEffect(float pos, float brightness, float eyeX, float eyeY, float eyeZ, unsigned int renderFlags);
