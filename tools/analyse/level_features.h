// What the level table listens to in one band, per 40 ms frame: how loud the band is over about
// a second, and how sharply its three sub-bands rise from one frame to the next (the hits).
#pragma once
#include <vector>

#include "band_power.h"  // Band

constexpr int LEVEL_SUBBANDS = 3;
constexpr int LEVEL_HIT_FRAMES = 6;  // a hit shows on its frame and fades over the next three

// The band split into LEVEL_SUBBANDS equal steps on a log scale, lowest first.
std::vector<Band> levelSubBands(const Band& band);

struct LevelFeatures {
    std::vector<bool> sounding;      // the frame has power in the band; the others read 0
    std::vector<double> loudness;    // RMS amplitude of the whole band, Hann-weighted over about a second
    std::vector<double> relativeHit; // rise of each sub-band's amplitude over its last frame, relative to it
    std::vector<double> energyHit;   // rise of each sub-band's power over its last frame, in its mean power
};

// The mean of values over the frames that sound; 0 when none does.
double soundingMean(const std::vector<double>& values, const std::vector<bool>& sounding);

// From the power tracks of the sub-bands (HOPS_PER_FRAME values per frame each). Both hits are
// averaged over the sub-bands and fade within LEVEL_HIT_FRAMES.
LevelFeatures levelFeatures(const std::vector<std::vector<double>>& subPowers, int frames);
