// The developer keys while the show draws: Page Down, Page Up, Home and Pause pushed into SDL's
// queue between real frames of the real show, the song on the caller clock. A model of the clock
// (one sample-frame position, the frozen value, the end notifications) says where every read
// must land, exactly.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>   // floor
#include <random>  // minstd_rand: the show's own generator is left alone

#include "core/demo.h"   // quitCount
#include "core/music.h"  // musicSongPos, songPosToMs, frozenPos, musicStream, bpm, FROZEN_STRETCH_MS
#include "platform/sound.h"
#include "reliability/show_start.h"
#include "support/gl_test.h"  // pushKey

namespace {

const long RATE = 44100;

// What the song clock and the keys say, kept apart from the code under test: the stream's next
// sample frame, the frozen value and how many end notifications the stream must have sent.
struct ClockModel {
    long frame = 0;
    long lastFrame = 0;  // the stream's length in frames
    float frozen = 0.0f;
    int ended = 0;
    bool endSent = false;  // since the last seek before the end

    int ms() const { return (int)(frame * 1000 / RATE); }
    float songPos() const { return frozen != 0.0f ? frozen : (float)((double)ms() / 60000.0 * bpm / 16.0); }
    void seekMs(int target) {
        long f = (std::max(target, 0) * RATE + 999) / 1000;  // the first frame at or after the time
        frame = std::min(f, lastFrame);
        if (frame < lastFrame) endSent = false;
    }
    void seekPattern(float k) { seekMs(songPosToMs(k)); }
    // A read of the clock: while frozen it pulls the stream back to the frozen point once the
    // stream has played the frozen stretch past it, or lies before it.
    void read() {
        if (frozen == 0.0f) return;
        int frozenMs = songPosToMs(frozen);
        if (ms() < frozenMs || ms() - frozenMs >= FROZEN_STRETCH_MS) seekPattern(frozen);
    }
    void advance(long frames) {
        if (frame + frames > lastFrame && !endSent) {
            endSent = true;
            ended++;
        }
        frame = std::min(frame + frames, lastFrame);
    }
    // The key's action, as the handler runs it: the seek keys read the clock first.
    void key(SDL_Keycode key) {
        if (key == SDLK_PAUSE) {
            if (frozen == 0.0f) frozen = songPos();
            else frozen = 0.0f;
            return;
        }
        if (key == SDLK_HOME) {
            seekPattern(0.0f);
            return;
        }
        read();
        float k = (float)std::floor(songPos());
        seekPattern(key == SDLK_PAGEUP ? k - 1 : k + 1);
    }
};

class KeysUnderLoad : public ::testing::Test {
protected:
    ClockModel model;

    void SetUp() override {
        startShowOnCallerClock(0);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        model.lastFrame = soundStreamLengthFrames(songClock.stream);
    }

