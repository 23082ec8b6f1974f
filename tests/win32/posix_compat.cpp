/*
 * Stands in for three POSIX calls on Windows through the C runtime, reporting failure as -1 or a
 * null pointer.
 */
#include "posix_compat.h"

#include <direct.h>  // _mkdir
#include <windows.h>

#include <cerrno>
#include <cstdlib>  // getenv, _putenv_s
#include <cstring>

int setenv(const char* name, const char* value, int overwrite) {
    if (!overwrite && getenv(name)) return 0;
    return _putenv_s(name, value) == 0 ? 0 : -1;
}

// _putenv_s removes a variable when given an empty value.
int unsetenv(const char* name) { return _putenv_s(name, "") == 0 ? 0 : -1; }

char* mkdtemp(char* pattern) {
    size_t length = strlen(pattern);
    if (length < 6 || strcmp(pattern + length - 6, "XXXXXX") != 0) return nullptr;
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned seed = (unsigned)GetTickCount() ^ ((unsigned)GetCurrentProcessId() << 16);
    for (int attempt = 0; attempt < 100; attempt++) {
        for (size_t i = length - 6; i < length; i++) {
            // Low bits of this generator repeat quickly, so letters come from higher ones.
            seed = seed * 1103515245u + 12345u;
            pattern[i] = letters[(seed >> 16) % (sizeof letters - 1)];
        }
        if (_mkdir(pattern) == 0) return pattern;
        // Only a taken name is worth another try.
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}
