#include "assets/song_clock.h"

float bpm = 143.0f;  // set before the music too, so lookups before the music are valid
