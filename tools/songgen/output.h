// Writing the song out: MPEG audio through LAME with a gapless tag, and a plain WAV.
#pragma once
#include <string>
#include <vector>

#include "song.h"

// The whole song as an MP3 file image (CBR 192 kbit/s, joint stereo); its first frame is the
// LAME tag that tells a gapless decoder the encoder delay and padding to remove.
std::vector<unsigned char> encodeMp3(const Stereo& song);

// 16-bit PCM WAV, rounded, clamped.
std::vector<unsigned char> encodeWav(const Stereo& song);

// False when the file cannot be written completely.
bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes);
