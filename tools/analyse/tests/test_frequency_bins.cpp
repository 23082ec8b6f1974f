// The spectrum table: sines land in their bin, the bins climb through the audio range, and
// silence is all zero.
#include <gtest/gtest.h>

#include <algorithm>  // max
#include <cmath>      // fabs

#include "signals.h"
#include "frequency_bins.h"
#include "tables.h"

namespace {

TEST(SpectrumBins, CoverTheRangeInRisingNonOverlappingCentres) {
    EXPECT_NEAR(spectrumBinLowEdge(0), SPECTRUM_LOW_HZ, 1e-9);
    EXPECT_NEAR(spectrumBinHighEdge(SPECTRUM_BINS - 1), SPECTRUM_HIGH_HZ, 1e-6);
    for (int k = 0; k < SPECTRUM_BINS; k++) {
        EXPECT_LT(spectrumBinLowEdge(k), spectrumBinCentre(k));
        EXPECT_LT(spectrumBinCentre(k), spectrumBinHighEdge(k));
        if (k > 0) {
            EXPECT_DOUBLE_EQ(spectrumBinLowEdge(k), spectrumBinCentre(k - 1));
            EXPECT_GT(spectrumBinCentre(k) - spectrumBinCentre(k - 1), 10.0) << "bin " << k;  // wider than an FFT bin
        }
    }
    // Spread usefully: a good share of the bins below 500 Hz, above 2 kHz and between.
    int bass = 0, highs = 0;
    for (int k = 0; k < SPECTRUM_BINS; k++) {
        bass += spectrumBinCentre(k) < 500.0;
        highs += spectrumBinCentre(k) > 2000.0;
    }
    EXPECT_GE(bass, 20);
    EXPECT_GE(highs, 40);
    EXPECT_GE(SPECTRUM_BINS - bass - highs, 20);
}

// Frame-averaged spectrum of a steady sine: its greatest bin.
int loudestBin(double hz, int rate) {
    Pcm pcm = silentPcm(2.0, rate);
    addSine(pcm, 0.0, 2.0, hz, 0.5f);
    AnalysisTables tables = analysePcm(pcm, 50);
    std::vector<double> mean(SPECTRUM_BINS, 0.0);
    for (int f = 10; f < 40; f++)
        for (int k = 0; k < SPECTRUM_BINS; k++) mean[k] += tables.spectrum[(size_t)f * SPECTRUM_BINS + k];
    int best = 0;
    for (int k = 1; k < SPECTRUM_BINS; k++)
        if (mean[k] > mean[best]) best = k;
    return best;
}

struct SineCase {
    double hz;
    int rate;
};

void PrintTo(const SineCase& c, std::ostream* os) { *os << c.hz << " Hz at " << c.rate; }

class SineBin : public ::testing::TestWithParam<SineCase> {};

// Every sine lands in a bin whose filter spans it (neighbouring filters overlap, so two do).
TEST_P(SineBin, PeaksInABinAroundItsFrequency) {
    const SineCase& c = GetParam();
    int bin = loudestBin(c.hz, c.rate);
    EXPECT_LE(spectrumBinLowEdge(bin), c.hz);
    EXPECT_GE(spectrumBinHighEdge(bin), c.hz);
}

// On a filter's centre a sine peaks in exactly that bin.
TEST(SineBin, ExactCentresAndBothEnds) {
    for (int k : {0, 1, 2, 3, 20, 64, 100, 126}) EXPECT_EQ(loudestBin(spectrumBinCentre(k), 44100), k);
    EXPECT_EQ(loudestBin(31.0, 44100), 0);
    EXPECT_EQ(loudestBin(15900.0, 44100), SPECTRUM_BINS - 1);
}

INSTANTIATE_TEST_SUITE_P(Tones, SineBin,
                         ::testing::Values(SineCase{55.0, 44100}, SineCase{110.0, 44100}, SineCase{440.0, 44100},
                                           SineCase{1000.0, 44100}, SineCase{3520.0, 44100},
                                           SineCase{9000.0, 44100}, SineCase{440.0, 48000},
                                           SineCase{5000.0, 48000}));

TEST(SpectrumTable, SilenceIsAllZero) {
    AnalysisTables tables = analysePcm(silentPcm(3.0), 100);
    for (float v : tables.spectrum) ASSERT_EQ(v, 0.0f);
}

// Frames of silence next to sound read as zero, though the long window reaches into the sound.
TEST(SpectrumTable, SilentFramesBesideSoundAreZero) {
    Pcm pcm = silentPcm(4.0);
    addSine(pcm, 1.0, 3.0, 440.0, 0.5f);
    AnalysisTables tables = analysePcm(pcm, 100);
    for (int f = 0; f < 100; f++) {
        bool silent = f < 25 || f >= 75;
        float peak = 0.0f;
        for (int k = 0; k < SPECTRUM_BINS; k++) peak = std::max(peak, tables.spectrum[(size_t)f * SPECTRUM_BINS + k]);
        if (silent) EXPECT_EQ(peak, 0.0f) << "frame " << f;
        else EXPECT_GT(peak, 1.0f) << "frame " << f;
    }
}

}  // namespace
