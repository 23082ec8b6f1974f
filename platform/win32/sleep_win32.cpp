#include <windows.h>

#include "platform/platform.h"  // platformSleep

void platformSleep(int ms) {
    // Cast to DWORD, -1 would become INFINITE and never wake.
    if (ms > 0) Sleep((DWORD)ms);
}
