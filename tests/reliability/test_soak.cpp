// The soak: the real show twice through the whole song in a looping stream, one frame per 30 fps
// step, as the frame loop draws it. Every frame leaves no GL error and the scratch top where it
// started; the heap and the resident size after the second pass match the first. A few minutes,
// so it runs only when TVL02_SOAK is set (the sanitizer build's test list sets it, under
// LeakSanitizer, which then checks the whole run for leaks at exit).
#include <gtest/gtest.h>
#include <malloc.h>  // mallinfo2

#include <cstdio>
#include <cstdlib>  // getenv

#include "core/demo.h"   // quitCount
#include "core/music.h"  // musicSongPos, musicStream
#include "assets/scratch.h"
#include "platform/sound.h"  // soundStreamLengthFrames
#include "reliability/show_start.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (GCC ships no header for it): the bytes its allocator hands out now.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes the program holds on the heap now.
long heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return (long)__sanitizer_get_current_allocated_bytes();
#else
    struct mallinfo2 info = mallinfo2();
    return (long)(info.uordblks + info.hblkhd);
#endif
}

long residentBytes() {
    long pages = 0, resident = 0;
    FILE* file = fopen("/proc/self/statm", "r");
    if (!file) return -1;
    if (fscanf(file, "%ld %ld", &pages, &resident) != 2) resident = -1;
    fclose(file);
    return resident * 4096;
}

struct Figures {
    long heap;
    long resident;
};

// One pass of `frames` frames, stopping at the first frame that breaks a rule.
void runPass(long frames, size_t scratchStart) {
    for (long i = 0; i < frames; i++) {
        ASSERT_EQ(tempTop(), scratchStart) << "before frame " << i;
        drainWindowMessages();
        drawFrameAndAdvance(FRAMES_PER_30FPS_STEP);  // checkGlError after each: a GL error ends the run
        ASSERT_EQ(tempTop(), scratchStart) << "after frame " << i;
        ASSERT_EQ(quitCount, 0) << "a looping song never ends; frame " << i;
    }
}

TEST(Soak, TwoLoopedPassesLeaveNoGlErrorNoScratchAndFlatMemory) {
    if (!getenv("TVL02_SOAK")) GTEST_SKIP() << "set TVL02_SOAK=1 to run the soak (a few minutes)";
    startShowOnCallerClock(1);
    long songFrames = soundStreamLengthFrames(songClock.stream);
    long framesPerPass = (songFrames + FRAMES_PER_30FPS_STEP - 1) / FRAMES_PER_30FPS_STEP;
    size_t scratchStart = tempTop();

    runPass(framesPerPass, scratchStart);
    if (HasFatalFailure()) return;
    EXPECT_LT(musicSongPos(), 0.01f) << "the stream has wrapped to its start";
    Figures first = {heapInUse(), residentBytes()};
    runPass(framesPerPass, scratchStart);
    if (HasFatalFailure()) return;
    Figures second = {heapInUse(), residentBytes()};

    printf("soak: %ld frames per pass; heap %ld -> %ld bytes, resident %ld -> %ld bytes\n", framesPerPass,
           first.heap, second.heap, first.resident, second.resident);
    RecordProperty("heapAfterFirstPass", std::to_string(first.heap));
    RecordProperty("heapAfterSecondPass", std::to_string(second.heap));
    RecordProperty("residentAfterFirstPass", std::to_string(first.resident));
    RecordProperty("residentAfterSecondPass", std::to_string(second.resident));
    // Flat: what a second pass adds is noise of the allocator and the GL driver, not a per-frame
    // leak (one lost pod mesh per frame would be megabytes over a pass).
    EXPECT_LE(second.heap - first.heap, 64L * 1024);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed blocks in its quarantine, which fills with the pod meshes
    // rebuilt every frame: its resident size says nothing of leaks; the heap above does.
    EXPECT_LE(second.resident - first.resident, 64L * 1024 * 1024);
#else
    EXPECT_LE(second.resident - first.resident, 4L * 1024 * 1024);
#endif
}

}  // namespace
