/*
 * A bump pointer climbs through one static array as blocks are taken, and drops back to an earlier
 * mark to release them.
 */
#include "assets/scratch.h"

#include <cstdint>

#include "platform/errors.h"  // fatalError

static constexpr size_t ARENA_SIZE = 33554432;
alignas(16) static unsigned char arena[ARENA_SIZE];
static unsigned char* top = arena;

void* tempAlloc(size_t size) {
    uintptr_t aligned = ((uintptr_t)top + 15) & ~(uintptr_t)15;
    top = (unsigned char*)aligned;  // kept aligned even when the request fails
    // The arena's start and size are multiples of 16, so aligning top cannot pass the end.
    if ((size_t)(arena + ARENA_SIZE - top) < size) fatalError("out of tempmalloc");
    void* block = top;
    top += size;
    return block;
}

void tempFree(void* mark) {
    if ((unsigned char*)mark > top) fatalError("tmpfree error");
    top = (unsigned char*)mark;
}

size_t tempTop() { return (size_t)(top - arena); }
