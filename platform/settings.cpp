// The dialog's settings as the show reads them, and the one place the dialog's record is applied.
#include "platform/display_modes.h"  // SetupResult
#include "platform/setup_dialog.h"

int fullscreen = 1;
int loopMusic = 0;
int antialias = 0;
int displayModeIndex = 0;
float displayAspect = 1.2f;
float pictureAspect = 1.0f;

void applySettings(const SetupResult& settings) {
    fullscreen = settings.fullscreen;
    loopMusic = settings.loopMusic;
    antialias = settings.antialias;
    displayModeIndex = settings.displayModeIndex;
    displayAspect = settings.displayAspect;
    pictureAspect = settings.pictureAspect;
}
