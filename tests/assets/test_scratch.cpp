/*
 * Checks the scratch arena as a stack: tempAlloc(0) reads the current top without moving it, and
 * tempFree lowers the top to a given pointer.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "assets/scratch.h"

TEST(Scratch, MarksAlignmentAndRelease) {
    void* mark = tempAlloc(0);
    EXPECT_EQ(tempAlloc(0), mark);
    EXPECT_EQ((uintptr_t)mark % 16, 0u);
    char* a = (char*)tempAlloc(1);
    char* b = (char*)tempAlloc(1);
    // A single byte takes a full 16, which keeps the next block aligned.
    EXPECT_EQ(b - a, 16);
    tempFree(a);  // the first block after the mark releases as the mark does
    EXPECT_EQ(tempAlloc(0), mark);
    tempFree(mark);
}

TEST(Scratch, TheWholeArenaAndNotOneByteMore) {
    void* mark = tempAlloc(0);
    size_t remaining = 33554432 - tempTop();
    void* all = tempAlloc(remaining);
    EXPECT_NE(all, nullptr);
    tempFree(mark);
    EXPECT_EXIT(tempAlloc(remaining + 1), ::testing::ExitedWithCode(0), "out of tempmalloc");
}

TEST(Scratch, ReleasingAboveTheTopIsFatal) {
    void* mark = tempAlloc(0);
    char* block = (char*)tempAlloc(64);
    tempFree(mark);
    // The top is back at mark, so block + 32 now lies above it.
    EXPECT_EXIT(tempFree(block + 32), ::testing::ExitedWithCode(0), "tmpfree error");
}
