/*
 * Suspends the calling thread for whole milliseconds.
 */
#include <windows.h>

#include "platform/sleep.h"

void platformSleep(int ms) {
    // Cast to DWORD, -1 would become INFINITE and never wake.
    if (ms > 0) Sleep((DWORD)ms);
}
