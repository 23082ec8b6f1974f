// The song's mix of a captured range as a WAV file for the encoder: 16-bit stereo PCM.
#pragma once

// 1 on success; 0 when the file cannot be written (the reason goes to stderr).
int writeWav(const char* path, const short* samples, long frames, int rate);
