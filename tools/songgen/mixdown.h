// The mixdown: renders every part of the score, mixes them with ducking and the effect sends,
// and brings the master to the target loudness under the peak ceiling.
#pragma once
#include "song.h"

// LUFS of the mix; the encoder's low pass near 19 kHz takes about 0.35 LU, so the decoded song
// reads -14.
constexpr double TARGET_LOUDNESS = -13.65;
constexpr double PEAK_CEILING_DB = -2.0;   // dBTP before encoding; the encoder adds up to about 0.7 dB

struct MixReport {
  double loudness;      // LUFS of the final mix
  double truePeakDb;    // dBTP of the final mix
  double masterGainDb;  // gain applied before the limiter
  double deepestLimitDb;  // the limiter's largest gain reduction
  double limitedShare;    // fraction of the song limited by more than 3 dB
};

// The whole song, SONG_FRAMES long. When verbose, prints the level of every part.
Stereo renderSong(bool verbose, MixReport* report);
