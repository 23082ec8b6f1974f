// The frame loop of a desktop program: this thread runs the turns itself.
#include "platform/platform.h"

void runFrameLoop(int (*turn)(), void (*finish)()) {
    while (turn()) {
    }
    finish();
}
