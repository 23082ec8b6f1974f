// The spine: set-up, every asset in its fixed order, a black pause, the music, the frame loop.
#include "core/demo.h"

#include <GL/gl.h>  // glGetIntegerv, for the test program's report of the context
#include <chrono>    // steady_clock: the start-up time the test program reports
#include <cstdio>
#include <cstdlib>  // _Exit

#include "core/assets.h"            // prepareGl, loadAssetRow, assetRowCount
#include "core/controls.h"          // windowProc
#include "core/music.h"             // musicStart, musicSongPos, musicClose
#include "core/timeline.h"          // drawTimeline
#include "platform/display_modes.h" // SetupResult
#include "platform/errors.h"        // fatalError, checkGlError
#include "platform/platform.h"      // runSetupDialog, createGlWindow, pollWindowMessage, swapBuffers,
                                    // runFrameLoop
#include "render/display.h"         // display, settings
#include "render/render_state.h"    // resetRenderState, clearBlack

std::atomic<int> quitCount{0};
long framesDrawn = 0;
int reportSongPos = 0;

void reportFrame(float songPos) {
    if (!reportSongPos) return;
    printf("songpos %.6f\n", songPos);
    fflush(stdout);
}

// Where start-up spends its time: each step's end, in ms since the program started.
static const std::chrono::steady_clock::time_point programStarted = std::chrono::steady_clock::now();

static void reportStep(const char* step) {
    if (!reportSongPos) return;
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - programStarted).count();
    printf("step %s %.1f ms\n", step, ms);
    fflush(stdout);
}

// The black pause's start and its length as the steady clock measured it.
static void reportPause(const char* what, double ms) {
    if (!reportSongPos) return;
    printf("pause %s %.1f ms\n", what, ms);
    fflush(stdout);
}

// What the window and its context came out as: the anti-aliasing's samples are the context's, the
// drawing area the window's client area.
static void reportWindow() {
    if (!reportSongPos) return;
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    int width = 0, height = 0;
    windowDrawableSize(&width, &height);
    printf("window %d x %d, %d samples, drawing %d x %d\n", display.screenWidth, display.screenHeight, (int)samples, width, height);
    fflush(stdout);
}

static std::chrono::steady_clock::time_point windowOpened;

void setupDisplay() {
    settings.fullscreen = 1;
    display.screenWidth = 640;
    display.screenHeight = 480;
    SetupResult chosen = settings;
    if (!runSetupDialog(&chosen)) _Exit(0);  // nothing exists yet, so nothing to restore
    reportStep("dialog-closed");
    settings = chosen;
    WindowRequest request = {settings.displayModeIndex, settings.fullscreen, settings.antialias, 16, windowTitle,
                             0, 0, windowProc};
    if (!createGlWindow(request, &display)) {
        if (reportSongPos) fprintf(stderr, "window: %s\n", windowErrorDetail());  // the test build's clue
        fatalError("Error occured while creating a window!");
    }
    windowOpened = std::chrono::steady_clock::now();
    reportStep("window");
    prepareGl();
    reportStep("gl-checked");
    reportWindow();  // after the GL checks, which make the multisampled window where it is separate
}

void drawFrame(float p) {
    drawTimeline(p);
    swapBuffers();
    checkGlError();
    framesDrawn++;
}

static double steadyMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

ShowTurns showTurns;

void startShow(int pauseMs) {
    showTurns = ShowTurns{};
    showTurns.pauseMs = pauseMs;
    showTurns.nowMs = steadyMs;
}

void startShowOnClock(int pauseMs, double (*nowMs)()) {
    startShow(pauseMs);
    showTurns.nowMs = nowMs;
}

// The last asset row is followed by a black frame, which stays up through the pause.
static void loadingTurn() {
    loadAssetRow(showTurns.nextRow++);
    if (showTurns.nextRow < assetRowCount) return;
    reportStep("assets");
    resetRenderState(clearBlack);
    swapBuffers();
    showTurns.pauseStartedMs = showTurns.nowMs();
    reportPause("begins", 0);
    showTurns.phase = SHOW_PAUSE;
}

static void pauseTurn() {
    double elapsed = showTurns.nowMs() - showTurns.pauseStartedMs;
    if (elapsed < showTurns.pauseMs) return;
    reportPause("ends after", elapsed);
    showStarted = 1;
    musicStart(musicFileName, showTempo, settings.loopMusic);
    reportStep("music");
    if (reportSongPos && showTurns.pauseMs > 0) {
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - windowOpened).count();
        printf("startup %.1f ms from the window to the music, the %d ms pause included\n", ms, showTurns.pauseMs);
    }
    showTurns.phase = SHOW_PLAYING;
}

// Messages are drained completely (up to a quit) before the frame is drawn.
static void playingTurn() {
    WindowMessage message;
    while (quitCount == 0 && pollWindowMessage(&message)) {
        if (message.type == MESSAGE_QUIT) quitCount++;
        dispatchWindowMessage(&message);
    }
    if (quitCount != 0) return;
    float p = musicSongPos();
    reportFrame(p);
    drawFrame(p);
    showTurns.drawnPos = p;
}

int showTurn() {
    switch (showTurns.phase) {
    case SHOW_LOADING: loadingTurn(); break;
    case SHOW_PAUSE: pauseTurn(); break;
    case SHOW_PLAYING: playingTurn(); break;
    }
    return showTurns.phase != SHOW_PLAYING || quitCount == 0;
}

static void finishShow() {
    if (reportSongPos) printf("songend %.6f\n", musicSongPos());  // where the clock stands as the show ends
    musicClose();
    restoreDisplay();
}

int demoMain() {
    setupDisplay();
    startShow(2000);
    runFrameLoop(showTurn, finishShow);
    return 0;
}
