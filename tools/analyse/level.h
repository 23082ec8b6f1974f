// The level table: a fast RMS of a band per frame, raised to a power that makes it spiky and
// scaled to the song's mean, so it follows the arrangement (quiet breakdowns, loud drops).
#pragma once
#include <vector>

#include "tables.h"  // AnalysisTables

// Fills level column `column` from one band's power track (HOPS_PER_FRAME values per frame).
void fillLevelColumn(const std::vector<double>& power, int column, AnalysisTables& tables);
