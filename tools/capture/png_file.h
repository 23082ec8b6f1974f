// Frames out of the capture tool: one RGBA frame (rows top-down) as an 8-bit RGB PNG.
#pragma once

// 1 on success; 0 when the file cannot be written (errno or libpng tells why on stderr).
int writePng(const char* path, int width, int height, const unsigned char* rgba);
