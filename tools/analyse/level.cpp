#include "level.h"

#include <algorithm>  // max
#include <cmath>      // exp, log, log1p, pow, sqrt

#include "level_features.h"

// A frame's score is the product of its hits (relative ones, so a sparse groove counts as much as
// a dense one) and the band's loudness (quiet breakdowns, loud drops), kept as a sum of
// logarithms. With this weight a rise of a few per cent of one sub-band's amplitude counts.
constexpr double HIT_WEIGHT = 200.0;
constexpr double LOUDNESS_EXPONENT = 0.5;
// The scores are compared in units of their spread over the song; steady sound has almost none,
// and its frames must not be told apart by rounding noise.
constexpr double SPREAD_MIN = 0.25;
// The body of the level: softplus(slope * (z - offset)) of the standardised score z. Quiet frames
// sink towards 0, and above the offset the level grows with the score's logarithm, which spreads
// the song's frames much like an exponential distribution: mostly low, often well above the mean.
constexpr double BODY_SLOPE = 3.5, BODY_OFFSET = -0.5;
// The tall spikes: the energy burst relative to the song's largest, to this power, so only the
// loudest hits reach far above the body.
constexpr double TAIL_POWER = 6.5;
// The spikes never take more than this share of the mean, so the body always carries the music.
constexpr double TAIL_SHARE_MAX = 0.5;

static double softplus(double t) { return t > 30.0 ? t : log1p(exp(t)); }

// The body and the tail of every frame, and the frames that sound.
struct LevelShape {
    std::vector<bool> sounding;
    std::vector<double> body, tail;
    double bodySum = 0.0, tailSum = 0.0;
};

static std::vector<double> logScores(const LevelFeatures& x) {
    std::vector<double> y(x.sounding.size(), 0.0);
    for (size_t f = 0; f < y.size(); f++)
        if (x.sounding[f]) y[f] = log1p(HIT_WEIGHT * x.relativeHit[f]) + LOUDNESS_EXPONENT * log(x.loudness[f]);
    return y;
}

static void shapeBody(const LevelFeatures& x, LevelShape& s) {
    std::vector<double> y = logScores(x);
    double mean = soundingMean(y, s.sounding);
    std::vector<double> deviation(y.size());
    for (size_t f = 0; f < y.size(); f++) deviation[f] = (y[f] - mean) * (y[f] - mean);
    double spread = std::max(sqrt(soundingMean(deviation, s.sounding)), SPREAD_MIN);
    s.body.assign(y.size(), 0.0);
    for (size_t f = 0; f < y.size(); f++) {
        if (!s.sounding[f]) continue;
        s.body[f] = softplus(BODY_SLOPE * ((y[f] - mean) / spread - BODY_OFFSET));
        s.bodySum += s.body[f];
    }
}

static void shapeTail(const LevelFeatures& x, LevelShape& s) {
    double largest = 0.0;
    for (size_t f = 0; f < x.energyHit.size(); f++)
        if (s.sounding[f]) largest = std::max(largest, x.energyHit[f]);
    s.tail.assign(x.energyHit.size(), 0.0);
    if (largest <= 0.0) return;  // no rise anywhere: no spikes
    for (size_t f = 0; f < s.tail.size(); f++) {
        if (!s.sounding[f]) continue;
        s.tail[f] = pow(x.energyHit[f] / largest, TAIL_POWER);
        s.tailSum += s.tail[f];
    }
}

static double levelOf(const LevelShape& s, size_t f, double bodyGain, double tailGain) {
    return s.sounding[f] ? std::max(LEVEL_FLOOR, bodyGain * s.body[f] + tailGain * s.tail[f]) : 0.0;
}

// The body's gain that brings the table's sum to `total` with the tail at `tailGain`. The floor
// lifts a few quiet frames, which the body pays for; a few rounds settle it.
static double bodyGainFor(const LevelShape& s, double tailGain, double total) {
    double lifted = 0.0, gain = 0.0;
    for (int round = 0; round < 12; round++) {
        gain = std::max(0.0, (total - lifted - tailGain * s.tailSum) / s.bodySum);
        lifted = 0.0;
        for (size_t f = 0; f < s.body.size(); f++)
            if (s.sounding[f]) lifted += std::max(0.0, LEVEL_FLOOR - (gain * s.body[f] + tailGain * s.tail[f]));
    }
    return gain;
}

static double peakWith(const LevelShape& s, double tailGain, double total) {
    double bodyGain = bodyGainFor(s, tailGain, total), peak = 0.0;
    for (size_t f = 0; f < s.body.size(); f++) peak = std::max(peak, levelOf(s, f, bodyGain, tailGain));
    return peak;
}

// The tail's gain that lifts the tallest frame to LEVEL_PEAK: the peak is a convex function of the
// gain (a maximum of lines), so once above its start it crosses the target once.
static double tailGainFor(const LevelShape& s, double total) {
    if (s.tailSum <= 0.0 || peakWith(s, 0.0, total) >= LEVEL_PEAK) return 0.0;
    double low = 0.0, high = TAIL_SHARE_MAX * total / s.tailSum;
    if (peakWith(s, high, total) <= LEVEL_PEAK) return high;
    for (int step = 0; step < 60; step++) {
        double middle = 0.5 * (low + high);
        if (peakWith(s, middle, total) < LEVEL_PEAK) low = middle;
        else high = middle;
    }
    return high;
}

void fillLevelColumn(const std::vector<std::vector<double>>& subPowers, int column, AnalysisTables& tables) {
    LevelFeatures features = levelFeatures(subPowers, tables.frames);
    LevelShape shape;
    shape.sounding = features.sounding;
    shapeBody(features, shape);
    shapeTail(features, shape);
    for (int f = 0; f < tables.frames; f++) tables.level[(size_t)f * TABLE_COLUMNS + column] = 0.0f;
    if (shape.bodySum <= 0.0) return;  // silence throughout
    const double total = LEVEL_MEAN * tables.frames;
    double tailGain = tailGainFor(shape, total), bodyGain = bodyGainFor(shape, tailGain, total);
    for (int f = 0; f < tables.frames; f++)
        tables.level[(size_t)f * TABLE_COLUMNS + column] = (float)levelOf(shape, f, bodyGain, tailGain);
}
