// The JPEG front end: a baseline JPEG of the archive or the disk, decoded into packed RGB rows.
#pragma once

// The largest picture decoded, a side: twice the show's largest image (1024 x 1024), the render
// targets of modes up to 2048 pixels wide, and the largest texture side OpenGL ES 3.0 and WebGL 2
// promise (desktop GL 1.x promises only 64, but every driver the show runs on offers more). Only
// a damaged header claims more; refusing it before decoding keeps a few hundred bytes from
// asking for gigabytes.
const int JPEG_MAX_SIDE = 2048;

// The scans a picture may have: a baseline one has 1, a progressive one from the common encoders
// about 10. A multi-scan decode goes over the whole picture once per scan, so this bounds the work.
const int JPEG_MAX_SCANS = 64;

// What libjpeg may hold at once for one picture: the whole-picture coefficient buffer of a
// multi-scan picture at the largest size (3 components x 256 x 256 blocks x 128 bytes, 24 MiB) and
// 8 MiB for its tables and row buffers; a baseline picture needs under 1 MiB. A second guard
// behind the side: whatever a header says, the decoder stops at this.
const long JPEG_MAX_MEMORY = 32L << 20;

// Packed RGB rows from the top (greyscale converted); free() it. A file libjpeg cannot decode,
// one that ends early, a CMYK image, or one over the bounds above is fatal, naming the file.
unsigned char* readJpeg(const char* fileName, int* width, int* height);
