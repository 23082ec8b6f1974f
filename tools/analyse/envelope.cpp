#include "envelope.h"

#include <algorithm>  // max, min, nth_element
#include <cmath>      // floor, sqrt

#include "band_power.h"  // HOPS_PER_FRAME

constexpr int ONSET_LAG = 2;                // hops between the compared amplitudes (20 ms)
constexpr double ONSET_MIN_RISE = 0.3;      // of the band's loud amplitude: less is a bass note or noise
constexpr double ONSET_RELATIVE = 0.4;      // of the strongest rise nearby: less is a bass note under a kick
constexpr int ONSET_NEARBY = 150;           // hops either side (1.5 s) for that comparison
constexpr int ONSET_PICK_RADIUS = 3;        // a rise must be the largest within 30 ms either side
constexpr int ONSET_MIN_GAP = 8;            // hops between onsets (80 ms)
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
static std::vector<double> rises(const std::vector<double>& power) {
    std::vector<double> amplitude(power.size());
    for (size_t h = 0; h < power.size(); h++) amplitude[h] = sqrt(power[h]);
    double loud = quantile(amplitude, 0.99);
    std::vector<double> rise(power.size(), 0.0);
    if (loud <= 0.0) return rise;
    for (size_t h = ONSET_LAG; h < power.size(); h++)
        rise[h] = std::max(0.0, amplitude[h] - amplitude[h - ONSET_LAG]) / loud;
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
    int last = -ONSET_MIN_GAP;
    for (int h = 0; h < (int)rise.size(); h++) {
        if (rise[h] < ONSET_MIN_RISE || h - last < ONSET_MIN_GAP || !isPeak(rise, h)) continue;
        if (rise[h] < ONSET_RELATIVE * nearbyMax(rise, h, ONSET_NEARBY)) continue;
        onsets.push_back({h, rise[h]});
        last = h;
    }
    return onsets;
}

int onsetFrame(int hop) {
    // The rise peaks about when the attack reaches the window's centre, the middle of the hop.
    return (int)floor((hop + 0.5) / HOPS_PER_FRAME + 0.5);
}

void fillEnvelopeColumn(const std::vector<Onset>& onsets, int column, AnalysisTables& tables) {
    std::vector<double> rises;
    for (const Onset& o : onsets) rises.push_back(o.rise);
    double strong = quantile(rises, 0.9);
    for (const Onset& o : onsets) {
        double t = std::min(1.0, o.rise / strong);
        double height = PULSE_LOW + (PULSE_HIGH - PULSE_LOW) * t;
        int frame = onsetFrame(o.hop);
        for (int k = 0; k < PULSE_FRAMES && frame + k < tables.frames; k++) {
            double fall = 1.0 - (double)k / PULSE_FRAMES;
            float& cell = tables.envelope[(size_t)(frame + k) * TABLE_COLUMNS + column];
            cell = std::max(cell, (float)(height * fall * fall));
        }
    }
}
