// The waveOut output device, playing the show's own song for real: under Wine through a
// PulseAudio null sink, which consumes the sound in real time. Wall-clock windows are long and
// their bounds wide (a loaded machine starves the audio threads now and then); a device that does
// not pace (one that takes the sound as fast as it is given), a clock that stands, jumps or runs
// back fails them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>  // sleep_for

#include "platform/platform.h"  // outputDevice
#include "platform/sound.h"

namespace {

std::string readSong() {
    std::string bytes;
    FILE* file = fopen(TVL02_BUILD_DIR "/data/Pavronic_Lume_Ora.mp3", "rb");
    if (!file) return bytes;
    char block[65536];
    size_t got;
    while ((got = fread(block, 1, sizeof block, file)) > 0) bytes.append(block, got);
    fclose(file);
    return bytes;
}

std::atomic<int> ends{0};

int countEnd(SoundStream*, void*, int, int) {
    ends++;
    return 1;
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

class WaveOutSound : public ::testing::Test {
protected:
    void SetUp() override {
        ends = 0;
        song = readSong();
        ASSERT_GT(song.size(), 100000u) << "the song of the Linux build's data";
        soundClose();
        currentSoundDevice = &outputDevice;
        ASSERT_EQ(soundInit(44100), 1) << "no sound device (under Wine: is the PulseAudio server up?)";
        stream = soundStreamOpen(song.data(), (int)song.size(), 0);
        ASSERT_NE(stream, nullptr);
        soundStreamSetEndCallback(stream, countEnd, 0);
        channel = soundStreamPlayPaused(stream);
        ASSERT_GE(channel, 0);
        // As in the show, where the song decodes during loading: the decoder has finished before
        // the clock is measured, and does not compete with the audio threads.
        soundStreamSetTime(stream, soundStreamLengthMs(stream));
    }
    void TearDown() override {
        soundClose();
        soundStreamClose(stream);
    }
    std::string song;
    SoundStream* stream = nullptr;
    int channel = -1;
};

TEST_F(WaveOutSound, PausedClockStandsOnItsSeek) {
    soundStreamSetTime(stream, 12345);
    EXPECT_EQ(soundStreamGetTime(stream), 12345);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(soundStreamGetTime(stream), 12345) << "paused, the clock stands";
}

// From the start the clock is never ahead of the time played; over two seconds of wall time it
// moves two seconds, never back and never by more than a device buffer or two at once.
TEST_F(WaveOutSound, ClockRunsInRealTimeAndNeverBack) {
    soundStreamSetTime(stream, 1000);
    soundSetPaused(channel, 0);
    // Nothing can have been heard before it was played: a clock that counts what is queued at the
    // device instead of what it has played runs ahead here.
    auto played = std::chrono::steady_clock::now();
    while (msSince(played) < 300)
        ASSERT_LE(soundStreamGetTime(stream) - 1000, msSince(played) + 15) << "ahead of the sound";
    int first = soundStreamGetTime(stream);
    auto start = std::chrono::steady_clock::now();
    int last = first;
    int biggestStep = 0;
    while (msSince(start) < 2000) {
        int now = soundStreamGetTime(stream);
        ASSERT_GE(now, last) << "the clock went back";
        if (now - last > biggestStep) biggestStep = now - last;
        last = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    double wall = msSince(start);
    int moved = last - first;
    EXPECT_GT(moved, wall / 2) << "the clock lags the wall clock";
    EXPECT_LT(moved, wall * 3 / 2) << "the sound is taken faster than it plays";
    EXPECT_LT(biggestStep, 100) << "the clock jumps instead of running";
}

TEST_F(WaveOutSound, SeekWhilePlayingMovesTheClockThere) {
    soundSetPaused(channel, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    soundStreamSetTime(stream, 60000);
    int after = soundStreamGetTime(stream);
    EXPECT_GE(after, 60000);
    EXPECT_LT(after, 60100);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    int later = soundStreamGetTime(stream);
    EXPECT_GT(later, 60200);
    EXPECT_LT(later, 61000);
}

TEST_F(WaveOutSound, PlayedToItsEndItEndsOnce) {
    int length = soundStreamLengthMs(stream);
    soundStreamSetTime(stream, length - 400);
    soundSetPaused(channel, 0);
    for (int polls = 0; ends == 0 && polls < 500; polls++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ends.load(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(ends.load(), 1) << "a finished stream does not end again";
    EXPECT_EQ(soundStreamGetTime(stream), length);
}

}  // namespace
