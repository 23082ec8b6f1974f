#include "frame_clock.h"

long sampleFrameOf(long k, FrameRate fps) {
    long long twice = 2LL * k * SONG_SAMPLE_RATE * fps.den;
    return (long)((twice + fps.num) / (2LL * fps.num));
}

float songPosAtSample(long sample, float tempo) {
    return msSongPos((double)sampleMs(sample), tempo);
}

// Song positions never fall as k grows, so the range is one run of frames.
FrameRange framesOfRange(FrameRate fps, float tempo, float from, float to, long songFrames) {
    FrameRange range = {0, 0};
    long k = 0;
    while (sampleFrameOf(k, fps) < songFrames && songPosAtSample(sampleFrameOf(k, fps), tempo) < from) k++;
    range.first = k;
    while (sampleFrameOf(k, fps) < songFrames && songPosAtSample(sampleFrameOf(k, fps), tempo) < to) k++;
    range.end = k;
    return range;
}
