// The next smaller level of a power-of-two RGBA image, filtered as GLU's mipmap builder filters
// it: each texel the mean of the 2 x 2 (or, with a side of 1, the 2) texels it covers.
#pragma once

// out is max(width / 2, 1) x max(height / 2, 1) texels.
void nextMipmapLevel(const unsigned char* rgba, int width, int height, unsigned char* out);
