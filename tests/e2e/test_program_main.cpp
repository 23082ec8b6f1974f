// The show built for end-to-end tests: identical but that it prints its song position every
// frame, the setup dialog's lists and the start-up steps, and shows fatal texts on standard error
// only (and in their boxes as well when TVL02_ERROR_BOXES is set). TVL02_HOLD_LOAD_STEPS ("10 25") names load-progress steps after which start-up waits
// for a line on standard input.
#include <cstdio>   // printf, fgets
#include <cstdlib>  // getenv, strtol

#include "core/command_line.h"
#include "core/demo.h"
#include "platform/display_modes.h"  // reportSetupLists
#include "platform/errors.h"
#include "render/texture.h"          // loadStepShown

// Each step of the load-progress bar prints "loadstep <step>"; at the steps TVL02_HOLD_LOAD_STEPS
// lists, start-up then waits for a line on standard input, so that a test can look at the bar.
static const int LOAD_HOLD_MAX = 4;
static int loadHoldSteps[LOAD_HOLD_MAX];
static int loadHoldCount = 0;

static void readLoadHolds() {
    const char* text = getenv("TVL02_HOLD_LOAD_STEPS");
    while (text && loadHoldCount < LOAD_HOLD_MAX) {
        char* end;
        long step = strtol(text, &end, 10);
        if (end == text) break;
        loadHoldSteps[loadHoldCount++] = (int)step;
        text = end;
    }
}

static void reportLoadStep(int step) {
    printf("loadstep %d\n", step);
    fflush(stdout);
    for (int i = 0; i < loadHoldCount; i++) {
        char line[16];
        if (loadHoldSteps[i] == step && !fgets(line, sizeof line, stdin)) return;
    }
}

int main(int argc, char** argv) {
    int answered = showCommandLine(argc, argv);
    if (answered >= 0) return answered;
    errorBoxesEnabled = getenv("TVL02_ERROR_BOXES") != nullptr;
    reportSongPos = 1;
    reportSetupLists = 1;
    readLoadHolds();
    loadStepShown = reportLoadStep;
    return demoMain();
}
