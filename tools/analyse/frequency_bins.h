// The 128-bin spectrum table: a Hann-windowed 4096-point FFT centred on each frame, grouped by
// triangular filters spaced evenly on the mel scale (near linear below 700 Hz, logarithmic above),
// so bass, mids and highs each get a useful share of the bins.
#pragma once
#include "tables.h"  // Pcm, AnalysisTables

constexpr int SPECTRUM_FFT_SIZE = 4096;  // 10.8 Hz per FFT bin at 44100 Hz: the lowest bins resolve
constexpr double SPECTRUM_LOW_HZ = 30.0;
constexpr double SPECTRUM_HIGH_HZ = 16000.0;  // about where the MP3 encoder's lowpass starts

double hzToMel(double hz);
double melToHz(double mel);
// The frequency where filter `bin` peaks, and the edges where it falls to zero (the neighbours' centres).
double spectrumBinCentre(int bin);
double spectrumBinLowEdge(int bin);
double spectrumBinHighEdge(int bin);

// Raw filter outputs: the RMS amplitude in each band (a full-scale sine gives about 1).
void measureSpectrum(const Pcm& pcm, AnalysisTables& tables);
// Scales the raw outputs into the table's range: a contrast power, most of each bin's song
// average divided out, and one gain, so the bin means and peaks land where the show expects them
// whatever the song's balance and volume.
void scaleSpectrum(AnalysisTables& tables);
