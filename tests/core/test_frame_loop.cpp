// The frame loop and the keys on the real start-up: the show's data from the build, the song on
// the caller clock, window messages pushed into SDL's queue as a viewer would send them.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>  // chdir, getcwd

#include "core/assets.h"    // loadAssets, gridTexture
#include "core/controls.h"  // windowProc
#include "core/demo.h"
#include "core/music.h"
#include "platform/gl_window.h"  // windowHandler
#include "platform/platform.h"
#include "platform/sound.h"
#include "render/render_state.h"  // resetRenderState
#include "support/gl_test.h"

namespace {

void pushQuit() {
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

Uint32 quitLater(Uint32, void*) {
    pushQuit();  // SDL's queue takes events from any thread
    return 0;
}

// The show as it runs once the music has started; the suite gives the process back as it found
// it (no music, no sound layer, the loading phase, the old handler and directory), so that later
// suites start their own song and count their load steps.
class FrameLoop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_NE(getcwd(savedDir, sizeof savedDir), nullptr);
        ASSERT_EQ(chdir(TVL02_BUILD_DIR), 0);
        requireGlContext();
        if (!gridTexture) loadAssets();  // the first asset: another suite may have built them
        resetRenderState(clearBlack);
        savedShowStarted = showStarted;
        savedHandler = windowHandler;
        showStarted = 1;
        windowHandler = windowProc;
        if (musicStream) musicClose();  // a song another suite left playing would keep the channel
        currentSoundDevice = &callerClock;
        musicStart(musicFileName, showTempo, 0);
    }
    static void TearDownTestSuite() {
        musicClose();
        currentSoundDevice = &outputDevice;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        quitCount = 0;
        frozenPos = 0.0f;
        showStarted = savedShowStarted;
        windowHandler = savedHandler;
        if (chdir(savedDir) != 0) ADD_FAILURE() << "cannot return to " << savedDir;
    }
    static char savedDir[4096];
    static int savedShowStarted;
    static WindowHandler savedHandler;
    void SetUp() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        quitCount = 0;
        frozenPos = 0.0f;
        musicSeek(0);
    }
};
char FrameLoop::savedDir[4096];
int FrameLoop::savedShowStarted = 0;
WindowHandler FrameLoop::savedHandler = nullptr;

TEST_F(FrameLoop, AQuitBeforeTheLoopDrawsNoFrame) {
    long frames = framesDrawn;
    quitCount = 1;
    runFrameLoop();
    EXPECT_EQ(framesDrawn, frames);
}

// Every pending message is handled before a frame is drawn: two seeks and the quit message in
// the queue end the loop without a single frame.
TEST_F(FrameLoop, MessagesAreDrainedBeforeTheNextFrame) {
    long frames = framesDrawn;
    pushKey(SDLK_PAGEDOWN);
    pushKey(SDLK_PAGEDOWN);
    pushQuit();
    runFrameLoop();
    EXPECT_EQ(framesDrawn, frames);
    EXPECT_EQ(quitCount, 1);
    // The first seek lands on 6713 ms, a hair below pattern 1, so the second goes to 1 again.
    EXPECT_EQ(soundStreamGetTime(musicStream), 6713);
}

TEST_F(FrameLoop, DrawsWhileTheQueueIsEmptyUntilQuit) {
    long frames = framesDrawn;
    SDL_TimerID timer = SDL_AddTimer(300, quitLater, nullptr);
    runFrameLoop();
    SDL_RemoveTimer(timer);
    EXPECT_GT(framesDrawn, frames);
    EXPECT_EQ(quitCount, 1);
}

TEST_F(FrameLoop, EscapeEndsTheLoop) {
    pushKey(SDLK_ESCAPE);
    runFrameLoop();
    EXPECT_EQ(quitCount, 1);
}

struct KeyCase {
    float from;
    SDL_Keycode key;
    int expectedMs;
};

// Seeks go to the start of a pattern: 5.7 -> 4.0 (Page Up), 6.0 (Page Down), Home -> 0.
TEST_F(FrameLoop, SeekKeysGoToWholePatterns) {
    KeyCase cases[] = {{5.7f, SDLK_PAGEUP, 26853}, {5.7f, SDLK_PAGEDOWN, 40279}, {5.7f, SDLK_HOME, 0},
                       {0.5f, SDLK_PAGEUP, 0}, {0.0f, SDLK_PAGEDOWN, 6713}};
    for (const KeyCase& c : cases) {
        musicSeek(c.from);
        pushKey(c.key);
        pushQuit();
        quitCount = 0;
        runFrameLoop();
        EXPECT_EQ(soundStreamGetTime(musicStream), c.expectedMs) << c.from << " key " << c.key;
    }
}

TEST_F(FrameLoop, PauseFreezesAndReleasesTheClock) {
    musicSeek(2.0f);
    soundCallerAdvance(44100, nullptr);
    float before = musicSongPos();
    WindowMessage pause = {MESSAGE_KEYDOWN, KEY_PAUSE};
    windowProc(&pause);
    EXPECT_EQ(frozenPos, before);
    soundCallerAdvance(44100, nullptr);
    EXPECT_EQ(musicSongPos(), before);  // the read pulls the stream back to the frozen point
    windowProc(&pause);
    EXPECT_EQ(frozenPos, 0.0f);
    soundCallerAdvance(4410, nullptr);
    EXPECT_GT(musicSongPos(), before);
}

TEST_F(FrameLoop, PauseAtTheVeryStartDoesNotFreeze) {
    musicSeek(0);
    WindowMessage pause = {MESSAGE_KEYDOWN, KEY_PAUSE};
    windowProc(&pause);
    EXPECT_EQ(frozenPos, 0.0f);
}

TEST_F(FrameLoop, ClosingTheWindowPostsTheQuitMessage) {
    WindowMessage close = {MESSAGE_CLOSE, KEY_OTHER};
    windowProc(&close);
    runFrameLoop();
    EXPECT_EQ(quitCount, 1);
}

}  // namespace
