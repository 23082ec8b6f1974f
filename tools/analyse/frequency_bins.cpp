#include "frequency_bins.h"

#include <fftw3.h>
#include <algorithm>  // max, max_element
#include <cmath>      // log10, pow, sqrt

#include "window.h"

// The raw amplitudes are raised to this power so hits stand out of the average by a factor of a
// hundred or so, as the strip and the ball need to flash.
constexpr double SPECTRUM_CONTRAST = 2.0;
// Each bin is divided by its song mean to this power: the bass would otherwise outshine the highs
// forty times over, while a little of the song's own balance stays.
constexpr double SPECTRUM_FLATTEN = 0.85;
// A bin whose mean is below this fraction of the loudest bin's is flattened as if it were this loud,
// so near-empty bins are not lifted into noise.
constexpr double SPECTRUM_EMPTY = 1e-4;
// The song's mean over all bins and frames after scaling.
constexpr double SPECTRUM_MEAN = 0.345;

double hzToMel(double hz) { return 2595.0 * log10(1.0 + hz / 700.0); }
double melToHz(double mel) { return 700.0 * (pow(10.0, mel / 2595.0) - 1.0); }

// Mel points 0 .. SPECTRUM_BINS + 1 evenly spaced: filter k spans points k .. k + 2.
static double melPoint(int i) {
    double low = hzToMel(SPECTRUM_LOW_HZ), high = hzToMel(SPECTRUM_HIGH_HZ);
    return low + (high - low) * i / (SPECTRUM_BINS + 1);
}

double spectrumBinLowEdge(int bin) { return melToHz(melPoint(bin)); }
double spectrumBinCentre(int bin) { return melToHz(melPoint(bin + 1)); }
double spectrumBinHighEdge(int bin) { return melToHz(melPoint(bin + 2)); }

// One triangular filter as weights over a run of FFT bins.
struct Filter {
    int first;
    std::vector<double> weights;
};

static std::vector<Filter> melFilters(int n, int rate) {
    std::vector<Filter> filters(SPECTRUM_BINS);
    for (int k = 0; k < SPECTRUM_BINS; k++) {
        double lo = melPoint(k), mid = melPoint(k + 1), hi = melPoint(k + 2);
        int first = binAtOrAbove(spectrumBinLowEdge(k), n, rate);
        int end = binAtOrAbove(spectrumBinHighEdge(k), n, rate);
        filters[k].first = first;
        for (int b = first; b < end && b <= n / 2; b++) {
            double mel = hzToMel((double)b * rate / n);
            double w = mel < mid ? (mel - lo) / (mid - lo) : (hi - mel) / (hi - mid);
            filters[k].weights.push_back(w > 0.0 ? w : 0.0);
        }
    }
    return filters;
}

// RMS amplitude in one band: the filter-weighted power, so a sine on the filter's centre reads
// its own amplitude whatever the band's width.
static float filterAmplitude(const Filter& f, const fftw_complex* out, double norm) {
    double sum = 0.0;
    for (size_t i = 0; i < f.weights.size(); i++) {
        const fftw_complex& x = out[f.first + i];
        sum += f.weights[i] * (x[0] * x[0] + x[1] * x[1]);
    }
    return (float)sqrt(sum * norm);
}

void measureSpectrum(const Pcm& pcm, AnalysisTables& tables) {
    const int n = SPECTRUM_FFT_SIZE;
    const int frameLength = frameSamples(pcm.rate);
    std::vector<double> window = hannWindow(n);
    const double norm = 4.0 / (windowSum(window) * windowSum(window));
    std::vector<Filter> filters = melFilters(n, pcm.rate);

    double* in = fftw_alloc_real(n);
    fftw_complex* out = fftw_alloc_complex(n / 2 + 1);
    fftw_plan plan = fftw_plan_dft_r2c_1d(n, in, out, FFTW_ESTIMATE);
    tables.spectrum.assign((size_t)tables.frames * SPECTRUM_BINS, 0.0f);
    for (int f = 0; f < tables.frames; f++) {
        long centre = (long)f * frameLength + frameLength / 2;
        if (!windowedBlock(pcm, centre - n / 2, window, in)) continue;
        fftw_execute(plan);
        float* row = &tables.spectrum[(size_t)f * SPECTRUM_BINS];
        for (int k = 0; k < SPECTRUM_BINS; k++) row[k] = filterAmplitude(filters[k], out, norm);
    }
    fftw_destroy_plan(plan);
    fftw_free(out);
    fftw_free(in);
}

// Per-bin means of the contrasted values, over all frames.
static std::vector<double> binMeans(const AnalysisTables& tables) {
    std::vector<double> mean(SPECTRUM_BINS, 0.0);
    for (size_t i = 0; i < tables.spectrum.size(); i++) mean[i % SPECTRUM_BINS] += tables.spectrum[i];
    for (double& m : mean) m /= tables.frames;
    return mean;
}

void scaleSpectrum(AnalysisTables& tables) {
    for (float& v : tables.spectrum) v = (float)pow(v, SPECTRUM_CONTRAST);
    std::vector<double> mean = binMeans(tables);
    double loudest = *std::max_element(mean.begin(), mean.end());
    if (loudest <= 0.0) return;  // silence stays all zero
    std::vector<double> flatten(SPECTRUM_BINS);
    for (int k = 0; k < SPECTRUM_BINS; k++) flatten[k] = pow(std::max(mean[k], SPECTRUM_EMPTY * loudest), -SPECTRUM_FLATTEN);
    double sum = 0.0;
    for (int k = 0; k < SPECTRUM_BINS; k++) sum += mean[k] * flatten[k];
    double gain = SPECTRUM_MEAN * SPECTRUM_BINS / sum;
    for (size_t i = 0; i < tables.spectrum.size(); i++)
        tables.spectrum[i] = (float)(tables.spectrum[i] * flatten[i % SPECTRUM_BINS] * gain);
}
