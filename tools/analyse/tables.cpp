/*
 * Turns mono PCM into the spectrum, envelope and level tables, and boils finished tables down to a
 * few figures. analysePcm first marks silent frames from the raw samples, then measures spectrum
 * and level powers, zeroes the silent frames in both, and only then scales them. The envelope
 * takes its own path, from separate band powers through onset detection. tableStats and
 * envelopePeaks only read the finished result.
 */
#include "tables.h"

#include <algorithm>  // fill_n, max, min
#include <cmath>      // fabs

#include "band_power.h"
#include "envelope.h"
#include "level.h"
#include "level_features.h"  // levelSubBands, LEVEL_SUBBANDS
#include "frequency_bins.h"

// Below half a 16-bit step a frame is silence, whatever the decoder left there.
constexpr float SILENCE = 1.0f / 65536.0f;

// The bands the envelope columns listen to: kick, snare, hats, everything.
static const std::vector<Band> envelopeBands = {{40, 130}, {1500, 5000}, {7000, 16000}, {30, 16000}};
// The bands of the level columns: bass, mid/high (the one the show reads), highs, everything.
static const std::vector<Band> levelBands = {{30, 250}, {800, 16000}, {5000, 16000}, {30, 16000}};

// Every level column's sub-bands in one list: column c owns entries c * LEVEL_SUBBANDS on.
static std::vector<Band> levelSubBandList() {
    // The order matters: analysePcm finds a column's tracks by offset alone, so levelSubBands has
    // to give exactly LEVEL_SUBBANDS entries for each band.
    std::vector<Band> list;
    for (const Band& band : levelBands)
        for (const Band& sub : levelSubBands(band)) list.push_back(sub);
    return list;
}

// Integer division drops a remainder: 48000 Hz gives 1920 samples, and 44110 Hz would give 1764,
// not 1764.4.
int frameSamples(int rate) { return rate / FRAMES_PER_SECOND; }

bool frameIsSilent(const Pcm& pcm, int frame) {
    size_t n = frameSamples(pcm.rate);
    size_t start = (size_t)frame * n;
    // The second bound ends the scan with the PCM, so a frame wholly past the end reads as silent
    // and a cut-off last frame is judged by the samples it has.
    for (size_t i = start; i < start + n && i < pcm.samples.size(); i++)
        if (fabs(pcm.samples[i]) >= SILENCE) return false;
    return true;
}

// Silent frames read as zero in the spectrum and level tables, however much of a neighbour's
// sound the analysis windows catch.
static void clearSilentFrames(const std::vector<bool>& silent, std::vector<std::vector<double>>& powers,
                              AnalysisTables& tables) {
    for (int f = 0; f < tables.frames; f++) {
        if (!silent[f]) continue;
        std::fill_n(&tables.spectrum[(size_t)f * SPECTRUM_BINS], SPECTRUM_BINS, 0.0f);
        for (std::vector<double>& track : powers)
            std::fill_n(&track[(size_t)f * HOPS_PER_FRAME], HOPS_PER_FRAME, 0.0);
    }
}

AnalysisTables analysePcm(const Pcm& pcm, int frames) {
    AnalysisTables tables;
    tables.frames = frames;
    tables.envelope.assign((size_t)frames * TABLE_COLUMNS, 0.0f);
    tables.level.assign((size_t)frames * TABLE_COLUMNS, 0.0f);
    std::vector<bool> silent(frames);
    for (int f = 0; f < frames; f++) silent[f] = frameIsSilent(pcm, f);

    measureSpectrum(pcm, tables);
    std::vector<std::vector<double>> levelPowers = bandPowers(pcm, frames, levelSubBandList());
    // Has to sit between measuring and scaling, so that the scaling works from zeros in silent
    // frames instead of sound caught from a neighbour.
    clearSilentFrames(silent, levelPowers, tables);
    scaleSpectrum(tables);
    for (int c = 0; c < TABLE_COLUMNS; c++) {
        auto first = levelPowers.begin() + c * LEVEL_SUBBANDS;
        fillLevelColumn(std::vector<std::vector<double>>(first, first + LEVEL_SUBBANDS), c, tables);
    }

    // These tracks skip clearSilentFrames. Track c fills column c, so envelopeBands must keep the
    // order of the table's columns.
    std::vector<std::vector<double>> onsetPowers = bandPowers(pcm, frames, envelopeBands);
    for (int c = 0; c < TABLE_COLUMNS; c++) fillEnvelopeColumn(detectOnsets(onsetPowers[c]), c, tables);
    return tables;
}

std::vector<int> envelopePeaks(const AnalysisTables& tables, int column, float minimum) {
    std::vector<int> peaks;
    for (int f = 0; f < tables.frames; f++) {
        float v = tables.envelope[(size_t)f * TABLE_COLUMNS + column];
        float before = f > 0 ? tables.envelope[(size_t)(f - 1) * TABLE_COLUMNS + column] : 0.0f;
        float after = f + 1 < tables.frames ? tables.envelope[(size_t)(f + 1) * TABLE_COLUMNS + column] : 0.0f;
        // Strict on the left and loose on the right, so a flat top counts once: 0, 2, 2, 0 gives
        // only the first 2. Outside the table counts as 0, which lets frame 0 be a peak.
        if (v >= minimum && v > before && v >= after) peaks.push_back(f);
    }
    return peaks;
}

TableStats tableStats(const AnalysisTables& tables) {
    TableStats s = {};
    s.binMeanMin = 1e30f;
    for (int k = 0; k < SPECTRUM_BINS; k++) {
        double sum = 0.0;
        for (int f = 0; f < tables.frames; f++) {
            float v = tables.spectrum[(size_t)f * SPECTRUM_BINS + k];
            sum += v;
            s.spectrumPeak = std::max(s.spectrumPeak, v);
        }
        float mean = tables.frames > 0 ? (float)(sum / tables.frames) : 0.0f;
        s.binMeanMin = std::min(s.binMeanMin, mean);
        s.binMeanMax = std::max(s.binMeanMax, mean);
    }
    std::vector<int> beats = envelopePeaks(tables, 0, 0.5f);
    s.beatCount = (int)beats.size();
    // Without a beat the loop below never runs, so 0 is set here to keep 1e30 out of the figures.
    s.beatPeakMin = beats.empty() ? 0.0f : 1e30f;
    for (int f : beats) {
        float v = tables.envelope[(size_t)f * TABLE_COLUMNS];
        s.beatPeakMin = std::min(s.beatPeakMin, v);
        s.beatPeakMax = std::max(s.beatPeakMax, v);
    }
    double sum = 0.0;
    for (int f = 0; f < tables.frames; f++) {
        float v = tables.level[(size_t)f * TABLE_COLUMNS + 1];
        sum += v;
        s.levelPeak = std::max(s.levelPeak, v);
        bool quiet = true;
        // Stops at the first bin that is not exactly 0. Silent frames are counted from the table,
        // not from the PCM.
        for (int k = 0; k < SPECTRUM_BINS && quiet; k++) quiet = tables.spectrum[(size_t)f * SPECTRUM_BINS + k] == 0.0f;
        if (quiet) s.silentFrames++;
    }
    s.levelMean = tables.frames > 0 ? (float)(sum / tables.frames) : 0.0f;
    return s;
}
