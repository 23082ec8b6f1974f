// The pod at the centre of both scenes: the grown pod, or the spectrum ball in its chrome shell.
#pragma once

extern unsigned char stripTexels[128][4];

void drawPod(float songPos, float scale, float glow, float fade);
void fillSpectrumStrip(float songPos, float gain, float offset, float patternWeight);
