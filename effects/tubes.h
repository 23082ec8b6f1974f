// Endless textured tubes scrolling along their axis, and the four nested diagram tubes.
#pragma once

struct Texture;

extern float tubeWarpTable[1024];  // built on first need

void tubeEffect(float pos, Texture* const* textures, int textureCount, const Texture* overlay, float unit1ScaleX,
                float unit1ScaleY, float unit1ScaleZ, int unused, float period, float uScale, float radius,
                float segmentLength, int slices, int rings, float radiusScaleX, float radiusScaleY, float lengthScale,
                int extraSegments, float twist, unsigned int renderFlags);
void nestedTubesEffect(float pos, float brightness, float eyeX, float eyeY, float eyeZ, unsigned int renderFlags);
