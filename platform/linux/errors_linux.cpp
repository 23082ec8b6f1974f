// The boxes through SDL's simple message box.
#include <SDL.h>
#include <cstdlib>  // getenv

#include "platform/errors.h"

// Without a display SDL would show nothing anyway; the text is on standard error already.
void showMessageBox(const char* text, int isError) {
    if (getenv("DISPLAY") == nullptr && getenv("WAYLAND_DISPLAY") == nullptr) return;
    SDL_ShowSimpleMessageBox(isError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING, windowTitle,
                             text, nullptr);
}
