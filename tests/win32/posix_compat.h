// Included ahead of every source of the Windows test program: what the shared tests take for
// granted on Linux and Windows' headers see otherwise.
#pragma once

// windows.h's leftovers from 16-bit pointers would swallow the tests' variables of these names;
// taken here once, the header's guard keeps them from coming back.
#include <windows.h>
#undef near
#undef far
#ifdef __cplusplus
extern "C" {
#endif
int setenv(const char* name, const char* value, int overwrite);
int unsetenv(const char* name);
char* mkdtemp(char* pattern);  // pattern ends in XXXXXX, replaced in place
#ifdef __cplusplus
}
#endif
