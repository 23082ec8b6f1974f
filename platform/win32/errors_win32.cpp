// The boxes as Win32 message boxes without an owner window.
#include <windows.h>

#include "platform/errors.h"

void showMessageBox(const char* text, int isError) {
    MessageBoxA(nullptr, text, windowTitle, MB_OK | (isError ? MB_ICONERROR : MB_ICONEXCLAMATION));
}
