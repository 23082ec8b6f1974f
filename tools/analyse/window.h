// Windowing helpers shared by the long (spectrum) and short (band power) FFTs.
#pragma once
#include <vector>

#include "tables.h"  // Pcm

std::vector<double> hannWindow(int n);  // periodic Hann, n points
double windowSum(const std::vector<double>& window);
// The first FFT bin (of an n-point FFT at `rate`) whose frequency is at least hz.
int binAtOrAbove(double hz, int n, int rate);
// Copies samples start .. start + n - 1 (zero outside the PCM) times the window into out.
// Returns false when every copied sample is zero, so the caller can skip the transform.
bool windowedBlock(const Pcm& pcm, long start, const std::vector<double>& window, double* out);
