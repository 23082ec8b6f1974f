// --bench: the whole show (or a range) at a fixed 30 fps step, nothing read back or written;
// per frame the time of the show's turn ("ours": our code and the GL calls' own processor work)
// and of the glFinish after it ("GL": waiting for the renderer).
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>  // getenv
#include <vector>

#include "bench_stats.h"
#include "capture_runs.h"
#include "capture_show.h"
#include "core/demo.h"         // showTempo
#include "platform/display_modes.h"  // aspectNames
#include "progress.h"

#if TVL02_FIXED_FUNCTION_LAYER
// The layer's programs: how many were compiled once the music played (the aim is none), and,
// where TVL02_PROGRAM_KEYS names a file, every key in the order compiled (the list the layer
// compiles while the show loads is made from it).
static void reportPrograms(int whileLoading) {
    int all = gl1ProgramsCompiled();
    printf("fixed-function programs: %d compiled while loading, %d after the music started\n", whileLoading,
           all - whileLoading);
    const char* path = getenv("TVL02_PROGRAM_KEYS");
    FILE* file = path ? fopen(path, "w") : nullptr;
    if (!file) return;
    for (int i = 0; gl1ProgramKey(i); i++) fprintf(file, "%s\n", gl1ProgramKey(i));
    fclose(file);
}
#endif

int runBench(const CaptureOptions& options) {
    if (!openShow(options)) return 1;
#if TVL02_FIXED_FUNCTION_LAYER
    int programsWhileLoading = gl1ProgramsCompiled();
#endif
    FrameRate fps = {options.fpsNum, options.fpsDen};
    long songFrames = songLengthFrames();
    FrameRange range = framesOfRange(fps, showTempo, options.from, options.to, songFrames);
    if (range.first == range.end) {
        fprintf(stderr, "tvl02-capture: no frame of the song lies in the range\n");
        return 1;
    }
    std::vector<FrameTime> times;
    ShowClock clock = {fps, 0};
    Progress progress;
    progressStart(&progress, range.end);
    for (long k = 0; k < range.end; k++) {
        advanceClock(&clock, k);
        float p = songPosAtSample(sampleFrameOf(k, fps), showTempo);
        double t0 = monotonicSeconds();
        drawShowFrame();
        double t1 = monotonicSeconds();
        glFinish();
        double t2 = monotonicSeconds();
        if (k >= range.first) times.push_back({p, t1 - t0, t2 - t1});
        progressUpdate(&progress, k + 1, p);
    }
    double seconds = progressFinish(&progress);
    printf("%dx%d, aspect %s%s, %ld fps step, GL renderer: %s\n", options.width, options.height,
           aspectNames[options.aspectItem], options.antialias ? ", 4x anti-aliasing" : "", fps.num,
           (const char*)glGetString(GL_RENDERER));
    printBenchTable(stdout, times);
    printPatternProfile(stdout, times);
    printSlowestFrames(stdout, times, 8);
    printf("%ld frames drawn in %.1f s\n", range.end, seconds);
#if TVL02_FIXED_FUNCTION_LAYER
    reportPrograms(programsWhileLoading);
#endif
    closeShow();
    return 0;
}
