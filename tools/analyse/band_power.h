// Power in fixed frequency bands every quarter frame (10 ms), from a short Hann-windowed FFT:
// fine enough in time to place a kick within a frame, and shared by the envelope and level tables.
#pragma once
#include <vector>

#include "tables.h"  // Pcm

constexpr int HOPS_PER_FRAME = 4;
constexpr int SHORT_FFT_SIZE = 1024;  // 23 ms at 44100 Hz

struct Band {
    float lowHz, highHz;  // FFT bins with lowHz <= f < highHz
};

// power[band][hop] for hops 0 .. frames * HOPS_PER_FRAME - 1; hop h is centred on the middle of
// samples h * hop .. (h + 1) * hop. A full-scale sine on a bin centre has power 1.
std::vector<std::vector<double>> bandPowers(const Pcm& pcm, int frames, const std::vector<Band>& bands);
