// The page's keys and fullscreen changes as the show's window messages, queued until the next turn
// drains them.
#include <emscripten/html5.h>

#include <cstring>  // strcmp
#include <deque>

#include "platform/gl_window.h"  // windowHandler
#include "platform/platform.h"
#include "platform/web/web_window.h"

int canvasFullscreen = 0;
static std::deque<WindowMessage> messages;

static int keyOf(const char* key) {
    static const struct { const char* name; int key; } keys[] = {
        {"Escape", KEY_ESCAPE}, {"Pause", KEY_PAUSE}, {"PageUp", KEY_PAGEUP}, {"PageDown", KEY_PAGEDOWN},
        {"Home", KEY_HOME}};
    for (const auto& k : keys)
        if (strcmp(key, k.name) == 0) return k.key;
    return KEY_OTHER;
}

// The show's keys are the show's alone (Page Down would scroll the page); others stay the
// browser's.
static EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
    int key = keyOf(event->key);
    messages.push_back({MESSAGE_KEYDOWN, key});  // repeats included, as on the desktop
    return key != KEY_OTHER;
}

// The browser takes Escape to leave fullscreen; leaving it ends the show as Escape does.
static EM_BOOL onFullscreenChange(int, const EmscriptenFullscreenChangeEvent* event, void*) {
    if (event->isFullscreen || !canvasFullscreen) return 0;
    canvasFullscreen = 0;
    messages.push_back({MESSAGE_KEYDOWN, KEY_ESCAPE});
    return 0;
}

void listenForMessages() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 1, onKeyDown);
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, 1, onFullscreenChange);
}

void stopListeningForMessages() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 1, nullptr);
    emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, 1, nullptr);
}

int pollWindowMessage(WindowMessage* message) {
    if (messages.empty()) return 0;
    *message = messages.front();
    messages.pop_front();
    return 1;
}

void dispatchWindowMessage(const WindowMessage* message) {
    if (windowHandler) windowHandler(message);
}

void postQuitMessage() { messages.push_back({MESSAGE_QUIT, KEY_OTHER}); }
