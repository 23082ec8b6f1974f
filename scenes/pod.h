// The pod at the centre of both scenes: the grown pod, or the spectrum ball in its chrome shell,
// and the 128 x 1 spectrum strip that the ball, Scene A's sky dome and Scene B's column show.
#pragma once

extern unsigned char stripTexels[128][4];  // R, G, B, A per texel, as last uploaded

// The grown pod from 9.375 to 15.125, the spectrum ball elsewhere; glow is the ball's strip gain
// (positive), fade is added to every strip value.
void drawPod(float songPos, float scale, float glow, float fade);
// Fills stripTexels from the spectrum at songPos and uploads them into stripTexture.
void fillSpectrumStrip(float songPos, float gain, float offset, float patternWeight);

// The steps of one strip texel: the grid pattern of texel i (in [0, 1] before its weight), the
// strip value of a spectrum value, and the pale blue texel of a strip value.
float stripPattern(int i, float patternWeight);
float stripValue(float spectrum, float gain, float offset, float pattern);  // 0.05 maps to offset
void stripTexel(float value, unsigned char out[4]);
