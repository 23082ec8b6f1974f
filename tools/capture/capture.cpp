// tvl02-capture: the show rendered headless through its real start-up sequence, on a hidden
// window drawing into an offscreen frame: one still as PNG, the whole show (or a range of it) as
// a video file with its sound or as numbered PNGs, or a benchmark of every frame's time.
#include <unistd.h>  // chdir

#include <cstdio>
#include <string>

#include "assets/archive.h"  // archiveBesideProgram
#include "capture_args.h"
#include "capture_runs.h"
#include "core/version.h"     // showVersion
#include "platform/errors.h"  // errorBoxesEnabled, fatalExitCode

// Output names are taken from where the tool was started, also when --data moves it elsewhere.
static const char* fromStartFolder(const char* path, std::string* kept) {
    if (!path || path[0] == '/') return path;
    char here[4096];
    if (!getcwd(here, sizeof here)) return path;
    *kept = std::string(here) + "/" + path;
    return kept->c_str();
}

int main(int argc, char** argv) {
    CaptureOptions options;
    char error[300];
    if (!parseCaptureArgs(argc, argv, &options, error, sizeof error)) {
        fprintf(stderr, "tvl02-capture: %s\n%s", error, captureUsage);
        return 2;
    }
    if (options.mode == CAPTURE_HELP) {
        fputs(captureUsage, stdout);
        return 0;
    }
    if (options.mode == CAPTURE_VERSION) {
        printf("tvl02-capture %s\n", showVersion);
        return 0;
    }
    errorBoxesEnabled = 0;  // a fatal text goes to standard error; no box waits for a click
    fatalExitCode = 1;      // and a fatal error is a failed capture, whatever the show would do
    std::string out, framesDir;
    options.out = fromStartFolder(options.out, &out);
    options.framesDir = fromStartFolder(options.framesDir, &framesDir);
    if (options.dataDir && chdir(options.dataDir) != 0) {
        perror(options.dataDir);
        return 2;
    }
    if (options.dataDir) archiveBesideProgram = 0;  // the folder asked for, and no other
    switch (options.mode) {
    case CAPTURE_STILL: return runStill(options);
    case CAPTURE_VIDEO: return runVideo(options);
    case CAPTURE_FRAMES: return runFrames(options);
    case CAPTURE_BENCH: return runBench(options);
    case CAPTURE_HELP:
    case CAPTURE_VERSION: break;  // answered above
    }
    return 2;
}
