// A one-picture summary of the tables: the spectrogram over the whole song, envelope column 0
// and level column 1, with the show's flash positions marked, to judge the analysis at a glance.
#pragma once
#include <string>

#include "tables.h"  // AnalysisTables

// Frame where song position `patterns` starts (the show's tempo, 16 beats a pattern, 40 ms frames).
double patternFrame(double patterns);

// Where the show's trails would appear: the share of the frames of Scene A (song positions 1 to 10,
// where it emits) above a level of 0.39, and of Scene B (15.5 to 31) above 0.64.
struct TrailShares {
    double sceneA, sceneB;
};
TrailShares trailShares(const AnalysisTables& tables);

bool writePlot(const std::string& path, const AnalysisTables& tables, std::string& error);
