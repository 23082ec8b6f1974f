#include "envelope.h"

#include <algorithm>  // max, min, nth_element
#include <cmath>      // floor, sqrt

#include "band_power.h"  // HOPS_PER_FRAME

constexpr int ONSET_SMOOTH = 3;             // hops averaged (odd)
constexpr int ONSET_LAG = 3;                // hops between the compared amplitudes (30 ms)
constexpr double ONSET_MIN_RISE = 0.3;      // of the band's loud amplitude: less is a bass note or noise
constexpr double ONSET_RELATIVE = 0.4;      // of the strongest rise nearby: less is a bass note under a kick
constexpr int ONSET_NEARBY = 150;           // hops either side (1.5 s) for that comparison
// A rise must be the largest within 60 ms either side: one pulse per kick, yet a kick right
// after an impact's tail still gets its own.
constexpr int ONSET_PICK_RADIUS = 6;
// Hops from an attack to the largest rise it causes (the window and the smoothing lag behind);
// measured on kicks, and taken off so each pulse sits on the frame nearest its attack.
constexpr double ONSET_LATENCY = 3.0;
constexpr double PULSE_LOW = 1.2, PULSE_HIGH = 2.5;

// The value below which a fraction q of the values lie (q in 0..1).
static double quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0.0;
    size_t i = std::min(values.size() - 1, (size_t)(q * (values.size() - 1)));
    std::nth_element(values.begin(), values.begin() + i, values.end());
    return values[i];
}

// Rise of the band's RMS amplitude over ONSET_LAG hops, in units of its loud amplitude (the 99th
// percentile), so the song's volume does not matter and a kick over a held bass still counts.
// The amplitude is first averaged over ONSET_SMOOTH hops: two low tones a few tens of Hz apart
// beat faster than the short window can follow, and each wobble would look like a kick.
static std::vector<double> rises(const std::vector<double>& power) {
    const int n = (int)power.size();
    std::vector<double> amplitude(n), smooth(n, 0.0);
    for (int h = 0; h < n; h++) amplitude[h] = sqrt(power[h]);
    for (int h = 0; h < n; h++) {
        int count = 0;
        for (int k = h - ONSET_SMOOTH / 2; k <= h + ONSET_SMOOTH / 2; k++) {
            if (k < 0 || k >= n) continue;  // the ends average what there is
            smooth[h] += amplitude[k];
            count++;
        }
        smooth[h] /= count;
    }
    double loud = quantile(smooth, 0.99);
    std::vector<double> rise(n, 0.0);
    if (loud <= 0.0) return rise;
    for (int h = ONSET_LAG; h < n; h++) rise[h] = std::max(0.0, smooth[h] - smooth[h - ONSET_LAG]) / loud;
    return rise;
}

// Largest value in rise[h - radius .. h + radius].
static double nearbyMax(const std::vector<double>& rise, int h, int radius) {
    int lo = std::max(0, h - radius), hi = std::min((int)rise.size() - 1, h + radius);
    double m = 0.0;
    for (int i = lo; i <= hi; i++) m = std::max(m, rise[i]);
    return m;
}

// A peak: no larger rise within the pick radius, and ties go to the earliest hop.
static bool isPeak(const std::vector<double>& rise, int h) {
    int lo = std::max(0, h - ONSET_PICK_RADIUS), hi = std::min((int)rise.size() - 1, h + ONSET_PICK_RADIUS);
    for (int i = lo; i < h; i++)
        if (rise[i] >= rise[h]) return false;
    for (int i = h + 1; i <= hi; i++)
        if (rise[i] > rise[h]) return false;
    return true;
}

std::vector<Onset> detectOnsets(const std::vector<double>& power) {
    std::vector<double> rise = rises(power);
    std::vector<Onset> onsets;
    for (int h = 0; h < (int)rise.size(); h++) {
        if (rise[h] < ONSET_MIN_RISE || !isPeak(rise, h)) continue;
        if (rise[h] < ONSET_RELATIVE * nearbyMax(rise, h, ONSET_NEARBY)) continue;
        onsets.push_back({h, rise[h]});
    }
    return onsets;
}

int onsetFrame(int hop) {
    double attack = hop + 0.5 - ONSET_LATENCY;  // in hops
    return std::max(0, (int)floor(attack / HOPS_PER_FRAME + 0.5));
}

static float& envelopeCell(AnalysisTables& tables, int frame, int column) {
    return tables.envelope[(size_t)frame * TABLE_COLUMNS + column];
}

void fillEnvelopeColumn(const std::vector<Onset>& onsets, int column, AnalysisTables& tables) {
    std::vector<double> rises;
    for (const Onset& o : onsets) rises.push_back(o.rise);
    double strong = quantile(rises, 0.9);
    for (const Onset& o : onsets) {
        int frame = onsetFrame(o.hop);
        if (frame >= tables.frames) break;
        double t = std::min(1.0, o.rise / strong);
        float height = (float)(PULSE_LOW + (PULSE_HIGH - PULSE_LOW) * t);
        // A pulse that would not rise above the one still falling (a flam, the second half of one
        // hit) is part of it: every pulse is then a visible peak, and 0 follows six frames on.
        float before = frame > 0 ? envelopeCell(tables, frame - 1, column) : 0.0f;
        if (height <= std::max(before, envelopeCell(tables, frame, column))) continue;
        for (int k = 0; k < PULSE_FRAMES && frame + k < tables.frames; k++) {
            double fall = 1.0 - (double)k / PULSE_FRAMES;
            float& cell = envelopeCell(tables, frame + k, column);
            cell = std::max(cell, (float)(height * fall * fall));
        }
    }
}
