#include "assets/song_clock.h"

#include "assets/show_timing.h"  // showTempo

float bpm = showTempo;  // set before the music too, so lookups before the music are valid
