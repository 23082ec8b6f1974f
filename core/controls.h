// The five keys and the window's close box, acting on the song clock and the quit count.
#pragma once

struct WindowMessage;

int windowProc(const WindowMessage* message);
