// The tool's runs the image tests read, made by the suite's setup entries (see CMakeLists.txt).
#pragma once
#include <string>

// The folder a setup entry wrote: "run1", "run2" or "icons" under the scratch folder.
std::string runFolder(const std::string& run);

// Empty when the run finished after the tool was last built; else what is wrong with it.
std::string runProblem(const std::string& run);
