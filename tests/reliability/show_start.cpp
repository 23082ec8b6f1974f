#include "reliability/show_start.h"

#include <unistd.h>  // chdir

#include <cstdio>
#include <cstdlib>  // abort

#include "core/assets.h"    // loadAssets, gridTexture
#include "core/controls.h"  // windowProc
#include "core/demo.h"      // quitCount, showStarted, musicFileName, showTempo
#include "core/music.h"
#include "core/timeline.h"       // drawTimeline
#include "platform/errors.h"     // checkGlError
#include "platform/gl_window.h"  // windowHandler
#include "platform/platform.h"
#include "platform/sound.h"
#include "render/render_state.h"  // resetRenderState, clearBlack
#include "support/gl_test.h"      // requireGlContext

void startShowOnCallerClock(int loop) {
    if (chdir(TVL02_BUILD_DIR) != 0) {
        perror(TVL02_BUILD_DIR);
        abort();
    }
    requireGlContext();
    if (!showAssets.gridTexture) {  // the first asset: another suite of this process may have built them
        showStarted = 0;
        loadAssets();
    }
    resetRenderState(clearBlack);
    showStarted = 1;
    windowHandler = windowProc;
    if (songClock.stream) musicClose();
    currentSoundDevice = &callerClock;
    musicStart(musicFileName, showTempo, loop);
    quitCount = 0;
    songClock.frozenPos = 0.0f;
}

void drainWindowMessages() {
    WindowMessage message;
    while (pollWindowMessage(&message)) {
        if (message.type == MESSAGE_QUIT) quitCount++;
        dispatchWindowMessage(&message);
    }
}

void drawFrameAndAdvance(long frames) {
    // The position is read before the clock moves, so the first frame after a start shows position
    // 0, not 1470 sample frames in.
    drawTimeline(musicSongPos());
    checkGlError();
    soundCallerAdvance(frames, nullptr);
}
