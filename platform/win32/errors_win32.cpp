// The boxes as Win32 message boxes without an owner window. The setup dialog is topmost and the
// fullscreen window covers the screen, so a box must be topmost too and come to the foreground
// to be seen; task-modal, it disables the thread's windows (the dialog among them) until it is
// closed, so a second press of Run cannot stack a second box.
#include <windows.h>

#include "platform/errors.h"

void showMessageBox(const char* text, int isError) {
    UINT style = MB_OK | MB_TOPMOST | MB_SETFOREGROUND | MB_TASKMODAL;
    MessageBoxA(nullptr, text, windowTitle, style | (isError ? MB_ICONERROR : MB_ICONEXCLAMATION));
}
