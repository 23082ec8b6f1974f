// Shared by the capture tool's test programs: where the build and the tool are, the command-line
// parser called as the tool calls it, PNG files read back, and whether the build has real data.
#pragma once
#include <string>
#include <vector>

#include "capture_args.h"

extern const std::string buildDir;
extern const std::string captureTool;

// parseCaptureArgs on "tvl02-capture" followed by args; its error text in error.
int parse(std::vector<const char*> args, CaptureOptions* options, std::string* error);

struct RunResult {
    int exitCode = -1;  // -1 when it did not exit normally
    int signal = 0;
    std::string output;  // standard output and standard error
};

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // rows top-down
};

bool readPng(const std::string& path, Image* image);
bool fileExists(const std::string& path);

// The stand-in build has no archive, or a directory of empty entries.
bool buildHasRealData();
