/*
 * Slides a short FFT along the samples, reusing one plan and its buffers for each hop, and sums
 * squared magnitudes into a track per band.
 */
#include "band_power.h"

#include <fftw3.h>

#include "window.h"

std::vector<std::vector<double>> bandPowers(const Pcm& pcm, int frames, const std::vector<Band>& bands) {
    const int n = SHORT_FFT_SIZE;
    const int hop = frameSamples(pcm.rate) / HOPS_PER_FRAME;
    const int hops = frames * HOPS_PER_FRAME;
    std::vector<double> window = hannWindow(n);
    // Power of bin b relative to a full-scale sine: (|X| / (sum of window / 2))^2.
    const double norm = 4.0 / (windowSum(window) * windowSum(window));

    double* in = fftw_alloc_real(n);
    fftw_complex* out = fftw_alloc_complex(n / 2 + 1);
    fftw_plan plan = fftw_plan_dft_r2c_1d(n, in, out, FFTW_ESTIMATE);

    std::vector<int> firstBin, endBin;
    // Each range excludes its end bin, so bands that share an edge count no bin twice.
    for (const Band& band : bands) {
        firstBin.push_back(binAtOrAbove(band.lowHz, n, pcm.rate));
        endBin.push_back(binAtOrAbove(band.highHz, n, pcm.rate));
    }
    std::vector<std::vector<double>> power(bands.size(), std::vector<double>(hops, 0.0));
    for (int h = 0; h < hops; h++) {
        // With a hop of 441 samples, hop 0 is centred on 220 and its block starts at -292, before
        // the first sample.
        long centre = (long)h * hop + hop / 2;
        if (!windowedBlock(pcm, centre - n / 2, window, in)) continue;  // all silence: power 0
        fftw_execute(plan);
        for (size_t b = 0; b < bands.size(); b++) {
            double sum = 0.0;
            // The output ends at bin 512, so a band reaching higher is cut there.
            for (int k = firstBin[b]; k < endBin[b] && k <= n / 2; k++)
                sum += out[k][0] * out[k][0] + out[k][1] * out[k][1];
            power[b][h] = sum * norm;
        }
    }
    fftw_destroy_plan(plan);
    fftw_free(out);
    fftw_free(in);
    return power;
}
