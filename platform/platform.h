// What the spine needs of the window system beyond the window itself: one message at a time,
// dispatched to the window's handler on this thread.
#pragma once

enum WindowMessageType {
    MESSAGE_QUIT = 1,     // the quit message: the loop counts it
    MESSAGE_KEYDOWN = 2,  // a key went down (or repeated)
    MESSAGE_CLOSE = 3,    // the window is being closed by the viewer
    MESSAGE_OTHER = 4,
};

enum WindowKey { KEY_OTHER = 0, KEY_ESCAPE, KEY_PAUSE, KEY_PAGEUP, KEY_PAGEDOWN, KEY_HOME };

struct WindowMessage {
    int type;
    int key;
};

int pollWindowMessage(WindowMessage* message);  // 1 when a message was taken, at once
void dispatchWindowMessage(const WindowMessage* message);
void postQuitMessage();