    // Pushes the keys, drains them as the loop does, checks the clock, draws a frame and plays
    // one 30 fps step of the song; then checks again.
    void step(std::initializer_list<SDL_Keycode> keys) {
        for (SDL_Keycode key : keys) pushKey(key);
        drainWindowMessages();
        for (SDL_Keycode key : keys) model.key(key);
        ASSERT_EQ(songClock.frozenPos, model.frozen);
        if (model.frozen == 0.0f) {
            ASSERT_EQ(soundStreamGetTime(songClock.stream), model.ms());
        }
        model.read();
        drawFrameAndAdvance(FRAMES_PER_30FPS_STEP);
        model.advance(FRAMES_PER_30FPS_STEP);
        ASSERT_EQ(quitCount, model.ended);
        if (model.frozen == 0.0f) {
            ASSERT_EQ(soundStreamGetTime(songClock.stream), model.ms());
        }
        model.read();
        ASSERT_EQ(musicSongPos(), model.songPos());
    }
};

TEST_F(KeysUnderLoad, RandomKeysBetweenFramesKeepTheClockWhereTheKeysSay) {
    std::minstd_rand random(7);
    const SDL_Keycode keys[] = {SDLK_PAGEDOWN, SDLK_PAGEDOWN, SDLK_PAGEDOWN, SDLK_PAGEUP, SDLK_PAGEUP, SDLK_HOME,
                                SDLK_PAUSE};
    for (int i = 0; i < 200; i++) {
        SCOPED_TRACE(i);
        unsigned pick = random() % 16;
        if (pick < 7) step({keys[pick]});
        else if (pick == 7) step({SDLK_PAGEDOWN, SDLK_PAGEDOWN});  // two in one drain: key repeat
        else step({});
        if (HasFatalFailure()) return;
    }
}

TEST_F(KeysUnderLoad, SeeksLandOnWholePatterns) {
    for (int i = 0; i < 5; i++) step({});
    step({SDLK_PAGEDOWN});  // from just after 0: pattern 1
    EXPECT_EQ(std::floor(musicSongPos()), 1.0f);
    for (int i = 0; i < 10; i++) step({SDLK_PAGEDOWN});
    EXPECT_EQ(std::floor(musicSongPos()), 11.0f);
    step({SDLK_PAGEUP});
    EXPECT_EQ(std::floor(musicSongPos()), 10.0f);
    step({SDLK_HOME});
    EXPECT_LT(musicSongPos(), 0.01f);
}

TEST_F(KeysUnderLoad, PageUpInTheFirstPatternLandsAtZero) {
    for (int i = 0; i < 20; i++) step({});
    for (int i = 0; i < 3; i++) {
        pushKey(SDLK_PAGEUP);  // asks for -1
        drainWindowMessages();
        EXPECT_EQ(soundStreamGetTime(songClock.stream), 0);
        model.key(SDLK_PAGEUP);
        step({});
    }
    step({SDLK_PAGEUP, SDLK_PAGEUP, SDLK_PAGEUP});
    EXPECT_EQ(quitCount, 0);
}

TEST_F(KeysUnderLoad, PauseAtZeroDoesNotFreeze) {
    pushKey(SDLK_HOME);
    pushKey(SDLK_PAUSE);  // handled at song position 0.0 exactly
    drainWindowMessages();
    EXPECT_EQ(songClock.frozenPos, 0.0f);
    model.key(SDLK_HOME);
    model.key(SDLK_PAUSE);
    for (int i = 0; i < 3; i++) step({});
    EXPECT_GT(musicSongPos(), 0.0f);
}

TEST_F(KeysUnderLoad, FrozenValueIsExactWhateverTheKeysDo) {
    for (int i = 0; i < 40; i++) step({});
    step({SDLK_PAUSE});
    float frozen = songClock.frozenPos;
    ASSERT_GT(frozen, 0.0f);
    step({SDLK_PAGEDOWN});
    step({SDLK_PAGEUP, SDLK_PAGEUP});
    step({SDLK_HOME});
    step({});
    EXPECT_EQ(musicSongPos(), frozen);
    step({SDLK_PAUSE});  // released: it runs on from the frozen point, or from up to a stretch past it
    EXPECT_GT(musicSongPos(), frozen);
    EXPECT_LT(musicSongPos(), frozen + (float)msSongPos(FROZEN_STRETCH_MS + 2 * 34, bpm)) << "two 30 fps steps";
}

TEST_F(KeysUnderLoad, PageDownPastTheEndEndsTheSongOnce) {
    while (quitCount == 0 && musicSongPos() < 40.0f) {
        step({SDLK_PAGEDOWN});
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(quitCount, 1);
    for (int i = 0; i < 5; i++) step({SDLK_PAGEDOWN});  // seeks past the end again: still one
    EXPECT_EQ(quitCount, 1);
    EXPECT_EQ(soundStreamGetTime(songClock.stream), soundStreamLengthMs(songClock.stream));
}

}  // namespace
