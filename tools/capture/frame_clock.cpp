#include "frame_clock.h"

long sampleFrameOf(long k, FrameRate fps) {
    long long twice = 2LL * k * CAPTURE_SAMPLE_RATE * fps.den;
    return (long)((twice + fps.num) / (2LL * fps.num));
}

float songPosAtSample(long sample, float tempo) {
    long long ms = (long long)sample * 1000 / CAPTURE_SAMPLE_RATE;
    return (float)((double)ms / 60000.0 * tempo / 16.0);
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
