// The setup dialog in a browser is the setup page's form (web/index.html): by the time the program
// runs, the viewer has pressed Run, so the dialog reads the form's choices and returns at once.
#include <emscripten.h>

#include "platform/display_modes.h"
#include "platform/platform.h"

EM_JS(int, pageChoice, (const char* name), { return Module.page.choice[UTF8ToString(name)]; });

static int runSetupPage(SetupResult* settings) {
    SetupChoice choice;
    int size = pageChoice("size");
    choice.modeSelected = size >= 0;
    choice.modeNumber = size;
    int aspect = pageChoice("aspect");
    choice.aspectSelected = aspect >= 0;
    choice.aspectItem = aspect;
    choice.fullscreenChecked = pageChoice("fullscreen");
    choice.loopChecked = pageChoice("loop");
    choice.antialiasChecked = pageChoice("antialias");
    *settings = setupResultFor(choice);
    return 1;
}

const DialogOps windowDialog = {runSetupPage};
