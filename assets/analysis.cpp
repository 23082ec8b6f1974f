// The one lookup rule of every music reaction: a song position becomes a fractional 40 ms
// analysis frame, read with linear interpolation between two clamped rows.
#include "assets/analysis.h"

#include <cmath>  // floor, fmod

#include "assets/song_clock.h"  // bpm, analysisFrameAt

static int clampRow(double row, int rows) {
    if (!(row >= 0)) return 0;  // NaN too
    if (row > rows - 1) return rows - 1;
    return (int)row;
}

float tableLookup(const float* table, int rows, int stride, float songPos, int column) {
    double x = analysisFrameAt(songPos, bpm);
    float f = (float)fmod(x, 1.0);                      // keeps the sign of x
    // Clamped while still a double, so that far-off positions cannot overflow the int.
    double row = floor(x);
    int i0 = clampRow(row, rows);
    int i1 = clampRow(row + 1, rows);
    return (1 - f) * table[i0 * stride + column] + f * table[i1 * stride + column];
}

float spectrumAt(float songPos, int bin) {
    return tableLookup(&spectrumTable[0][0], ANALYSIS_FRAMES, 128, songPos, bin);
}

float envelopeAt(float songPos, int column) {
    return tableLookup(&envelopeTable[0][0], ANALYSIS_FRAMES, 4, songPos, column);
}

float levelAt(float songPos, int column) {
    return tableLookup(&levelTable[0][0], ANALYSIS_FRAMES, 4, songPos, column);
}
