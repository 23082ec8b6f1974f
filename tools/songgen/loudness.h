// Loudness and peak measurement: integrated loudness after ITU-R BS.1770 (K-weighting, 400 ms
// blocks with 75 % overlap, absolute and relative gates) and the 4x oversampled true peak.
#pragma once
#include <vector>

// Integrated loudness in LUFS of a stereo signal at 44.1 kHz; -70 or below means silence.
double integratedLoudness(const float* left, const float* right, long frames);

// Per frame: the largest magnitude of either channel at the frame and at the three
// interpolated points that follow it (4x oversampling).
std::vector<float> truePeakEnvelope(const float* left, const float* right, long frames);

// The largest value of the envelope above.
float truePeak(const float* left, const float* right, long frames);

double toDecibels(double linear);
