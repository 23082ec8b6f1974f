// The analysis of the song, one row per 40 ms frame, built into the program, and the lookups
// every music reaction goes through.
#pragma once

constexpr int ANALYSIS_FRAMES = 5289;

extern const float spectrumTable[ANALYSIS_FRAMES][128];
extern const float envelopeTable[ANALYSIS_FRAMES][4];
extern const float levelTable[ANALYSIS_FRAMES][4];

float spectrumAt(float songPos, int bin);
float envelopeAt(float songPos, int column);
float levelAt(float songPos, int column);
