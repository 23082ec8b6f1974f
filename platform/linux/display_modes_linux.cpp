// The display modes as SDL reports them for the first display.
#include <SDL.h>

#include "platform/display_modes.h"
#include "platform/errors.h"  // fatalErrorf

// X11 reports 4-byte formats as 24 bits of colour; the byte count is what the filter means.
static int modeBitsPerPixel(Uint32 format) { return SDL_BYTESPERPIXEL(format) * 8; }

std::vector<DisplayMode> readDisplayModes() {
    // Started here and kept running: the show's window is made with the same subsystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        fatalErrorf("Could not start the video system: %s", SDL_GetError());
    const char* name = SDL_GetDisplayName(0);
    std::vector<DisplayMode> modes;
    int count = SDL_GetNumDisplayModes(0);
    for (int n = 0; n < count; n++) {
        SDL_DisplayMode sdlMode;
        if (SDL_GetDisplayMode(0, n, &sdlMode) != 0) break;
        modes.push_back({n, name ? name : "", sdlMode.w, sdlMode.h,
                         modeBitsPerPixel(sdlMode.format), sdlMode.refresh_rate});
    }
    return modes;
}
