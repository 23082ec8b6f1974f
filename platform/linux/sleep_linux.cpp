#include "platform/platform.h"  // platformSleep

#include <cerrno>  // EINTR
#include <ctime>   // nanosleep, timespec

void platformSleep(int ms) {
    if (ms <= 0) return;
    timespec left;
    left.tv_sec = ms / 1000;
    left.tv_nsec = (long)(ms % 1000) * 1000000L;
    // A signal cuts nanosleep short; go on sleeping for what is left.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}
