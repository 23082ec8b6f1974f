// The error and warning boxes on SDL.
#include <SDL.h>    // SDL_ShowSimpleMessageBox
#include <cstdlib>  // getenv

#include "platform/platform.h"

// SDL falls back to nothing when there is no display, which is what we want; without one it is
// not asked at all.
void showMessageBox(const char* caption, const char* text, int isWarning) {
    if (getenv("DISPLAY") == nullptr && getenv("WAYLAND_DISPLAY") == nullptr) return;
    SDL_ShowSimpleMessageBox(isWarning ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_ERROR, caption, text, nullptr);
}
