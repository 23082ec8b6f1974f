#include "platform/platform.h"

#include <windows.h>  // AttachConsole, GetStdHandle

#include <cstdio>  // freopen

// A windowed program gets no console: started from cmd.exe or PowerShell its text would go
// nowhere. A stream already led somewhere (redirected to a file or a pipe) is kept.
static bool leadsNowhere(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    return handle == nullptr || handle == INVALID_HANDLE_VALUE;
}

void attachParentConsole() {
    bool out = leadsNowhere(STD_OUTPUT_HANDLE), err = leadsNowhere(STD_ERROR_HANDLE);
    if (!(out || err) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (out) freopen("CONOUT$", "w", stdout);
    if (err) freopen("CONOUT$", "w", stderr);
}

// Explorer passes the files dropped on the program, and a shortcut may carry arguments: the show
// ignores them.
const int unknownArgumentsAreErrors = 0;
