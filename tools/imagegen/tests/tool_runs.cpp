#include "tool_runs.h"

#include <filesystem>
#include <system_error>

std::string runFolder(const std::string& run) { return std::string(IMAGEGEN_SCRATCH) + "/" + run; }

std::string runProblem(const std::string& run) {
    std::error_code missing, unknown;
    std::string marker = runFolder(run) + "/complete";
    std::filesystem::file_time_type made = std::filesystem::last_write_time(marker, missing);
    std::filesystem::file_time_type built = std::filesystem::last_write_time(IMAGEGEN_TOOL, unknown);
    std::string entry = "the test entry tvl02-imagegen-" + run + " makes it";
    if (missing) return "the tool's run " + run + " is missing or did not finish: " + entry;
    if (unknown) return std::string("cannot read the time of ") + IMAGEGEN_TOOL;
    if (made < built) return "the tool's run " + run + " is older than the tool: " + entry;
    return "";
}
