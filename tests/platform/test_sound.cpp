// The sound layer: decoding, the clock, seeks, end and loop handling on the caller clock, where
// every position is exact; and the output device on SDL's dummy driver.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>  // uint32_t
#include <cstdlib>  // setenv
#include <fstream>
#include <iterator>  // istreambuf_iterator
#include <string>
#include <thread>  // sleep_for
#include <vector>

#include "platform/platform.h"  // outputDevice
#include "platform/sound.h"
#include "support/environment.h"
#include "support/mp3_fixture.h"
#include "support/replay_random.h"  // nextSeed

namespace {

const long clickFrames = 50000;
const long firstClick = 10000;
const long secondClick = 30000;

// 50000 frames of silence with a positive click at 10000 and a negative one at 30000.
const std::string& clickMp3() {
    // Encoded on first use and kept for the whole run, so the tests share one copy.
    static const std::string mp3 = [] {
        std::vector<short> track = silentTrack(clickFrames);
        addClick(track, firstClick, 20000);
        addClick(track, secondClick, -15000);
        return encodeMp3(track);
    }();
    return mp3;
}

// Two seconds of sweep: every window of samples belongs to one position only.
const std::string& sweepMp3() {
    static const std::string mp3 = [] {
        std::vector<short> track = silentTrack(2 * FIXTURE_RATE);
        addSweep(track, 12000);
        return encodeMp3(track);
    }();
    return mp3;
}

// Counts that the callbacks write and the tests read. The counters are atomic so that a test can
// poll them while a callback comes from another thread. lastSyncName is a plain string and is used
// only on the caller clock.
struct Notifications {
    std::atomic<int> ends{0};
    std::atomic<int> syncs{0};
    std::atomic<int> endsWithData{0};
    std::string lastSyncName;
};
// One object for all tests, because the callbacks are plain functions; each fixture clears what it
// uses in SetUp.
Notifications heard;

int countEnd(SoundStream*, void* data, int, int) {
    heard.ends++;
    // An end notification is expected to pass null, so any data is counted separately and checked
    // later.
    if (data) heard.endsWithData++;
    return 1;
}

int countSync(SoundStream*, void* data, int length, int) {
    heard.syncs++;
    // The name is taken by its given length, without relying on a terminating zero.
    heard.lastSyncName.assign((const char*)data, (size_t)length);
    return 1;
}

// The first frame at which the clock reads ms, rounded up: 1 ms is 44.1 frames, so the answer is
// 45, since after 44 frames the clock still shows 0.
long firstFrameAt(int ms) { return ((long)ms * FIXTURE_RATE + 999) / 1000; }

// Searches from up to, but not including, to in one channel of the interleaved stereo mix. The
// first of several equally loud frames wins.
long loudestFrame(const std::vector<short>& mix, long from, long to, int channel) {
    long best = from;
    for (long i = from; i < to; i++)
        if (abs(mix[2 * i + channel]) > abs(mix[2 * best + channel])) best = i;
    return best;
}

class CallerClockSound : public ::testing::Test {
protected:
    void SetUp() override {
        heard.ends = 0;
        heard.syncs = 0;
        heard.endsWithData = 0;
        heard.lastSyncName.clear();
        soundClose();  // a layer another suite left up would keep its streams on the channels
        currentSoundDevice = &callerClock;
        ASSERT_EQ(soundInit(FIXTURE_RATE), 1);
    }
    void TearDown() override {
        for (SoundStream* stream : streams) soundStreamClose(stream);
        soundClose();
        currentSoundDevice = &outputDevice;
    }
    SoundStream* open(const std::string& mp3, int loop) {
        SoundStream* stream = soundStreamOpen(mp3.data(), (int)mp3.size(), loop);
        if (stream) streams.push_back(stream);
        return stream;
    }
    // Opened, on a channel, running, with the counting callbacks.
    SoundStream* play(const std::string& mp3, int loop) {
        SoundStream* stream = open(mp3, loop);
        if (!stream) return nullptr;
        soundStreamSetEndCallback(stream, countEnd, 0);
        soundStreamSetSyncCallback(stream, countSync, 0);
        soundSetPaused(soundStreamPlayPaused(stream), 0);
        return stream;
    }
    std::vector<short> advance(long frames) {
        std::vector<short> mix((size_t)frames * 2, 1);  // not zero: the advance must overwrite it
        soundCallerAdvance(frames, mix.data());
        return mix;
    }
    std::vector<SoundStream*> streams;
};

TEST_F(CallerClockSound, DecodesExactlyTheEncodedFrames) {
    SoundStream* stream = open(clickMp3(), 0);
    ASSERT_NE(stream, nullptr) << soundErrorDetail();
    EXPECT_EQ(soundStreamLengthFrames(stream), clickFrames);
    EXPECT_EQ(soundStreamLengthMs(stream), 1133);  // 50000 / 44.1 = 1133.8
}

// Encoder delay and padding removed: a click comes out on the sample it was encoded on.
TEST_F(CallerClockSound, ClicksLandOnTheirEncodedSamples) {
    ASSERT_NE(play(clickMp3(), 0), nullptr);
    std::vector<short> mix = advance(clickFrames);
    for (int channel = 0; channel < 2; channel++) {
        // The midpoint, frame 20000, separates the clicks, so each half holds just one.
        long first = loudestFrame(mix, 0, (firstClick + secondClick) / 2, channel);
        long second = loudestFrame(mix, (firstClick + secondClick) / 2, clickFrames, channel);
        EXPECT_EQ(first, firstClick) << "channel " << channel;
        EXPECT_EQ(second, secondClick) << "channel " << channel;
        // MP3 is lossy, so the peaks only have to come near the encoded 20000 and -15000, with the
        // right sign.
        EXPECT_GT(mix[2 * first + channel], 15000);
        EXPECT_LT(mix[2 * second + channel], -10000);
    }
}

TEST_F(CallerClockSound, ClockCountsMixedFramesInWholeMilliseconds) {
    SoundStream* stream = play(clickMp3(), 0);
    ASSERT_NE(stream, nullptr);
    struct Case { long frames; int ms; };
    // Milliseconds are rounded down: 44 frames are 0.998 ms and read 0, 45 read 1, and 44144 are
    // 1000.998 ms and still read 1000.
    const Case cases[] = {{0, 0}, {44, 0}, {45, 1}, {4410, 100}, {44100, 1000}, {44144, 1000}, {49999, 1133}};
    for (const Case& c : cases) {
        // Rewinding first makes each case count from zero instead of adding to the one before.
        soundStreamSetTime(stream, 0);
        advance(c.frames);
        EXPECT_EQ(soundStreamGetTime(stream), c.ms) << c.frames << " frames";
    }
}

TEST_F(CallerClockSound, EverySeekReadsBackAsItsMilliseconds) {
    SoundStream* stream = open(clickMp3(), 0);
    ASSERT_NE(stream, nullptr);
    // Catches rounding down twice: a seek to 1 ms that landed on frame 44 would read back as 0.
    for (int ms = 0; ms <= soundStreamLengthMs(stream); ms++) {
        soundStreamSetTime(stream, ms);
        ASSERT_EQ(soundStreamGetTime(stream), ms);
    }
}

// After a seek the mix continues with exactly the samples that playing up to there gives.
TEST_F(CallerClockSound, SeeksAreSampleAccurate) {
    SoundStream* stream = play(sweepMp3(), 0);
    ASSERT_NE(stream, nullptr);
    // At 1999 ms the window starts at frame 88156 of 88200, so it runs over the end, and the seek
    // that follows has to bring back a stream that has already finished.
    const int times[] = {1, 7, 250, 1000, 1999};
    for (int ms : times) {
        soundStreamSetTime(stream, 0);
        advance(firstFrameAt(ms));
        std::vector<short> played = advance(64);
        soundStreamSetTime(stream, ms);
        std::vector<short> sought = advance(64);
        EXPECT_EQ(sought, played) << ms << " ms";
    }
}

TEST_F(CallerClockSound, NegativeSeekCountsAsZero) {
    SoundStream* stream = play(sweepMp3(), 0);
    ASSERT_NE(stream, nullptr);
    std::vector<short> start = advance(64);
    // Moves well away from the start, so that the seek has something to undo.
    advance(20000);
    soundStreamSetTime(stream, -6713);
    EXPECT_EQ(soundStreamGetTime(stream), 0);
    EXPECT_EQ(advance(64), start);
}

TEST_F(CallerClockSound, PausedChannelHoldsItsPlaceAndIsSilent) {
    SoundStream* stream = open(sweepMp3(), 0);
    ASSERT_NE(stream, nullptr);
    int channel = soundStreamPlayPaused(stream);
    ASSERT_GE(channel, 0);
    // advance fills its buffer with ones beforehand, so zeros here prove that silence was written.
    EXPECT_EQ(advance(4410), std::vector<short>(4410 * 2, 0));  // prepared but paused
    EXPECT_EQ(soundStreamGetTime(stream), 0);
    soundSetPaused(channel, 0);
    advance(4410);
    soundSetPaused(channel, 1);
    EXPECT_EQ(advance(44100), std::vector<short>(44100 * 2, 0));
    // Only the 4410 frames mixed while running count, which is 100 ms; the paused second adds
    // nothing.
    EXPECT_EQ(soundStreamGetTime(stream), 100);
    soundSetPaused(channel, 0);
    advance(4410);
    EXPECT_EQ(soundStreamGetTime(stream), 200);
}

TEST_F(CallerClockSound, ChannelsAddUp) {
    SoundStream* one = play(sweepMp3(), 0);
    ASSERT_NE(one, nullptr);
    std::vector<short> single = advance(2000);
    SoundStream* two = play(sweepMp3(), 0);
    ASSERT_NE(two, nullptr);
    // The second stream starts at 0, so the first is rewound to line up with it.
    soundStreamSetTime(one, 0);
    std::vector<short> both = advance(2000);
    // The sweep's amplitude of 12000 leaves room for the doubled samples within 16 bits.
    for (size_t i = 0; i < single.size(); i++) ASSERT_EQ(both[i], 2 * single[i]) << "sample " << i;
}

TEST_F(CallerClockSound, NonLoopingStreamEndsOnceWhenPlayedPastItsEnd) {
    SoundStream* stream = play(clickMp3(), 0);
    ASSERT_NE(stream, nullptr);
    advance(clickFrames);
    EXPECT_EQ(heard.ends, 0) << "at its last frame it has not yet played past its end";
    // Frames 0 to 49999 are used up, so this one is the first beyond the end and triggers the
    // notification.
    advance(1);
    EXPECT_EQ(heard.ends, 1);
    EXPECT_EQ(heard.endsWithData, 0) << "the end notification carries no data";
    EXPECT_EQ(advance(44100), std::vector<short>(44100 * 2, 0));
    EXPECT_EQ(heard.ends, 1);
    // The clock stops at the stream's length, although another second has been mixed since.
    EXPECT_EQ(soundStreamGetTime(stream), soundStreamLengthMs(stream));
}

TEST_F(CallerClockSound, SeekBackAfterTheEndPlaysAndEndsAgain) {
    SoundStream* stream = play(clickMp3(), 0);
    ASSERT_NE(stream, nullptr);
    advance(clickFrames + 10);
    ASSERT_EQ(heard.ends, 1);
    // 1000 ms is frame 44100, so the next 100 frames stay inside the stream and must not end it.
    soundStreamSetTime(stream, 1000);
    advance(100);
    EXPECT_EQ(heard.ends, 1);
    // Only 5800 frames remain, so this passes the end a second time.
    advance(clickFrames);
    EXPECT_EQ(heard.ends, 2);
}

TEST_F(CallerClockSound, LoopingStreamWrapsToZeroWithoutEnding) {
    SoundStream* stream = play(sweepMp3(), 1);
    ASSERT_NE(stream, nullptr);
    long frames = soundStreamLengthFrames(stream);
    std::vector<short> start = advance(64);
    // Together with the 64 frames above this is exactly one pass, and the position reads 0 rather
    // than the length.
    advance(frames - 64);
    EXPECT_EQ(soundStreamGetTime(stream), 0);
    EXPECT_EQ(advance(64), start);
    advance(4410 - 64);
    EXPECT_EQ(soundStreamGetTime(stream), 100);
    // Three whole passes in one call lead back to the same place.
    advance(3 * frames);
    EXPECT_EQ(soundStreamGetTime(stream), 100);
    EXPECT_EQ(heard.ends, 0);
}

TEST_F(CallerClockSound, LoopingSeekPastTheEndWraps) {
    SoundStream* stream = open(sweepMp3(), 1);
    ASSERT_NE(stream, nullptr);
    // 2000 + 500 ms in a 2000 ms loop comes out at 500. The stream is on no channel, so seeking
    // and reading the time work without one.
    soundStreamSetTime(stream, soundStreamLengthMs(stream) + 500);
    EXPECT_EQ(soundStreamGetTime(stream), 500);
}

TEST_F(CallerClockSound, SyncPointsReportTheirNameAndNeverEnd) {
    SoundStream* stream = play(sweepMp3(), 0);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(soundStreamAddSyncPoint(stream, 500, "drop"), 1);
    // The stream is 2000 ms long, so a point at 5000 is refused.
    EXPECT_EQ(soundStreamAddSyncPoint(stream, 5000, "beyond"), 0);
    // This mixes frames 0 to 22049. The point sits on frame 22050, so it is reported only when the
    // next frame is mixed.
    advance(firstFrameAt(500));
    EXPECT_EQ(heard.syncs, 0);
    advance(1);
    EXPECT_EQ(heard.syncs, 1);
    EXPECT_EQ(heard.lastSyncName, "drop");
    // Stops at frame 66151 of 88200, short of the end, so neither callback has a reason to run
    // again.
    advance(44100);
    EXPECT_EQ(heard.syncs, 1);
    EXPECT_EQ(heard.ends, 0);
}

// The fixed seed yields the same bytes on every run, so a failure can be repeated.
std::string garbageBytes(size_t count) {
    std::string bytes(count, '\0');
    unsigned int seed = 1;
    for (char& byte : bytes) {
        seed = nextSeed(seed);
        byte = (char)(seed >> 24);
    }
    return bytes;
}

TEST_F(CallerClockSound, DataThatIsNotWholeMpegAudioDoesNotOpen) {
    const std::string& mp3 = clickMp3();
    struct Case { const char* what; std::string bytes; int error; };
    // Code 10 marks bytes that are not MPEG audio, and 11 marks a file that starts well but is cut
    // short, even by one byte. The JPEG start gives its length of 11 explicitly because it
    // contains zero bytes, which would otherwise end the string.
    const Case cases[] = {
        {"random bytes", garbageBytes(65536), 10},
        {"text", "These are words, not frames of MPEG audio.", 10},
        {"a JPEG start", std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00", 11) + garbageBytes(4000), 10},
        {"the first tenth", mp3.substr(0, mp3.size() / 10), 11},
        {"the first half", mp3.substr(0, mp3.size() / 2), 11},
        {"all but the last byte", mp3.substr(0, mp3.size() - 1), 11},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(open(c.bytes, 0), nullptr) << c.what;
        EXPECT_EQ(soundGetError(), c.error) << c.what;
        EXPECT_STRNE(soundErrorDetail(), "") << c.what;
    }
    // A length of 0 has its own code, 14, even though the pointer is good.
    EXPECT_EQ(soundStreamOpen(mp3.data(), 0, 0), nullptr);
    EXPECT_EQ(soundGetError(), 14);
    EXPECT_NE(open(mp3, 0), nullptr) << "the whole file opens";
    // A successful open clears the error left by the refused ones.
    EXPECT_EQ(soundGetError(), 0);
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The click file with its Info tag's MPEG frame count (big-endian, after the flags) set.
std::string withTagFrames(std::string mp3, uint32_t frames) {
    size_t tag = mp3.find("Info");
    for (int i = 0; i < 4; i++) mp3[tag + 8 + i] = (char)(frames >> (24 - 8 * i));
    return mp3;
}

// A tag claiming more frames than the bytes can hold is refused before the decoder is opened at
// the mix rate: opened there, it converts the count one frame at a time, minutes for the kept
// input. A count the bytes can hold passes the tag check and is measured against the frames
// (cut short), and the show's own song keeps its exact length.
TEST_F(CallerClockSound, TagClaimingMoreFramesThanTheBytesHoldDoesNotOpen) {
    const std::string& mp3 = clickMp3();  // 192 kbps: 627 bytes a frame, a 32 kbps one would be 104
    uint32_t frames = (uint32_t)mp3.size() / 104 + 1;
    struct Case { const char* what; std::string bytes; std::string detail; };
    const Case cases[] = {
        {"the kept input", fileBytes(TVL02_SOURCE_DIR "/fuzz/findings/mpg123-resampler-tag-frames.mp3"),
         "damaged: its header claims 4211081226 MPEG frames, but 644 bytes hold at most 25"},
        {"one frame over", withTagFrames(mp3, frames + 1),
         "damaged: its header claims " + std::to_string(frames + 1) + " MPEG frames, but " +
             std::to_string(mp3.size()) + " bytes hold at most " + std::to_string(frames)},
        {"as many as fit", withTagFrames(mp3, frames), "cut short or damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.empty());
        EXPECT_EQ(open(c.bytes, 0), nullptr);
        EXPECT_EQ(soundGetError(), 11);
        EXPECT_EQ(std::string(soundErrorDetail()).substr(0, c.detail.size()), c.detail);
    }
    SoundStream* song = open(fileBytes(TVL02_BUILD_DIR "/data/Pavronic_Lume_Ora.mp3"), 0);
    ASSERT_NE(song, nullptr) << soundErrorDetail();
    EXPECT_EQ(soundStreamLengthFrames(song), 9329796);
}

// A file at another sample rate is resampled to the mix rate, so its clock runs at the mix's
// speed: the length is the track's, in mix-rate frames and in milliseconds.
TEST_F(CallerClockSound, StreamAtAnotherRateIsResampledToTheMixRate) {
    const long frames = 2 * FIXTURE_RATE;
    for (int fileRate : {22050, 32000, 48000}) {
        SCOPED_TRACE(fileRate);
        std::string mp3 = encodeMp3(silentTrack(frames), 64, fileRate);
        SoundStream* stream = open(mp3, 0);
        ASSERT_NE(stream, nullptr) << soundErrorDetail();
        EXPECT_NEAR(soundStreamLengthFrames(stream), frames, 2);
        EXPECT_NEAR(soundStreamLengthMs(stream), 2000, 1);
        soundStreamSetTime(stream, 1500);
        EXPECT_EQ(soundStreamGetTime(stream), 1500);
    }
}

// A mix rate the decoder cannot reach from the file's rate leaves it without an output format:
// the open fails and says why instead of measuring a stream that has no rate.
TEST_F(CallerClockSound, StreamTheDecoderCannotBringToTheMixRateDoesNotOpen) {
    soundClose();
    ASSERT_EQ(soundInit(96000), 1);
    EXPECT_EQ(open(clickMp3(), 0), nullptr);
    EXPECT_EQ(soundGetError(), 10);
    EXPECT_STREQ(soundErrorDetail(), "sampled at 44100 Hz, which cannot be played at 96000 Hz");
}

TEST_F(CallerClockSound, NothingOpensOrPlaysBeforeInit) {
    soundClose();
    EXPECT_EQ(open(clickMp3(), 0), nullptr);
    EXPECT_EQ(soundGetError(), 2);
    ASSERT_EQ(soundInit(FIXTURE_RATE), 1);
    SoundStream* stream = open(clickMp3(), 0);
    ASSERT_NE(stream, nullptr);
    // The stream outlives the layer: it can no longer be put on a channel, but TearDown still
    // closes it.
    soundClose();
    EXPECT_EQ(soundStreamPlayPaused(stream), -1);
    EXPECT_EQ(soundGetError(), 2);
}

TEST_F(CallerClockSound, InitAgainKeepsThePlayingStream) {
    SoundStream* stream = play(clickMp3(), 0);
    ASSERT_NE(stream, nullptr);
    advance(4410);
    // A repeated init at the same rate succeeds and changes nothing, so the two advances add up to
    // 200 ms. Another rate is refused with code 1 while the layer is up.
    EXPECT_EQ(soundInit(FIXTURE_RATE), 1);
    advance(4410);
    EXPECT_EQ(soundStreamGetTime(stream), 200);
    EXPECT_EQ(soundInit(48000), 0);
    EXPECT_EQ(soundGetError(), 1);
}

TEST_F(CallerClockSound, ThirtyTwoChannelsThenNoFreeOne) {
    std::vector<short> track = silentTrack(2000);
    addSweep(track, 1000);
    std::string shortMp3 = encodeMp3(track);
    // Channels are handed out from 0 upwards, and a paused stream occupies one just as a running
    // stream does.
    for (int i = 0; i < SOUND_CHANNELS; i++) {
        SoundStream* stream = open(shortMp3, 0);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(soundStreamPlayPaused(stream), i);
        EXPECT_EQ(soundStreamPlayPaused(stream), i) << "a playing stream keeps its channel";
    }
    SoundStream* extra = open(shortMp3, 0);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(soundStreamPlayPaused(extra), -1);
    EXPECT_EQ(soundGetError(), 16);
    soundStreamClose(streams[5]);
    // Already closed above, so it has to leave the list or TearDown would close it a second time.
    streams.erase(streams.begin() + 5);
    EXPECT_EQ(soundStreamPlayPaused(extra), 5) << "a closed stream frees its channel";
}

// The output device on SDL's dummy driver: real time, so only monotonic and "once" are exact.
class DeviceSound : public ::testing::Test {
protected:
    void SetUp() override {
        heard.ends = 0;
        driver = saveVariable("SDL_AUDIODRIVER");
        soundClose();  // a layer another suite left up would answer the init itself
        currentSoundDevice = &outputDevice;
    }
    void TearDown() override {
        soundClose();
        restoreVariable(driver);
    }
    SavedVariable driver;
};

TEST_F(DeviceSound, DummyDeviceClockRunsForwardAndEndsOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(soundInit(FIXTURE_RATE), 1);
    const std::string& mp3 = clickMp3();
    SoundStream* stream = soundStreamOpen(mp3.data(), (int)mp3.size(), 0);
    ASSERT_NE(stream, nullptr);
    soundStreamSetEndCallback(stream, countEnd, 0);
    int channel = soundStreamPlayPaused(stream);
    ASSERT_GE(channel, 0);
    soundStreamSetTime(stream, 300);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(soundStreamGetTime(stream), 300) << "paused, the clock stands";
    soundSetPaused(channel, 0);

    int last = 300;
    int between = 0;
    int length = soundStreamLengthMs(stream);
    // Plays about 0.8 s; the bound only keeps a broken device from hanging the suite.
    for (int polls = 0; heard.ends == 0 && polls < 5000; polls++) {
        int now = soundStreamGetTime(stream);
        ASSERT_GE(now, last) << "the clock went back";
        if (now > 300 && now < length) between++;
        last = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(heard.ends, 1);
    EXPECT_GT(between, 0) << "the clock passed through the stream, not only its ends";
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(heard.ends, 1) << "a finished stream does not end again";
    EXPECT_EQ(soundStreamGetTime(stream), length);
    soundClose();
    soundStreamClose(stream);
}

TEST_F(DeviceSound, NoUsableDeviceFailsWithCode3) {
    // A driver name that SDL does not know makes the device fail to open on any machine.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(soundInit(FIXTURE_RATE), 0);
    EXPECT_EQ(soundGetError(), 3);
}

}  // namespace

