// The beat envelope table: onsets found as sharp rises of a band's amplitude, each turned into
// a pulse that jumps to 1.2 .. 2.5 on its frame and falls back to 0 within six frames.
#pragma once
#include <vector>

#include "tables.h"  // AnalysisTables

struct Onset {
    int hop;          // quarter-frame index where the rise peaks
    double rise;      // how far the band's amplitude rose, in units of its loud amplitude
};

constexpr int PULSE_FRAMES = 6;  // a pulse is back at 0 this many frames after its onset

// Onsets in one band's power track (one value per hop).
std::vector<Onset> detectOnsets(const std::vector<double>& power);
// The frame a hop's onset is shown on: the nearest frame start to the attack.
int onsetFrame(int hop);
// Fills envelope column `column` with one pulse per onset, taller for stronger onsets.
void fillEnvelopeColumn(const std::vector<Onset>& onsets, int column, AnalysisTables& tables);
