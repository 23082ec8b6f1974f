#include "core/controls.h"

#include <cmath>  // floor

#include "core/demo.h"           // quitCount
#include "core/music.h"          // musicSongPos, musicSeek, frozenPos
#include "platform/platform.h"
#include "platform/platform.h"

static void onKey(int key) {
    switch (key) {
    case KEY_PAUSE:
        // A freeze at exactly 0.0 stores 0.0, which means "running": Pause at the start does nothing.
        if (songClock.frozenPos == 0.0f) songClock.frozenPos = musicSongPos();
        else songClock.frozenPos = 0.0f;
        break;
    case KEY_ESCAPE: quitCount++; break;
    case KEY_PAGEUP: musicSeek((float)std::floor(musicSongPos()) - 1); break;
    case KEY_PAGEDOWN: musicSeek((float)std::floor(musicSongPos()) + 1); break;
    case KEY_HOME: musicSeek(0); break;
    default: break;
    }
}

int windowProc(const WindowMessage* message) {
    if (message->type == MESSAGE_KEYDOWN) onKey(message->key);
    else if (message->type == MESSAGE_CLOSE && !recreatingWindow) postQuitMessage();
    return 0;
}
