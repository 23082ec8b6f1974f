// The song's fixed timing and the buffers every instrument renders into.
#pragma once
#include <cmath>    // lround
#include <vector>

#include "assets/show_timing.h"  // showTempo

constexpr int SONG_RATE = 44100;
constexpr double SONG_BPM = showTempo;
// 5289 analysis frames of 40 ms: 211.56 s.
constexpr long SONG_FRAMES = 9329796;
constexpr double SAMPLES_PER_BEAT = SONG_RATE * 60.0 / SONG_BPM;
constexpr double SECONDS_PER_BEAT = 60.0 / SONG_BPM;
// Song positions are in patterns of 16 beats.
constexpr double BEATS_PER_PATTERN = 16.0;

typedef std::vector<float> Mono;

struct Stereo {
  Mono left, right;
};

Mono makeMono();      // silent, SONG_FRAMES long
Stereo makeStereo();  // silent, SONG_FRAMES long

// The frame at which a beat starts; events start on whole frames.
inline long beatFrame(double beat) { return std::lround(beat * SAMPLES_PER_BEAT); }
inline long posFrame(double pos) { return beatFrame(pos * BEATS_PER_PATTERN); }
inline double posBeat(double pos) { return pos * BEATS_PER_PATTERN; }
