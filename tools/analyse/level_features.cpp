#include "level_features.h"

#include <algorithm>  // max
#include <cmath>      // cos, pow, sqrt, M_PI

// Frames either side of the loudness window: it spans two beats, so the beat itself evens out.
constexpr int LOUDNESS_RADIUS = 10;
// A sub-band rising out of near silence is measured against this share of the whole band's mean
// amplitude, so a hat in a sparse part counts fully but the noise of an almost empty sub-band
// does not count at all.
constexpr double HIT_QUIET = 0.2;
// Energy rises are counted in the sub-band's own mean power, so a crash in the quieter highs
// counts like a clap in the mids; a sub-band quieter than this share of the whole band counts
// as if it were this loud.
constexpr double ENERGY_QUIET = 0.1;
constexpr double HIT_DECAY = 0.75;  // a hit fades by this factor a frame

std::vector<Band> levelSubBands(const Band& band) {
    std::vector<Band> bands;
    double step = pow(band.highHz / band.lowHz, 1.0 / LEVEL_SUBBANDS);
    double low = band.lowHz;
    for (int i = 0; i < LEVEL_SUBBANDS; i++) {
        double high = i + 1 == LEVEL_SUBBANDS ? band.highHz : low * step;
        bands.push_back({(float)low, (float)high});
        low = high;
    }
    return bands;
}

// Mean power of each frame's hops.
static std::vector<double> framePowers(const std::vector<double>& hopPower, int frames) {
    std::vector<double> power(frames, 0.0);
    for (int f = 0; f < frames; f++) {
        for (int k = 0; k < HOPS_PER_FRAME; k++) power[f] += hopPower[(size_t)f * HOPS_PER_FRAME + k];
        power[f] /= HOPS_PER_FRAME;
    }
    return power;
}

// Hann weights over -LOUDNESS_RADIUS .. LOUDNESS_RADIUS; at the table's ends the weights present count.
static std::vector<double> smoothedAmplitude(const std::vector<double>& power) {
    const int n = (int)power.size();
    std::vector<double> amplitude(n);
    for (int f = 0; f < n; f++) {
        double sum = 0.0, weights = 0.0;
        for (int j = -LOUDNESS_RADIUS; j <= LOUDNESS_RADIUS; j++) {
            if (f + j < 0 || f + j >= n) continue;
            double w = 0.5 + 0.5 * cos(M_PI * j / (LOUDNESS_RADIUS + 1));
            sum += w * power[f + j];
            weights += w;
        }
        amplitude[f] = sqrt(sum / weights);
    }
    return amplitude;
}

double soundingMean(const std::vector<double>& values, const std::vector<bool>& sounding) {
    double sum = 0.0;
    int count = 0;
    for (size_t f = 0; f < values.size(); f++) {
        if (!sounding[f]) continue;
        sum += values[f];
        count++;
    }
    return count > 0 ? sum / count : 0.0;
}

// The whole band's mean amplitude and mean power over the sounding frames.
struct BandScale {
    double amplitude, power;
};

// Adds one sub-band's rises, each divided by the number of sub-bands. Frame 0 rises from silence.
static void addRises(const std::vector<double>& power, const BandScale& scale, LevelFeatures& out) {
    double energyUnit = std::max(soundingMean(power, out.sounding), ENERGY_QUIET * scale.power);
    for (size_t f = 0; f < power.size(); f++) {
        double amplitude = sqrt(power[f]), lastPower = f > 0 ? power[f - 1] : 0.0, last = sqrt(lastPower);
        double relative = std::max(0.0, amplitude - last) / (last + HIT_QUIET * scale.amplitude);
        double energy = std::max(0.0, power[f] - lastPower) / energyUnit;
        out.relativeHit[f] += relative / LEVEL_SUBBANDS;
        out.energyHit[f] += energy / LEVEL_SUBBANDS;
    }
}

// Each frame shows the largest hit of its last LEVEL_HIT_FRAMES frames, faded by its age.
static void holdBriefly(std::vector<double>& values) {
    std::vector<double> raw = values;
    for (size_t f = 0; f < values.size(); f++) {
        double fade = 1.0;
        for (int age = 1; age < LEVEL_HIT_FRAMES && age <= (int)f; age++) {
            fade *= HIT_DECAY;
            values[f] = std::max(values[f], fade * raw[f - age]);
        }
    }
}

LevelFeatures levelFeatures(const std::vector<std::vector<double>>& subPowers, int frames) {
    std::vector<std::vector<double>> powers;
    std::vector<double> whole(frames, 0.0);
    for (const std::vector<double>& track : subPowers) {
        powers.push_back(framePowers(track, frames));
        for (int f = 0; f < frames; f++) whole[f] += powers.back()[f];
    }
    LevelFeatures out;
    out.sounding.resize(frames);
    std::vector<double> wholeAmplitude(frames);
    for (int f = 0; f < frames; f++) {
        out.sounding[f] = whole[f] > 0.0;
        wholeAmplitude[f] = sqrt(whole[f]);
    }
    out.loudness = smoothedAmplitude(whole);
    out.relativeHit.assign(frames, 0.0);
    out.energyHit.assign(frames, 0.0);
    BandScale scale = {soundingMean(wholeAmplitude, out.sounding), soundingMean(whole, out.sounding)};
    if (scale.power <= 0.0) return out;  // silence throughout: no hits
    for (const std::vector<double>& power : powers) addRises(power, scale, out);
    holdBriefly(out.relativeHit);
    holdBriefly(out.energyHit);
    return out;
}
