// The frame loop and the keys on the real start-up: the show's data from the build, the song on
// the caller clock, window messages pushed into SDL's queue as a viewer would send them.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>  // chdir, getcwd

#include "core/assets.h"    // loadAssets, gridTexture, assetRowCount
#include "core/controls.h"  // windowProc
#include "core/demo.h"
#include "core/music.h"
#include "platform/gl_window.h"  // windowHandler
#include "platform/platform.h"
#include "platform/sound.h"
#include "render/render_state.h"  // resetRenderState
#include "support/fresh_process.h"
#include "support/gl_test.h"

namespace {

void runTurns() {
    while (showTurn()) {
    }
}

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
        if (!showAssets.gridTexture) loadAssets();  // the first asset: another suite may have built them
        resetRenderState(clearBlack);
        savedShowStarted = showStarted;
        savedHandler = windowHandler;
        showStarted = 1;
        windowHandler = windowProc;
        if (songClock.stream) musicClose();  // a song another suite left playing would keep the channel
        currentSoundDevice = &callerClock;
        musicStart(musicFileName, showTempo, 0);
    }
    static void TearDownTestSuite() {
        musicClose();
        songClock = SongClock{};
        currentSoundDevice = &outputDevice;
        showTurns = ShowTurns{};
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        quitCount = 0;
        showStarted = savedShowStarted;
        windowHandler = savedHandler;
        if (chdir(savedDir) != 0) ADD_FAILURE() << "cannot return to " << savedDir;
    }
    static char savedDir[4096];
    static int savedShowStarted;
    static WindowHandler savedHandler;
    void SetUp() override {
        showTurns = ShowTurns{};
        showTurns.phase = SHOW_PLAYING;  // the music was started by the suite
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        quitCount = 0;
        songClock.frozenPos = 0.0f;
        musicSeek(0);
    }
};
char FrameLoop::savedDir[4096];
int FrameLoop::savedShowStarted = 0;
WindowHandler FrameLoop::savedHandler = nullptr;

TEST_F(FrameLoop, AQuitBeforeTheLoopDrawsNoFrame) {
    long frames = framesDrawn;
    quitCount = 1;
    runTurns();
    EXPECT_EQ(framesDrawn, frames);
}

// Every pending message is handled before a frame is drawn: two seeks and the quit message in
// the queue end the loop without a single frame.
TEST_F(FrameLoop, MessagesAreDrainedBeforeTheNextFrame) {
    long frames = framesDrawn;
    pushKey(SDLK_PAGEDOWN);
    pushKey(SDLK_PAGEDOWN);
    pushQuit();
    runTurns();
    EXPECT_EQ(framesDrawn, frames);
    EXPECT_EQ(quitCount, 1);
    // The first seek lands on 6713 ms, a hair below pattern 1, so the second goes to 1 again.
    EXPECT_EQ(soundStreamGetTime(songClock.stream), 6713);
}

TEST_F(FrameLoop, DrawsWhileTheQueueIsEmptyUntilQuit) {
    long frames = framesDrawn;
    SDL_TimerID timer = SDL_AddTimer(300, quitLater, nullptr);
    runTurns();
    SDL_RemoveTimer(timer);
    EXPECT_GT(framesDrawn, frames);
    EXPECT_EQ(quitCount, 1);
}

TEST_F(FrameLoop, EscapeEndsTheLoop) {
    pushKey(SDLK_ESCAPE);
    runTurns();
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
        runTurns();
        EXPECT_EQ(soundStreamGetTime(songClock.stream), c.expectedMs) << c.from << " key " << c.key;
    }
}

TEST_F(FrameLoop, PauseFreezesAndReleasesTheClock) {
    musicSeek(2.0f);
    soundCallerAdvance(44100, nullptr);
    float before = musicSongPos();
    WindowMessage pause = {MESSAGE_KEYDOWN, KEY_PAUSE};
    windowProc(&pause);
    EXPECT_EQ(songClock.frozenPos, before);
    soundCallerAdvance(44100, nullptr);
    EXPECT_EQ(musicSongPos(), before);  // the read pulls the stream back to the frozen point
    windowProc(&pause);
    EXPECT_EQ(songClock.frozenPos, 0.0f);
    soundCallerAdvance(4410, nullptr);
    EXPECT_GT(musicSongPos(), before);
}

