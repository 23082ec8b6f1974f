// SDL events as the show's window messages.
#include <SDL.h>

#include "platform/gl_window.h"  // windowHandler, recreatingWindow
#include "platform/platform.h"

static int keyOf(SDL_Keycode code) {
    switch (code) {
    case SDLK_ESCAPE: return KEY_ESCAPE;
    case SDLK_PAUSE: return KEY_PAUSE;
    case SDLK_PAGEUP: return KEY_PAGEUP;
    case SDLK_PAGEDOWN: return KEY_PAGEDOWN;
    case SDLK_HOME: return KEY_HOME;
    default: return KEY_OTHER;
    }
}

int pollWindowMessage(WindowMessage* message) {
    SDL_Event event;
    if (!SDL_PollEvent(&event)) return 0;
    message->key = KEY_OTHER;
    if (event.type == SDL_QUIT) {
        message->type = MESSAGE_QUIT;
    } else if (event.type == SDL_KEYDOWN) {
        message->type = MESSAGE_KEYDOWN;  // repeats included: holding Page Down keeps seeking
        message->key = keyOf(event.key.keysym.sym);
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
        message->type = MESSAGE_CLOSE;
    } else {
        message->type = MESSAGE_OTHER;
    }
    return 1;
}

void dispatchWindowMessage(const WindowMessage* message) {
    if (windowHandler) windowHandler(message);
}

void postQuitMessage() {
    SDL_Event quit;
    SDL_zero(quit);
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}
