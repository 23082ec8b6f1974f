// The capture tool's four runs; each returns the process exit code.
#pragma once
#include "capture_args.h"

int runStill(const CaptureOptions& options);
int runVideo(const CaptureOptions& options);
int runFrames(const CaptureOptions& options);
int runBench(const CaptureOptions& options);
