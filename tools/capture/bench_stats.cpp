/*
 * Reduces a list of frame timings to printed tables. The table and pattern printers select frames
 * by song position, add both parts of each frame's time into one total and take percentiles of
 * those totals. Times stay in seconds until they are printed, where a factor of 1e3 turns them
 * into milliseconds.
 */
#include "bench_stats.h"

#include <algorithm>  // nth_element, sort, max_element
#include <cmath>      // ceil, floor

// The ends are half open, so a frame at exactly 15.5 belongs to Scene B alone. The last window
// overlaps the other four and counts their frames again.
const BenchWindow benchWindows[5] = {
    {"intro (below 1)", -1e9f, 1.0f},
    {"Scene A (1 to 15.5)", 1.0f, 15.5f},
    {"Scene B (15.5 to 30)", 15.5f, 30.0f},
    {"outro (from 30)", 30.0f, 1e9f},
    {"whole song", -1e9f, 1e9f},
};

double percentileOf(std::vector<double>& values, double q) {
    if (values.empty()) return 0.0;
    long rank = (long)std::ceil(q * (double)values.size());
    // A q of 0 would give rank 0, before the first value. For ten values, q = 0.5 picks the 5th
    // and q = 0.95 the 10th.
    if (rank < 1) rank = 1;
    auto at = values.begin() + (rank - 1);
    // Puts just the wanted value in its sorted place, which is cheaper than a full sort. The set
    // of values stays the same, so further percentiles can be taken from it.
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

BenchRow benchRowOf(const std::vector<FrameTime>& frames, const BenchWindow& window) {
    std::vector<double> totals;
    double ours = 0.0, gl = 0.0;
    for (const FrameTime& f : frames) {
        if (f.songPos < window.from || f.songPos >= window.to) continue;
        totals.push_back(f.ours + f.gl);
        ours += f.ours;
        gl += f.gl;
    }
    BenchRow row = {(long)totals.size(), 0.0, 0.0, 0.0, 0.0};
    row.median = percentileOf(totals, 0.5);
    row.p95 = percentileOf(totals, 0.95);
    // With no frames or no measured time the shares stay 0 instead of dividing by zero.
    if (ours + gl > 0) {
        row.oursShare = ours / (ours + gl);
        row.glShare = gl / (ours + gl);
    }
    return row;
}

void printBenchTable(FILE* out, const std::vector<FrameTime>& frames) {
    fprintf(out, "%-22s %7s %11s %11s %7s %7s\n", "window", "frames", "median ms", "p95 ms", "ours", "GL");
    for (const BenchWindow& window : benchWindows) {
        BenchRow row = benchRowOf(frames, window);
        fprintf(out, "%-22s %7ld %11.2f %11.2f %6.1f%% %6.1f%%\n", window.name, row.frames, row.median * 1e3,
                row.p95 * 1e3, row.oursShare * 100, row.glShare * 100);
    }
}

void printPatternProfile(FILE* out, const std::vector<FrameTime>& frames) {
    if (frames.empty()) return;
    // Takes the range from the first and last entries, so the frames must be in song order. floor
    // puts a position of -0.5 in pattern -1, where a plain cast would give 0.
    int first = (int)std::floor(frames.front().songPos), last = (int)std::floor(frames.back().songPos);
    fprintf(out, "%-8s %7s %11s %11s %11s\n", "pattern", "frames", "median ms", "p95 ms", "max ms");
    for (int pattern = first; pattern <= last; pattern++) {
        std::vector<double> totals;
        for (const FrameTime& f : frames)
            if (f.songPos >= pattern && f.songPos < pattern + 1) totals.push_back(f.ours + f.gl);
        // A pattern without frames gets no line, and max_element below needs at least one value to
        // point at.
        if (totals.empty()) continue;
        double slowest = *std::max_element(totals.begin(), totals.end());
        double median = percentileOf(totals, 0.5), p95 = percentileOf(totals, 0.95);
        fprintf(out, "%-8d %7zu %11.2f %11.2f %11.2f\n", pattern, totals.size(), median * 1e3, p95 * 1e3,
                slowest * 1e3);
    }
}

void printSlowestFrames(FILE* out, const std::vector<FrameTime>& frames, int count) {
    // Sorts a copy, so the caller's list keeps its song order.
    std::vector<FrameTime> sorted = frames;
    std::sort(sorted.begin(), sorted.end(),
              [](const FrameTime& a, const FrameTime& b) { return a.ours + a.gl > b.ours + b.gl; });
    fprintf(out, "slowest frames:\n");
    for (int i = 0; i < count && i < (int)sorted.size(); i++)
        fprintf(out, "  pos %8.4f  %8.2f ms (ours %.2f, GL %.2f)\n", sorted[i].songPos,
                (sorted[i].ours + sorted[i].gl) * 1e3, sorted[i].ours * 1e3, sorted[i].gl * 1e3);
}