TEST_F(FrameLoop, PauseAtTheVeryStartDoesNotFreeze) {
    musicSeek(0);
    WindowMessage pause = {MESSAGE_KEYDOWN, KEY_PAUSE};
    windowProc(&pause);
    EXPECT_EQ(songClock.frozenPos, 0.0f);
}

TEST_F(FrameLoop, ClosingTheWindowPostsTheQuitMessage) {
    WindowMessage close = {MESSAGE_CLOSE, KEY_OTHER};
    windowProc(&close);
    runTurns();
    EXPECT_EQ(quitCount, 1);
}

}  // namespace

// The show's turns from the first asset row on, in a fresh process (the assets are built by the
// turns themselves), the song on the caller clock and the pause on a clock of the test's own:
// one row a turn with nothing drawn and no message taken; through the pause nothing happens
// until its 2000 ms have passed on that clock; then a frame a turn at the positions the clock
// gives: the Page Down pushed during the pause, a 30 fps step, Pause and the frozen stretch.
namespace {
double testClockMs = 0.0;
double testClock() { return testClockMs; }
float songPosOfMs(int ms) { return (float)((double)ms / 60000.0 * 143.0 / 16.0); }
}  // namespace

TEST(ShowTurnsRun, LoadPauseMusicAndKeysAreTurns) {
    EXPECT_EXIT(checkAndExit([] {
                    ASSERT_EQ(chdir(TVL02_BUILD_DIR), 0);
                    requireGlContext();
                    windowHandler = windowProc;
                    currentSoundDevice = &callerClock;
                    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
                    startShowOnClock(2000, testClock);
                    pushKey(SDLK_PAGEDOWN);  // waits in the queue through loading and the pause
                    for (int row = 0; row < assetRowCount; row++) {
                        ASSERT_EQ(showTurns.phase, SHOW_LOADING) << row;
                        ASSERT_EQ(showTurn(), 1);
                    }
                    EXPECT_EQ(showTurns.phase, SHOW_PAUSE);
                    for (double ms : {0.0, 1000.0, 1999.9}) {
                        testClockMs = ms;
                        ASSERT_EQ(showTurn(), 1);
                        EXPECT_EQ(showTurns.phase, SHOW_PAUSE) << ms;
                    }
                    EXPECT_EQ(songClock.stream, nullptr) << "no music before the pause has passed";
                    EXPECT_EQ(framesDrawn, 0) << "nothing drawn before the music";
                    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 1)
                        << "no message taken before the music";
                    testClockMs = 2000.0;
                    ASSERT_EQ(showTurn(), 1);
                    ASSERT_EQ(showTurns.phase, SHOW_PLAYING);
                    ASSERT_NE(songClock.stream, nullptr);
                    EXPECT_EQ(framesDrawn, 0);

                    // Page Down from 0 lands on 6713 ms (sample frame 296044), a hair below 1.
                    struct Turn {
                        int key;         // pushed before the turn, or 0
                        long advance;    // sample frames played after it
                        int drawnMs;     // the position it draws, or -1 for frozen
                        int streamMsAfter;
                    } turns[] = {
                        {0, 1470, 6713, 6746},          // the Page Down waiting in the queue
                        {0, 1470, 6746, 6779},          // 297514 frames
                        {SDLK_PAUSE, 1470, -1, 6813},   // frozen at 6779's position
                        {0, 1470, -1, 6846},
                        {0, 1470, -1, 6879},
                        {0, 1470, -1, 6811},            // 100 ms past 6778 (the frozen value, truncated): back, a step
                    };
                    float frozenAt = songPosOfMs(6779);
                    for (const Turn& t : turns) {
                        if (t.key) pushKey(t.key);
                        long before = framesDrawn;
                        ASSERT_EQ(showTurn(), 1);
                        EXPECT_EQ(framesDrawn, before + 1);
                        EXPECT_FLOAT_EQ(showTurns.drawnPos, t.drawnMs < 0 ? frozenAt : songPosOfMs(t.drawnMs));
                        soundCallerAdvance(t.advance, nullptr);
                        EXPECT_EQ(soundStreamGetTime(songClock.stream), t.streamMsAfter) << t.drawnMs;
                    }
                    pushKey(SDLK_ESCAPE);
                    EXPECT_EQ(showTurn(), 0) << "Escape ends the turns";
                    musicClose();
                }),
                ::testing::ExitedWithCode(0), "");
}
