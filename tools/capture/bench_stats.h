// The frame-time table of --bench: per window of the script and for the whole song, the frame
// count, the median and 95th-percentile frame time, and how each frame's time splits between our
// own code (up to the return of drawTimeline) and waiting for the GL (glFinish after it).
#pragma once
#include <cstdio>
#include <vector>

struct FrameTime {
    float songPos;
    double ours;  // seconds from the call of drawTimeline to its return
    double gl;    // seconds in the glFinish after it
};

struct BenchWindow {
    const char* name;
    float from, to;  // from <= songPos < to
};

struct BenchRow {
    long frames;
    double median, p95;        // seconds per frame (ours + GL)
    double oursShare, glShare;  // of the summed frame time, 0..1
};

extern const BenchWindow benchWindows[5];  // intro, Scene A, Scene B, outro, whole song

// The value at rank ceil(q n) of the sorted values (q = 0.5 gives the lower middle one), 0 for
// none; values is reordered.
double percentileOf(std::vector<double>& values, double q);
BenchRow benchRowOf(const std::vector<FrameTime>& frames, const BenchWindow& window);

void printBenchTable(FILE* out, const std::vector<FrameTime>& frames);
// One line per whole pattern of the song: frames, median, 95th percentile and slowest frame.
void printPatternProfile(FILE* out, const std::vector<FrameTime>& frames);
// The `count` slowest frames, slowest first, with their song positions.
void printSlowestFrames(FILE* out, const std::vector<FrameTime>& frames, int count);
