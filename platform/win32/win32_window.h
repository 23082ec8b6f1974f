// Between the Win32 window and its message handling.
#pragma once
#include <windows.h>

// The window procedure of both of the show's windows: the five keys and the window's destruction
// go to the show's handler (windowHandler); every message then goes on to DefWindowProc.
LRESULT CALLBACK showWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
