// Scratch memory: one static 32 MiB arena used with a stack discipline by per-frame code.
// mark = tempAlloc(0); ...; tempFree(mark);
#pragma once
#include <cstddef>

void* tempAlloc(size_t size);  // 16-byte aligned; size 0 returns the aligned top as a mark
void tempFree(void* mark);     // releases the block at mark and everything after it

// For tests and the soak: the current top, as an offset from the arena's start.
size_t tempTop();
