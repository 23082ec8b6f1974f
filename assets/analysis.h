// The analysis of the song, one row per 40 ms frame, built into the program, and the lookups
// every music reaction goes through.
#pragma once

constexpr int ANALYSIS_FRAMES = 5289;

extern const float spectrumTable[ANALYSIS_FRAMES][128];
extern const float envelopeTable[ANALYSIS_FRAMES][4];
extern const float levelTable[ANALYSIS_FRAMES][4];

// Row i0 = floor(x) and the next, each clamped to 0..rows-1, mixed by the fraction of x, where
// x = songPos * 16 / bpm * 60000 / 40 (the 40 ms frame at that song position, in double).
// The three lookups are this over their tables; callers computing it inline must match it.
float tableLookup(const float* table, int rows, int stride, float songPos, int column);

float spectrumAt(float songPos, int bin);
float envelopeAt(float songPos, int column);
float levelAt(float songPos, int column);
