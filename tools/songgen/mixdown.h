// The mixdown: renders every part of the score, mixes them with ducking and the effect sends,
// and brings the master to the target loudness under the peak ceiling.
#pragma once
#include "song.h"

constexpr double TARGET_LOUDNESS = -14.0;  // LUFS
constexpr double PEAK_CEILING_DB = -1.5;   // dBTP before encoding; the encoder adds a little

struct MixReport {
  double loudness;      // LUFS of the final mix
  double truePeakDb;    // dBTP of the final mix
  double masterGainDb;  // gain applied before the limiter
};

// The whole song, SONG_FRAMES long. When verbose, prints the level of every part.
Stereo renderSong(bool verbose, MixReport* report);
