// Keys for the test window, queued in SDL's event queue as the window system queues real ones.
#include <SDL.h>

#include "support/gl_test.h"

void pushKey(int sdlKeycode) {
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sdlKeycode;
    SDL_PushEvent(&event);
}
