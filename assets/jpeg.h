// The JPEG front end: a baseline JPEG of the archive or the disk, decoded into packed RGB rows.
#pragma once

// Packed RGB rows from the top (greyscale converted); free() it. A file libjpeg cannot decode,
// one that ends early, or a CMYK image is fatal, naming the file.
unsigned char* readJpeg(const char* fileName, int* width, int* height);
