// A picture of the song for a person to judge at a glance: a spectrogram over the whole song
// and below it the level (full band and above 2 kHz), with patterns and flash positions marked.
#pragma once
#include <string>

#include "song.h"

// False when the PNG cannot be written.
bool writePlot(const std::string& path, const Stereo& song);
