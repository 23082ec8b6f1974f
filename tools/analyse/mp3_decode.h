// Decodes an MP3 file to mono PCM with libmpg123, gapless: the encoder's delay and padding are
// cut, so sample 0 is the first sample the listener hears and the tables line up with it.
#pragma once
#include <string>

#include "tables.h"  // Pcm

// Returns false with a message in `error` when the file cannot be opened or decoded.
bool decodeMp3(const std::string& path, Pcm& pcm, std::string& error);
