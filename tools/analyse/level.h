// The level table: a noisy, spiky level that follows the arrangement (quiet breakdowns, loud
// drops) and jumps on hits, with the song's own statistics setting its scale: mostly low, often
// above the show's trail thresholds where the music is busy, and now and then a tall spike.
#pragma once
#include <vector>

#include "tables.h"  // AnalysisTables

constexpr double LEVEL_MEAN = 0.34;   // over all rows of the table
constexpr double LEVEL_PEAK = 4.6;    // the tallest spike, where the music allows one
// Every frame with sound in the band reads at least this, so the intro's bolts never vanish.
constexpr double LEVEL_FLOOR = 0.065;

// Fills level column `column` from the power tracks of its band's sub-bands (levelSubBands, one
// value per hop). Frames without power in the band read 0.
void fillLevelColumn(const std::vector<std::vector<double>>& subPowers, int column, AnalysisTables& tables);
