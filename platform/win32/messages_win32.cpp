// Window messages on Win32: PeekMessage for the frame loop, the window procedure for the handler.
#include <windows.h>

#include "platform/gl_window.h"  // windowHandler
#include "platform/platform.h"
#include "platform/win32/win32_window.h"

static MSG lastMessage;  // the message taken by pollWindowMessage, dispatched next

static int keyOf(WPARAM virtualKey) {
    switch (virtualKey) {
    case VK_ESCAPE: return KEY_ESCAPE;
    case VK_PAUSE: return KEY_PAUSE;
    case VK_PRIOR: return KEY_PAGEUP;
    case VK_NEXT: return KEY_PAGEDOWN;
    case VK_HOME: return KEY_HOME;
    default: return KEY_OTHER;
    }
}

static void handle(int type, int key) {
    WindowMessage message = {type, key};
    if (windowHandler) windowHandler(&message);
}

LRESULT CALLBACK showWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN) handle(MESSAGE_KEYDOWN, keyOf(wParam));  // repeats included
    else if (message == WM_DESTROY) handle(MESSAGE_CLOSE, KEY_OTHER);
    return DefWindowProcA(window, message, wParam, lParam);
}

int pollWindowMessage(WindowMessage* message) {
    if (!PeekMessageA(&lastMessage, nullptr, 0, 0, PM_REMOVE)) return 0;
    message->type = lastMessage.message == WM_QUIT ? MESSAGE_QUIT : MESSAGE_OTHER;
    message->key = KEY_OTHER;
    return 1;
}

// The window procedure gets the message here and tells the show's handler what it needs to know.
void dispatchWindowMessage(const WindowMessage* message) {
    if (message->type == MESSAGE_QUIT) return;
    TranslateMessage(&lastMessage);
    DispatchMessageA(&lastMessage);
}

void postQuitMessage() { PostQuitMessage(0); }
