#include "level.h"

#include <cmath>  // pow, sqrt

#include "band_power.h"  // HOPS_PER_FRAME

// Applied to the frame's RMS: above 1 it stretches loud moments into the spikes the trails need,
// but the further above, the deeper quiet stretches sink; at 1.2 the intro's crackle stays
// above the 0.04 that its bolts need.
constexpr double LEVEL_EXPONENT = 1.2;
constexpr double LEVEL_MEAN = 0.33;  // over the whole song

void fillLevelColumn(const std::vector<double>& power, int column, AnalysisTables& tables) {
    std::vector<double> value(tables.frames, 0.0);
    double sum = 0.0;
    for (int f = 0; f < tables.frames; f++) {
        double mean = 0.0;
        for (int k = 0; k < HOPS_PER_FRAME; k++) mean += power[(size_t)f * HOPS_PER_FRAME + k];
        mean /= HOPS_PER_FRAME;
        value[f] = pow(sqrt(mean), LEVEL_EXPONENT);
        sum += value[f];
    }
    double gain = sum > 0.0 ? LEVEL_MEAN * tables.frames / sum : 0.0;
    for (int f = 0; f < tables.frames; f++)
        tables.level[(size_t)f * TABLE_COLUMNS + column] = (float)(value[f] * gain);
}
