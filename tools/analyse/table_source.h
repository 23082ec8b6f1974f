// Writes the tables as the C++ source the show is built with. Every value is a hexadecimal float
// literal, so the compiled table holds exactly the float the analysis computed.
#pragma once
#include <string>

#include "tables.h"  // AnalysisTables

// Returns false with a message in `error` on a write failure or a value that is not finite.
bool writeTableSource(const std::string& path, const AnalysisTables& tables, std::string& error);
