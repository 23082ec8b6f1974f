// The capture's clock: frame k of a run at fpsNum / fpsDen frames per second is heard at sample
// frame round(k * 44100 * fpsDen / fpsNum) of the song, computed anew for every k in whole
// numbers, so no error adds up however long the run.
#pragma once

#include "assets/song_clock.h"  // SONG_SAMPLE_RATE, sampleMs, msSongPos

struct FrameRate {
    long num, den;  // frames per second = num / den, num and den above 0
};

// round(k * 44100 / fps), halves rounded up.
long sampleFrameOf(long k, FrameRate fps);

// The song position the show reads when the caller clock stands at a sample frame: the stream's
// whole milliseconds, then patterns at the tempo, as the song clock computes them.
float songPosAtSample(long sample, float tempo);

// The frames of a run that are written: first <= k < end. Frames before first are still drawn.
struct FrameRange {
    long first, end;
};

// The frames whose song position p satisfies from <= p < to and whose sample frame lies inside
// a song of songFrames sample frames. Empty (first == end) when none does.
FrameRange framesOfRange(FrameRate fps, float tempo, float from, float to, long songFrames);
