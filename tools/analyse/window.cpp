/*
 * Builds Hann weights and applies them to a stretch of samples ahead of an FFT; the weight
 * vector's size sets the block length, so out needs room for that many values.
 */
#include "window.h"

#include <cmath>  // cos, ceil, M_PI

std::vector<double> hannWindow(int n) {
    std::vector<double> w(n);
    for (int i = 0; i < n; i++) w[i] = 0.5 - 0.5 * cos(2.0 * M_PI * i / n);
    return w;
}

double windowSum(const std::vector<double>& window) {
    double sum = 0.0;
    for (double w : window) sum += w;
    return sum;
}

int binAtOrAbove(double hz, int n, int rate) {
    return (int)ceil(hz * n / rate);
}

bool windowedBlock(const Pcm& pcm, long start, const std::vector<double>& window, double* out) {
    const long count = (long)pcm.samples.size();
    bool any = false;
    for (size_t i = 0; i < window.size(); i++) {
        long s = start + (long)i;
        float x = (s >= 0 && s < count) ? pcm.samples[s] : 0.0f;
        // Tested before weighting, because the first Hann weight is 0 and would hide a sound
        // there.
        if (x != 0.0f) any = true;
        out[i] = x * window[i];
    }
    return any;
}
