// The show in a browser. The page (index.html, page.js) runs the program once per Run: the show
// from the setup page's choices, or, when its address asks, stills or a timed run on the caller
// clock. main returns to the browser at once and the page's animation frames run the turns.
#include <GL/gl.h>

#include <algorithm>  // sort
#include <chrono>
#include <cstdio>
#include <vector>

#include "assets/song_clock.h"       // msSongPos, sampleMs, SONG_SAMPLE_RATE
#include "core/assets.h"             // prepareGl
#include "core/demo.h"               // demoMain, startShow, showTurn, showTurns, reportSongPos
#include "core/music.h"              // musicSeek, musicClose, songClock
#include "platform/display_modes.h"  // aspectForItem
#include "platform/errors.h"         // fatalError
#include "platform/platform.h"       // createHiddenGlWindow, runFrameLoop, restoreDisplay
#include "platform/sound.h"          // callerClock, soundCallerAdvance
#include "platform/web/page.h"
#include "render/display.h"          // display, settings

static PageRequest request;
static size_t stillsDrawn = 0;
static long benchFrame = 0;
static std::vector<double> benchMs;

// The caller clock's start-up, as the capture tool's: the page's size and aspect in a window of
// that size, no pause, the load rows one a frame.
static void openOnCallerClock() {
    SetupResult chosen = {0, 0, request.antialias, 0, 0.0f, 0.0f};
    aspectForItem(request.aspectItem, &chosen.displayAspect, &chosen.pictureAspect);
    settings = chosen;
    if (!createHiddenGlWindow(request.width, request.height, request.antialias ? 4 : 0, &display))
        fatalError("Error occured while creating a window!");
    prepareGl();
    currentSoundDevice = &callerClock;
    startShow(0);
}

static void closeOnCallerClock() {
    musicClose();
    restoreDisplay();
}

static int loading() {
    if (showTurns.phase == SHOW_PLAYING) return 0;
    showTurn();
    return 1;
}

// One still a frame: seek, the show's turn, the pixels to the page.
static int stillTurn() {
    if (loading()) return 1;
    if (stillsDrawn == request.positions.size()) return 0;
    float position = request.positions[stillsDrawn++];
    musicSeek(position);
    showTurn();
    std::vector<unsigned char> rgba((size_t)display.screenWidth * display.screenHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, display.screenWidth, display.screenHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    pageStillDrawn(position, rgba.data(), display.screenWidth, display.screenHeight);
    return 1;
}

static void reportBench() {
    std::vector<double> sorted = benchMs;
    std::sort(sorted.begin(), sorted.end());
    size_t n = sorted.size();
    if (n == 0) return;
    printf("bench %zu frames at a 30 fps step, %dx%d: median %.2f ms, p95 %.2f ms, mean %.2f ms\n", n,
           display.screenWidth, display.screenHeight, sorted[n / 2], sorted[(n * 95) / 100],
           [&] { double s = 0; for (double t : sorted) s += t; return s / n; }());
    fflush(stdout);
}

static double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The whole show (or its first benchFrames frames) at a 30 fps step: each frame's turn and a
// one-pixel read, which waits for the renderer.
static int benchTurn() {
    if (loading()) return 1;
    long songFrames = soundStreamLengthFrames(songClock.stream);
    if (songFrames == 0) return 1;  // the browser is still decoding the song
    const long step = SONG_SAMPLE_RATE / 30;
    long sample = benchFrame * step;
    if (sample >= songFrames || (request.benchFrames > 0 && benchFrame >= request.benchFrames)) {
        reportBench();
        return 0;
    }
    if (benchFrame > 0) soundCallerAdvance(step, nullptr);
    benchFrame++;
    double t0 = nowMs();
    showTurn();
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    benchMs.push_back(nowMs() - t0);
    return 1;
}

int main() {
    request = pageRequest();
    reportSongPos = request.report;
    switch (request.mode) {
    case PAGE_STILLS:
        openOnCallerClock();
        runFrameLoop(stillTurn, closeOnCallerClock);
        return 0;
    case PAGE_BENCH:
        openOnCallerClock();
        runFrameLoop(benchTurn, closeOnCallerClock);
        return 0;
    default: return demoMain();
    }
}
