// The song clock on the caller clock: the song is an MP3 made in memory and read
// through the archive as a loose, unlisted file, and the test moves the clock by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <unistd.h>  // chdir

#include <cstdlib>  // getenv, setenv, unsetenv
#include <string>
#include <vector>

#include "core/demo.h"  // quitCount
#include "core/music.h"
#include "platform/platform.h"  // outputDevice
#include "platform/sound.h"
#include "support/environment.h"
#include "support/mp3_fixture.h"
#include "support/temp_dir.h"

namespace {

// Tests the song clock by starting an in-memory MP3 on a backend whose time moves when the test
// advances it, then comparing stream milliseconds, song positions and quitCount with worked
// values. The first fixture writes the song to a temporary directory and selects that backend
// before a start. musicStream, musicChannel, frozenPos and quitCount are globals shared with the
// code under test, so the fixture resets them around each test. Fatal starts have their own
// fixture, because there musicStart ends the process and has to run in a child.
const char* const songFile = "song-under-test.mp3";
const float tempo = 143.0f;

// 61 s: long enough for the 60000 ms row of the clock table.
const std::string& songMp3() {
    // Encoded on the first call and kept, so later tests write the same bytes without encoding 61
    // s of audio again.
    static const std::string mp3 = [] {
        std::vector<short> track = silentTrack(61L * FIXTURE_RATE);
        addClick(track, FIXTURE_RATE, 12000);
        return encodeMp3(track);
    }();
    return mp3;
}

// Widened to long before the multiplication, so a large ms does not overflow int; the division
// comes last to keep the fraction of a second.
void advanceMs(int ms) { soundCallerAdvance((long)ms * FIXTURE_RATE / 1000, nullptr); }

// What the clock must give for a stream time: double arithmetic, rounded to float once.
float songPosAt(int ms) { return (float)(ms / 60000.0 * 143.0 / 16.0); }

class MusicClock : public ::testing::Test {
protected:
    void SetUp() override {
        if (songClock.stream) musicClose();  // a song another suite left open would keep the channel
        songClock = SongClock{};
        quitCount = 0;
        dir = enterTempDir();
        writeFile(songFile, songMp3());
        currentSoundDevice = &callerClock;
    }
    void TearDown() override {
        musicClose();
        songClock = SongClock{};
        quitCount = 0;
        currentSoundDevice = &outputDevice;
        leaveTempDir(dir);
    }
    void start(int loop) {
        musicStart(songFile, tempo, loop);
        ASSERT_NE(songClock.stream, nullptr);
        ASSERT_GE(songClock.channel, 0);
    }
    TempDir dir;
};

TEST_F(MusicClock, StartPlaysFromZeroAtTheGivenTempo) {
    start(0);
    EXPECT_EQ(bpm, tempo);
    EXPECT_EQ(soundStreamGetTime(songClock.stream), 0);
    EXPECT_EQ(soundStreamLengthFrames(songClock.stream), 61L * FIXTURE_RATE);
    advanceMs(1000);
    EXPECT_EQ(soundStreamGetTime(songClock.stream), 1000) << "started and un-paused";
}

TEST_F(MusicClock, SongPosIsStreamTimeInPatterns) {
    start(0);
    struct Case { int ms; float songPos; };
    // 7, 9 and 21 ms come out differently when the arithmetic is done in float.
    const Case cases[] = {{0, 0.0f}, {60000, 8.9375f}, {7, songPosAt(7)}, {9, songPosAt(9)},
                          {21, songPosAt(21)}, {33333, songPosAt(33333)}};
    for (const Case& c : cases) {
        soundStreamSetTime(songClock.stream, c.ms);
        EXPECT_EQ(musicSongPos(), c.songPos) << c.ms << " ms";
    }
    soundStreamSetTime(songClock.stream, 6713);
    float almostOne = musicSongPos();
    EXPECT_LT(almostOne, 1.0f);
    EXPECT_GT(almostOne, 0.9999f);
}

TEST_F(MusicClock, SongPosToMsTruncatesTowardZero) {
    start(0);
    struct Case { float songPos; int ms; };
    // Half a pattern is 3356.64 ms and gives 3356; the negative half gives -3356, where rounding
    // down would give -3357.
    const Case cases[] = {{0.0f, 0}, {1.0f, 6713}, {0.5f, 3356}, {2.5f, 16783}, {8.9375f, 60000},
                          {-1.0f, -6713}, {-0.5f, -3356}};
    for (const Case& c : cases) EXPECT_EQ(songPosToMs(c.songPos), c.ms) << c.songPos;
}

TEST_F(MusicClock, SeekMovesTheStreamToThePattern) {
    start(0);
    struct Case { float songPos; int ms; };
    const Case cases[] = {{1.0f, 6713}, {0.0f, 0}, {2.5f, 16783}, {8.9375f, 60000}, {4.0f, 26853},
                          {-1.0f, 0}};  // before the start: the stream treats it as 0
    for (const Case& c : cases) {
        advanceMs(1234);
        musicSeek(c.songPos);
        EXPECT_EQ(soundStreamGetTime(songClock.stream), c.ms) << c.songPos;
    }
}

// Frozen, every read gives the frozen value; the stream plays on from the frozen point and is
// pulled back to it once it has played 100 ms past it, or lies before it (a seek, a wrap).
TEST_F(MusicClock, FrozenClockReturnsItsValueAndPullsTheStreamBack) {
    start(0);
    advanceMs(10000);
    const float frozenAt = 1.2345f;  // not a value the running clock would give
    const int frozenMs = songPosToMs(frozenAt);
    songClock.frozenPos = frozenAt;
    EXPECT_EQ(musicSongPos(), frozenAt);
    EXPECT_EQ(soundStreamGetTime(songClock.stream), frozenMs) << "from 10 s, past the stretch";
    struct Step {
        int advanceMs;   // the music goes on between frames
        int expectedMs;  // where the stream is after the read (to a ms: the fixture's rate rounds)
    } steps[] = {{40, frozenMs + 40}, {50, frozenMs + 90}, {20, frozenMs}, {700, frozenMs}, {0, frozenMs}};
    for (const Step& step : steps) {
        advanceMs(step.advanceMs);
        EXPECT_EQ(musicSongPos(), frozenAt);
        EXPECT_NEAR(soundStreamGetTime(songClock.stream), step.expectedMs, 1) << "after " << step.advanceMs << " ms";
    }
    for (float seekTo : {5.0f, 0.5f}) {
        musicSeek(seekTo);
        EXPECT_EQ(musicSongPos(), frozenAt) << "a seek while frozen is undone by the next read";
        EXPECT_EQ(soundStreamGetTime(songClock.stream), frozenMs) << seekTo;
    }

    songClock.frozenPos = 0.0f;  // released: the music goes on from the frozen point
    EXPECT_EQ(musicSongPos(), songPosAt(frozenMs));
    advanceMs(1000);
    EXPECT_EQ(musicSongPos(), songPosAt(frozenMs + 1000));
}

TEST_F(MusicClock, FreezingAtZeroLeavesTheClockRunning) {
    start(0);
    songClock.frozenPos = musicSongPos();  // what the Pause key stores
    EXPECT_EQ(songClock.frozenPos, 0.0f);
    advanceMs(1000);
    EXPECT_EQ(musicSongPos(), songPosAt(1000));
    EXPECT_EQ(soundStreamGetTime(songClock.stream), 1000) << "a running read does not seek";
}

TEST_F(MusicClock, NonLoopingSongEndRaisesQuitCountOnce) {
    start(0);
    long frames = soundStreamLengthFrames(songClock.stream);
    soundCallerAdvance(frames - 1, nullptr);
    EXPECT_EQ(quitCount, 0);
    soundCallerAdvance(10, nullptr);
    EXPECT_EQ(quitCount, 1);
    soundCallerAdvance(frames, nullptr);
    EXPECT_EQ(quitCount, 1);
}

TEST_F(MusicClock, LoopingSongFallsBackToZeroWithoutQuitting) {
    start(1);
    long frames = soundStreamLengthFrames(songClock.stream);
    soundCallerAdvance(frames + FIXTURE_RATE, nullptr);
    EXPECT_EQ(quitCount, 0);
    EXPECT_EQ(musicSongPos(), songPosAt(1000));
}

TEST_F(MusicClock, SyncNotificationLeavesQuitCountAlone) {
    start(0);
    ASSERT_EQ(soundStreamAddSyncPoint(songClock.stream, 500, "cue"), 1);
    advanceMs(1000);
    EXPECT_EQ(quitCount, 0);
}

TEST_F(MusicClock, StartingTwiceStartsNoSecondChannel) {
    start(0);
    SoundStream* first = songClock.stream;
    int channel = songClock.channel;
    musicStart(songFile, tempo, 0);
    EXPECT_EQ(songClock.channel, channel);
    EXPECT_NE(songClock.stream, first);
    advanceMs(1000);
    EXPECT_EQ(soundStreamGetTime(first), 1000) << "the first stream plays on";
    EXPECT_EQ(soundStreamGetTime(songClock.stream), 0) << "the second one was never started";
    soundStreamClose(first);
}

TEST_F(MusicClock, CloseStopsTheClockAndFreesTheChannel) {
    start(0);
    musicClose();
    EXPECT_EQ(songClock.stream, nullptr);
    EXPECT_EQ(songClock.channel, -1);
    start(0);  // and a new start plays again
    advanceMs(500);
    EXPECT_EQ(soundStreamGetTime(songClock.stream), 500);
}

TEST(MusicEvents, OnlyTheEndNotificationRaisesQuitCount) {
    struct Case { const char* data; int raise; };
    char name[] = "sync point";
    // The pointer decides, not the text: null marks the end, while an empty name is still a sync
    // point and raises nothing.
    const Case cases[] = {{nullptr, 1}, {name, 0}, {"", 0}};
    for (const Case& c : cases) {
        quitCount = 0;
        EXPECT_EQ(onStreamEvent(nullptr, (void*)c.data, 0, 0), 1);
        EXPECT_EQ(quitCount, c.raise) << (c.data ? c.data : "null");
    }
    quitCount = 0;
}

TEST(MusicErrors, ErrorTextTable) {
    struct Case { int code; const char* text; };
    // Codes outside the table on either side, -1, 19 and 1000, get the fallback text. The
    // comparison is exact, including the trailing space for code 12.
    const Case cases[] = {
        {-1, "Unknown error"},
        {0, "No errors"},
        {1, "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first."},
        {3, "Error initializing output device."},
        {11, "Error loading file"},
        {12, "Not enough memory "},
        {17, "Recording not supported on this device"},
        {18, "Required Mediaplayer codec is not installed"},
        {19, "Unknown error"},
        {1000, "Unknown error"},
    };
    for (const Case& c : cases) EXPECT_STREQ(fmodErrorText(c.code), c.text) << c.code;
}

// Fatal starts. A death test runs the test again in a child process, which must find the song
// files of the parent's directory (named in the environment) and leave their removal to it.
class MusicStartFailure : public ::testing::Test {
protected:
    void SetUp() override {
        currentSoundDevice = &callerClock;
        const char* parentDir = getenv(dirVariable);
        if (parentDir) {
            ASSERT_EQ(chdir(parentDir), 0);
            return;
        }
        dir = enterTempDir();
        setenv(dirVariable, dir.path.c_str(), 1);
        owner = true;
        writeFile(songFile, songMp3());
        writeFile("garbage.mp3", std::string(4096, 'x'));
        writeFile("short.mp3", songMp3().substr(0, songMp3().size() / 2));
    }
    void TearDown() override {
        currentSoundDevice = &outputDevice;
        if (!owner) return;
        unsetenv(dirVariable);
        leaveTempDir(dir);
    }
    static constexpr const char* dirVariable = "TVL02_MUSIC_TEST_DIR";
    TempDir dir;
    bool owner = false;
};

TEST_F(MusicStartFailure, SongThatDoesNotDecodeIsFatal) {
    // A fatal start exits with status 0, the same as a normal end, so the message on stderr is
    // what identifies the failure.
    EXPECT_EXIT(musicStart("garbage.mp3", tempo, 0), ::testing::ExitedWithCode(0),
                "error: error decoding the song: not MPEG audio");
    EXPECT_EXIT(musicStart("short.mp3", tempo, 0), ::testing::ExitedWithCode(0),
                "error: error decoding the song: cut short or damaged");
}

TEST_F(MusicStartFailure, MissingSongIsFatal) {
    EXPECT_EXIT(musicStart("no-such-song.mp3", tempo, 0), ::testing::ExitedWithCode(0),
                "error: error opening file: no-such-song.mp3");
}

TEST_F(MusicStartFailure, NoOutputDeviceIsFatalWithItsErrorText) {
    currentSoundDevice = &outputDevice;
    SavedVariable driver = saveVariable("SDL_AUDIODRIVER");
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EXIT(musicStart(songFile, tempo, 0), ::testing::ExitedWithCode(0),
                "error: Error initializing output device\\.");
    restoreVariable(driver);
}

}  // namespace
