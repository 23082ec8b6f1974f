// The spine: set-up, every asset in its fixed order, a black pause, the music, the frame loop.
#include "core/demo.h"

#include <chrono>  // steady_clock: the start-up time the test program reports
#include <cstdio>
#include <cstdlib>  // _Exit

#include "core/assets.h"            // prepareGl, loadAssets
#include "core/controls.h"          // windowProc
#include "core/music.h"             // musicStart, musicSongPos, musicClose
#include "core/timeline.h"          // drawTimeline
#include "platform/errors.h"        // fatalError, checkGlError
#include "platform/gl_window.h"
#include "platform/platform.h"      // runSetupDialog, createGlWindow, pollWindowMessage, swapBuffers
#include "platform/display_modes.h" // SetupResult
#include "platform/setup_dialog.h"  // applySettings, fullscreen, loopMusic
#include "platform/platform.h"         // platformSleep
#include "render/render_state.h"    // resetRenderState, clearBlack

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

static std::chrono::steady_clock::time_point windowOpened;

void setupDisplay() {
    fullscreen = 1;
    screenWidth = 640;
    screenHeight = 480;
    SetupResult settings;
    if (!runSetupDialog(&settings)) _Exit(0);  // nothing exists yet, so nothing to restore
    applySettings(settings);
    if (!createGlWindow(fullscreen, 16, windowTitle, 0, 0, windowProc))
        fatalError("Error occured while creating a window!");
    windowOpened = std::chrono::steady_clock::now();
    prepareGl();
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
    resetRenderState(clearBlack);
    swapBuffers();
    platformSleep(pauseMs);
    showStarted = 1;
    musicStart(musicFileName, showTempo, loopMusic);
}

int demoMain() {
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
