// Reads a generated table source back: the values of each named table, in order.
#pragma once
#include <map>
#include <string>
#include <vector>

// Table name -> its values; the row braces are skipped. Returns false on a malformed file.
bool readTableSource(const std::string& path, std::map<std::string, std::vector<float>>& tables);
