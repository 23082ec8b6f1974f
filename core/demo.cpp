// The spine: set-up, every asset in its fixed order, a black pause, the music, the frame loop.
#include "core/demo.h"

#include <GL/gl.h>  // glGetIntegerv, for the test program's report of the context
#include <chrono>    // steady_clock: the start-up time the test program reports
#include <cstdio>
#include <cstdlib>  // _Exit

#include "core/assets.h"            // prepareGl, loadAssets
#include "core/controls.h"          // windowProc
#include "core/music.h"             // musicStart, musicSongPos, musicClose
#include "core/timeline.h"          // drawTimeline
#include "platform/errors.h"        // fatalError, checkGlError
#include "platform/gl_window.h"
#include "platform/platform.h"      // runSetupDialog, createGlWindow, pollWindowMessage, swapBuffers, platformSleep
#include "platform/display_modes.h" // SetupResult
#include "platform/setup_dialog.h"  // applySettings, fullscreen, loopMusic
#include "render/render_state.h"    // resetRenderState, clearBlack
#include "render/texture.h"         // loadStepShown

std::atomic<int> quitCount{0};
long framesDrawn = 0;
int reportSongPos = 0;

const char* const musicFileName = "data/Pavronic_Lume_Ora.mp3";
const float showTempo = 143.0f;

void reportFrame(float songPos) {
    if (!reportSongPos) return;
    printf("songpos %.6f\n", songPos);
    fflush(stdout);
}

int loadHoldSteps[LOAD_HOLD_MAX];
int loadHoldCount = 0;

void reportLoadStep(int step) {
    if (!reportSongPos) return;
    printf("loadstep %d\n", step);
    fflush(stdout);
    for (int i = 0; i < loadHoldCount; i++) {
        char line[16];
        if (loadHoldSteps[i] == step && !fgets(line, sizeof line, stdin)) return;
    }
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
    printf("window %d x %d, %d samples, drawing %d x %d\n", screenWidth, screenHeight, (int)samples, width, height);
    fflush(stdout);
}

static std::chrono::steady_clock::time_point windowOpened;

void setupDisplay() {
    fullscreen = 1;
    screenWidth = 640;
    screenHeight = 480;
    SetupResult settings;
    if (!runSetupDialog(&settings)) _Exit(0);  // nothing exists yet, so nothing to restore
    reportStep("dialog-closed");
    applySettings(settings);
    if (!createGlWindow(fullscreen, 16, windowTitle, 0, 0, windowProc))
        fatalError("Error occured while creating a window!");
    windowOpened = std::chrono::steady_clock::now();
    reportStep("window");
    prepareGl();
    reportStep("gl-checked");
    reportWindow();  // after the GL checks, which make the multisampled window where it is separate
}

// Messages are drained completely before the next frame is drawn.
void runFrameLoop() {
    while (quitCount == 0) {
        WindowMessage message;
        if (pollWindowMessage(&message)) {
            if (message.type == MESSAGE_QUIT) quitCount++;
            dispatchWindowMessage(&message);
            continue;
        }
        float p = musicSongPos();
        reportFrame(p);
        drawFrame(p);
    }
}

void drawFrame(float p) {
    drawTimeline(p);
    swapBuffers();
    checkGlError();
    framesDrawn++;
}

void startShow(int pauseMs) {
    loadAssets();
    reportStep("assets");
    resetRenderState(clearBlack);
    swapBuffers();
    auto black = std::chrono::steady_clock::now();
    reportPause("begins", 0);
    platformSleep(pauseMs);
    reportPause("ends after", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - black).count());
    showStarted = 1;
    musicStart(musicFileName, showTempo, loopMusic);
    reportStep("music");
}

int demoMain() {
    if (reportSongPos) loadStepShown = reportLoadStep;
    setupDisplay();
    startShow(2000);
    if (reportSongPos) {
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - windowOpened).count();
        printf("startup %.1f ms from the window to the music, the 2000 ms pause included\n", ms);
    }
    runFrameLoop();
    musicClose();
    restoreDisplay();
    return 0;
}
