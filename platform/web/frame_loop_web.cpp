// The frame loop in a browser: the page's animation frames run the turns. runFrameLoop returns to
// the browser before the first turn (the stack it was called from unwinds), and the turn that
// returns 0 ends the loop, calls finish() and hands the page back.
#include <emscripten.h>

#include "platform/platform.h"
#include "platform/web/page.h"

static int (*frameTurn)() = nullptr;
static void (*frameFinish)() = nullptr;

static void animationFrame() {
    if (frameTurn()) return;
    emscripten_cancel_main_loop();
    frameFinish();
    pageProgramEnded(0);
}

void runFrameLoop(int (*turn)(), void (*finish)()) {
    frameTurn = turn;
    frameFinish = finish;
    emscripten_set_main_loop(animationFrame, 0, 1);
}
