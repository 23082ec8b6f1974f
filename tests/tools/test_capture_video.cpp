// The capture tool's video side: its command line, the frame-to-sample clock against the song
// clock, the range's sound, the bench table's arithmetic, its failures (no ffmpeg, no place to
// write, a fatal error, an interrupt: never a file left behind), and real captures of the real
// data when the build has it: a video that ffprobe reads as asked, a flash on its frame, and a
// lossless file that holds exactly the frames written as PNGs.
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>    // kill, SIGINT
#include <spawn.h>
#include <sys/stat.h>  // stat
#include <sys/wait.h>  // waitpid
#include <unistd.h>    // pipe, read, close, usleep

#include <algorithm>  // sort
#include <climits>    // LONG_MAX
#include <cmath>    // llroundl, fabs
#include <cstdio>
#include <cstdlib>  // getenv
#include <cstring>  // memcmp
#include <dirent.h>
#include <filesystem>  // remove_all
#include <map>
#include <sstream>  // istringstream
#include <string>
#include <vector>

#include "bench_stats.h"
#include "capture_test_support.h"
#include "capture_show.h"   // mixSong
#include "core/demo.h"      // showTempo, quitCount
#include "core/music.h"     // musicStream, bpm, musicSongPos, musicClose
#include "encoder.h"        // findOnPath
#include "frame_clock.h"
#include "platform/platform.h"  // outputDevice
#include "platform/sound.h"
#include "support/mp3_fixture.h"
#include "support/temp_dir.h"
#include "wav_file.h"

// POSIX leaves this declaration to the program. startProgram copies the child's environment from
// it.
extern char** environ;

// ---- the command line

TEST(CaptureVideoArgs, ModesRatesAndRanges) {
    struct Line {
        std::vector<const char*> args;
        CaptureMode mode;
        long fpsNum, fpsDen;
        float from, to;  // to < 0: not given
        int lossless, width, height;
    } lines[] = {
        {{"--size", "1280x720", "--aspect", "16:9", "--fps", "60", "--out", "show.mp4"}, CAPTURE_VIDEO, 60, 1, 0, -1,
         0, 1280, 720},
        {{"--out", "show.mp4"}, CAPTURE_VIDEO, 60, 1, 0, -1, 0, 640, 480},  // 60 fps by default
        {{"--fps", "60000/1001", "--out", "show.mkv", "--lossless"}, CAPTURE_VIDEO, 60000, 1001, 0, -1, 1, 640, 480},
        {{"--fps", "120/2", "--out", "a.mp4"}, CAPTURE_VIDEO, 60, 1, 0, -1, 0, 640, 480},  // reduced
        {{"--fps", "24000/1001", "--from", "1", "--to", "2.5", "--out", "a.mp4"}, CAPTURE_VIDEO, 24000, 1001, 1.0f,
         2.5f, 0, 640, 480},
        {{"--frames", "dir", "--size", "641x361", "--from", "3.9", "--to", "4.1"}, CAPTURE_FRAMES, 60, 1, 3.9f, 4.1f,
         0, 641, 361},  // odd sizes are fine for PNGs
        {{"--bench", "--size", "640x480"}, CAPTURE_BENCH, 30, 1, 0, -1, 0, 640, 480},
        {{"--bench", "--from", "-2", "--to", "0.5", "--size", "333x333"}, CAPTURE_BENCH, 30, 1, -2.0f, 0.5f, 0, 333,
         333},
        {{"--still", "4", "--out", "f.png", "--size", "1x1"}, CAPTURE_STILL, 60, 1, 0, -1, 0, 1, 1},
    };
    for (const Line& line : lines) {
        CaptureOptions o;
        std::string error;
        ASSERT_TRUE(parse(line.args, &o, &error)) << error;
        EXPECT_EQ(o.mode, line.mode) << line.args[0];
        // Rates are compared in lowest terms: 120/2 has to come back as 60 and 1.
        EXPECT_EQ(o.fpsNum, line.fpsNum) << line.args[0];
        EXPECT_EQ(o.fpsDen, line.fpsDen) << line.args[0];
        EXPECT_EQ(o.from, line.from) << line.args[0];
        if (line.to >= 0) {
            EXPECT_EQ(o.to, line.to) << line.args[0];
        } else {
            EXPECT_GT(o.to, 1000.0f) << "no --to: the whole song";
        }
        EXPECT_EQ(o.lossless, line.lossless);
        EXPECT_EQ(o.width, line.width);
        EXPECT_EQ(o.height, line.height);
    }
}

TEST(CaptureVideoArgs, RefusedLinesSayWhy) {
    struct Line {
        std::vector<const char*> args;
        // A fragment of the expected message. Odd sizes are refused for video, lossless too,
        // though the table above takes 641x361 for PNG frames and 333x333 for the bench. A range
        // from 1 to 1 is empty because its end is not part of it.
        const char* reason;
    } lines[] = {
        {{"--size", "641x360", "--out", "a.mp4"}, "even width and height"},
        {{"--size", "640x361", "--out", "a.mkv", "--lossless"}, "even width and height"},
        {{"--fps", "0", "--out", "a.mp4"}, "bad --fps 0"},
        {{"--fps", "60/0", "--out", "a.mp4"}, "bad --fps 60/0"},
        {{"--fps", "29.97", "--out", "a.mp4"}, "bad --fps 29.97"},
        {{"--fps", "1001/1", "--out", "a.mp4"}, "bad --fps 1001/1"},
        {{"--fps", "1/2", "--out", "a.mp4"}, "bad --fps 1/2"},
        {{"--fps", "-30", "--out", "a.mp4"}, "bad --fps -30"},
        {{"--fps", "60/", "--out", "a.mp4"}, "bad --fps 60/"},
        {{"--from", "2", "--to", "1", "--out", "a.mp4"}, "empty range"},
        {{"--from", "1", "--to", "1", "--frames", "d"}, "empty range"},
        {{"--from", "one", "--out", "a.mp4"}, "bad --from one"},
        {{"--to", "", "--out", "a.mp4"}, "bad --to"},
        {{"--bench", "--fps", "60"}, "fixed 30 fps"},
        {{"--bench", "--out", "a.mp4"}, "--bench writes nothing"},
        {{"--frames", "d", "--out", "a.mp4"}, "give one of them"},
        {{"--frames", "d", "--lossless"}, "--lossless is for video"},
        {{"--still", "1", "--out", "f.png", "--fps", "30"}, "--still P takes no"},
        {{"--out", "frame.PNG"}, "needs --still P"},
        {{"--size", "640x360"}, "nothing to do"},
    };
    for (const Line& line : lines) {
        CaptureOptions o;
        std::string error;
        EXPECT_FALSE(parse(line.args, &o, &error)) << line.reason;
        EXPECT_NE(error.find(line.reason), std::string::npos) << "wanted \"" << line.reason << "\", got: " << error;
    }
}

// ---- the frame clock

static const FrameRate rates[] = {{60, 1}, {60000, 1001}, {30, 1}, {24000, 1001}, {50, 1}};

TEST(FrameClock, EveryFrameIsAtItsRoundedSampleWithoutDrift) {
    const long showFrames = 12694;  // the song's length at 60 fps
    for (FrameRate fps : rates) {
        long previous = 0;
        // Whole-number division gives the shorter step. At 60000/1001 a frame lasts 735.735
        // samples, so steps are 735 or 736; at 60 it is 735 exactly and the longer step does not
        // occur.
        long long small = 44100LL * fps.den / fps.num;  // the two step lengths: small, small + 1
        for (long k = 0; k <= showFrames; k++) {
            long s = sampleFrameOf(k, fps);
            long double exact = (long double)k * 44100 * fps.den / fps.num;
            ASSERT_LE(std::fabs((double)(s - exact)), 0.5) << fps.num << "/" << fps.den << " frame " << k;
            // Halves go away from zero: frame 100 at 60000/1001 lies at 73573.5 and must give
            // 73574. The bound above would accept 73573 as well.
            ASSERT_EQ(s, (long)llroundl(exact)) << fps.num << "/" << fps.den << " frame " << k;
            if (k > 0) {
                long step = s - previous;
                ASSERT_TRUE(step == small || step == small + 1) << "frame " << k << " steps " << step;
            }
            previous = s;
        }
    }
    // At 60 fps a frame is exactly 735 sample frames.
    EXPECT_EQ(sampleFrameOf(showFrames, {60, 1}), showFrames * 735);
}

// The same frames at 60 fps and at 60000/1001 drift apart by one frame in 1001: the fraction is
// kept exact, not taken as 59.94.
TEST(FrameClock, FractionalRateIsExact) {
    FrameRate ntsc = {60000, 1001};
    // 60000 frames of 1001/60000 second are 1001 seconds. At 60 fps the same time takes 60060
    // frames, and 60060 * 735 is again 44144100 samples.
    EXPECT_EQ(sampleFrameOf(60000, ntsc), 1001L * 44100);
    EXPECT_EQ(sampleFrameOf(60000, ntsc), sampleFrameOf(60060, {60, 1}));
}

// A song made in memory on the caller clock: the song clock must read, frame by frame, the
// position that the capture's own arithmetic plans with.
class CaptureSongClock : public ::testing::Test {
protected:
    void SetUp() override {
        quitCount = 0;
        songClock = SongClock{};
        currentSoundDevice = &callerClock;
        ASSERT_TRUE(soundInit(FIXTURE_RATE));
        std::vector<short> track = silentTrack(songFrames);
        addClick(track, clickFrame, 12000);
        mp3 = encodeMp3(track);
        songClock.stream = soundStreamOpen(mp3.data(), (int)mp3.size(), 0);
        ASSERT_NE(songClock.stream, nullptr);
        ASSERT_EQ(soundStreamLengthFrames(songClock.stream), songFrames);
        bpm = showTempo;
        songClock.channel = soundStreamPlayPaused(songClock.stream);
        soundSetPaused(songClock.channel, 0);
    }
    void TearDown() override {
        musicClose();
        currentSoundDevice = &outputDevice;
        quitCount = 0;
    }
    static constexpr long songFrames = 8L * FIXTURE_RATE;
    static constexpr long clickFrame = 150000;
    std::string mp3;
};

TEST_F(CaptureSongClock, TheShowReadsThePlannedPositionOfEveryFrame) {
    for (FrameRate fps : rates) {
        soundStreamSetTime(songClock.stream, 0);
        ShowClock clock = {fps, 0};
        for (long k = 0; sampleFrameOf(k, fps) < songFrames; k++) {
            advanceClock(&clock, k);
            ASSERT_EQ(musicSongPos(), songPosAtSample(sampleFrameOf(k, fps), showTempo))
                << fps.num << "/" << fps.den << " frame " << k;
        }
    }
}

TEST_F(CaptureSongClock, RangesHoldExactlyTheFramesInside) {
    struct Case {
        FrameRate fps;
        float from, to;
    } cases[] = {{{60, 1}, 0.0f, 1e9f}, {{60, 1}, 0.5f, 1.0f}, {{60000, 1001}, 0.25f, 0.75f},
                 {{30, 1}, -3.0f, 0.1f}, {{24000, 1001}, 1.0f, 1e9f}, {{60, 1}, 5.0f, 9.0f}};
    for (const Case& c : cases) {
        FrameRange range = framesOfRange(c.fps, showTempo, c.from, c.to, songFrames);
        // The definition of a range, written out per frame: the start counts, the end does not,
        // and no frame at or past the song's end belongs.
        auto inside = [&](long k) {
            long s = sampleFrameOf(k, c.fps);
            float p = songPosAtSample(s, showTempo);
            return s < songFrames && p >= c.from && p < c.to;
        };
        SCOPED_TRACE(testing::Message() << c.fps.num << "/" << c.fps.den << " " << c.from << ".." << c.to);
        // A pattern lasts 960 / 143 = 6.71 seconds, so the eight seconds end near position 1.19
        // and the case from 5.0 lies wholly behind them.
        if (c.from > songPosAtSample(songFrames, showTempo)) {
            EXPECT_EQ(range.first, range.end);  // beyond the song: nothing
            continue;
        }
        ASSERT_LT(range.first, range.end);
        for (long k = range.first; k < range.end; k++) ASSERT_TRUE(inside(k)) << k;
        // With both neighbours outside, the range is also as long as it can be. Frame 0 has none
        // before it, as when from is -3.
        if (range.first > 0) {
            EXPECT_FALSE(inside(range.first - 1));
        }
        EXPECT_FALSE(inside(range.end));
    }
}

// The sound of a range starts at its first frame's sample: the click of the song lies as far into
// the mix as it lies after that sample, and the clock is back at 0 afterwards.
TEST_F(CaptureSongClock, TheRangesSoundStartsAtItsFirstFrame) {
    FrameRate fps = {60, 1};
    FrameRange range = framesOfRange(fps, showTempo, 0.4f, 0.6f, songFrames);
    long from = sampleFrameOf(range.first, fps), to = sampleFrameOf(range.end, fps);
    ASSERT_LT(from, clickFrame);
    ASSERT_GT(to, clickFrame);
    std::vector<short> mix = mixSong(from, to);
    ASSERT_EQ((long)mix.size(), 2 * (to - from));
    long peak = 0;
    for (long i = 0; i < to - from; i++)
        if (std::abs(mix[2 * i]) > std::abs(mix[2 * peak])) peak = i;
    // MP3 coding does not keep the samples exactly, so the peak may sit up to two sample frames
    // off.
    EXPECT_NEAR(peak, clickFrame - from, 2);
    EXPECT_EQ(musicSongPos(), 0.0f);
    // Past the song's end the mix is silence, and the song has not ended for the clock.
    std::vector<short> tail = mixSong(songFrames - 100, songFrames + 100);
    // The tail asked for is 100 sample frames inside the song and 100 past it; at two shorts each,
    // the part past the end is entries 200 to 399.
    for (long i = 200; i < 400; i++) EXPECT_EQ(tail[i], 0) << i;
    EXPECT_EQ(quitCount, 0);
}

// ---- the bench table

TEST(BenchStats, PercentilesAreRanksOfTheSortedTimes) {
    struct Case {
        std::vector<double> values;
        // The expected values are nearest ranks, q times the count rounded up: 0.5 of four is rank
        // 2, 0.95 of four is 3.8 and so rank 4, 0.95 of twenty is rank 19. An empty list gives 0.
        double q, expected;
    } cases[] = {
        {{5, 1, 4, 2, 3}, 0.5, 3},
        {{4, 1, 3, 2}, 0.5, 2},  // the lower middle one
        {{7}, 0.95, 7},
        {{}, 0.5, 0},
        {{20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 0.95, 19},
        {{1, 2, 3, 100}, 0.95, 100},
    };
    for (Case& c : cases) EXPECT_EQ(percentileOf(c.values, c.q), c.expected) << c.values.size();
}

TEST(BenchStats, FramesFallIntoTheScriptsWindows) {
    // Positions on both sides of every switch; ours 3 ms and GL 1 ms each, one slow frame.
    std::vector<FrameTime> frames;
    // Each switch belongs to the window it opens: 1.0 counts for Scene A, 15.5 for Scene B and
    // 30.0 for the outro.
    for (float p : {0.0f, 0.999f, 1.0f, 8.0f, 15.499f, 15.5f, 29.999f, 30.0f, 31.5f})
        frames.push_back({p, 0.003, 0.001});
    // Ten times slower but still three parts ours to one part GL, so the shares stay at 0.75 and
    // 0.25 while the 95th percentile moves.
    frames.push_back({20.0f, 0.030, 0.010});
    long expectedFrames[] = {2, 3, 3, 2, 10};
    for (int w = 0; w < 5; w++) {
        BenchRow row = benchRowOf(frames, benchWindows[w]);
        EXPECT_EQ(row.frames, expectedFrames[w]) << benchWindows[w].name;
        EXPECT_NEAR(row.median, 0.004, 1e-12) << benchWindows[w].name;
        EXPECT_NEAR(row.oursShare, 0.75, 1e-9) << benchWindows[w].name;
        EXPECT_NEAR(row.glShare, 0.25, 1e-9) << benchWindows[w].name;
    }
    // Of three frames the 95th percentile is the third, 30 + 10 ms. Scene A has no slow frame and
    // stays at 4 ms.
    EXPECT_NEAR(benchRowOf(frames, benchWindows[2]).p95, 0.040, 1e-12);  // Scene B holds the slow one
    EXPECT_NEAR(benchRowOf(frames, benchWindows[1]).p95, 0.004, 1e-12);
}

// ---- the WAV file

TEST(CaptureWav, HeaderAndSamplesAreLittleEndianPcm) {
    // The file is written by relative name, so the test works in a folder of its own and leaves it
    // before the checks on the bytes, which can end the test early.
    TempDir dir = enterTempDir();
    std::vector<short> samples = {0, -1, 32767, -32768, 258, -258};
    // The count is in stereo sample frames: six shorts are three.
    ASSERT_TRUE(writeWav("sound.wav", samples.data(), 3, 44100));
    FILE* file = fopen("sound.wav", "rb");
    ASSERT_NE(file, nullptr);
    unsigned char bytes[64] = {};
    size_t got = fread(bytes, 1, sizeof bytes, file);
    fclose(file);
    leaveTempDir(dir);
    ASSERT_EQ(got, 44u + 12u);
    // Bytes are put together from the lowest up, so the check does not depend on the machine's
    // byte order. The top byte is made unsigned before the shift by 24, which could overflow an
    // int.
    auto u32 = [&](int at) { return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | (unsigned)bytes[at + 3] << 24; };
    auto u16 = [&](int at) { return bytes[at] | bytes[at + 1] << 8; };
    EXPECT_EQ(memcmp(bytes, "RIFF", 4), 0);
    // The RIFF size leaves out the first eight bytes: 56 - 8 = 48.
    EXPECT_EQ(u32(4), 36u + 12u);
    EXPECT_EQ(memcmp(bytes + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(u16(20), 1);  // PCM
    EXPECT_EQ(u16(22), 2);  // stereo
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(28), 44100u * 4);
    EXPECT_EQ(u16(32), 4);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(memcmp(bytes + 36, "data", 4), 0);
    EXPECT_EQ(u32(40), 12u);
    // 258 is 0x0102, stored as 02 01; with the bytes swapped it would read 513.
    for (size_t i = 0; i < samples.size(); i++) EXPECT_EQ((short)u16(44 + 2 * (int)i), samples[i]) << i;
}

// ---- running the tool

struct Running {
    // pid stays -1 when nothing was started, and finishTool then reports exit code -1. output is
    // the read end of the child's pipe, which finishTool closes.
    pid_t pid = -1;
    int output = -1;
};

// A program with its own argument list (argv[0] its path) and environment (PATH replaced when
// path is given), standard output and error on one pipe.
static Running startProgram(const std::vector<std::string>& args, const char* path = nullptr) {
    std::vector<std::string> environment;
    // The comparison takes in the equals sign, so only PATH itself is dropped and not a name that
    // begins with it.
    for (char** e = environ; *e; e++)
        if (!path || strncmp(*e, "PATH=", 5) != 0) environment.push_back(*e);
    if (path) environment.push_back(std::string("PATH=") + path);
    // Pointers are taken only once environment is complete: another push_back could move the
    // strings. Both lists end with a null pointer, as posix_spawn expects.
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (std::string& e : environment) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    int ends[2];
    Running run;
    if (pipe(ends) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 2);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    // posix_spawn takes argv[0] as a path and does not search PATH, so a replaced PATH changes
    // only what the started program finds.
    if (posix_spawn(&run.pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) run.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to go, or the read loop in finishTool would never see the end of
    // the output.
    close(ends[1]);
    run.output = ends[0];
    return run;
}

static Running startTool(std::vector<std::string> args, const char* path = nullptr) {
    args.insert(args.begin(), captureTool);
    return startProgram(args, path);
}

static RunResult finishTool(Running run) {
    RunResult result;
    // Output is drained before waitpid: a child that fills the pipe would block in its write and
    // never exit.
    char chunk[4096];
    ssize_t got;
    while ((got = read(run.output, chunk, sizeof chunk)) > 0) result.output.append(chunk, (size_t)got);
    close(run.output);
    int status = 0;
    if (run.pid < 0 || waitpid(run.pid, &status, 0) < 0) return result;
    // A program ended by a signal keeps exitCode -1 and gets its signal number instead, so a crash
    // is not taken for an ordinary failure.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    return result;
}

static RunResult runTool(const std::vector<std::string>& args, const char* path = nullptr) {
    return finishTool(startTool(args, path));
}

static RunResult runProgram(const std::vector<std::string>& args) { return finishTool(startProgram(args)); }

static std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    // A missing folder lists as empty, which the fatal error test uses for a frames folder that
    // may not be there.
    if (!dir) return names;
    while (dirent* entry = readdir(dir))
        if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0) names.push_back(entry->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

static std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += n + " ";
    return text;
}

static bool haveFfmpeg() { return !findOnPath("ffmpeg").empty() && !findOnPath("ffprobe").empty(); }

static bool haveDisplay() { return getenv("DISPLAY") || getenv("WAYLAND_DISPLAY"); }

// A macro and not a function, because GTEST_SKIP returns from where it stands: inside a function
// only that function would end and the test would go on.
#define REQUIRE_REAL_CAPTURE()                                                                      \
    do {                                                                                           \
        if (!buildHasRealData()) GTEST_SKIP() << "this build has stand-in data only";              \
        if (!haveDisplay()) GTEST_SKIP() << "no display: run under xvfb-run";                      \
        if (!haveFfmpeg()) GTEST_SKIP() << "no ffmpeg and ffprobe: apt-get install ffmpeg";        \
    } while (0)

class CaptureRun : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/tvl02-capture-video-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string folder;
};

TEST_F(CaptureRun, WithoutFfmpegNothingIsRenderedOrWritten) {
    // Both values replace the child's PATH; a null path would let it keep the real one and find an
    // installed ffmpeg.
    for (const char* path : {"", "/nonexistent/bin"}) {
        RunResult run = runTool({"--data", buildDir, "--size", "640x360", "--out", folder + "/show.mp4"}, path);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("ffmpeg is not installed"), std::string::npos) << run.output;
        // A carriage return and bracket begin the progress bar, so their absence shows that no
        // frame was reported.
        EXPECT_EQ(run.output.find("\r["), std::string::npos) << "it rendered: " << run.output;
        EXPECT_TRUE(filesIn(folder).empty()) << joined(filesIn(folder));
    }
}

TEST_F(CaptureRun, AnUnwritableOutputIsRefusedBeforeRendering) {
    if (!haveFfmpeg()) GTEST_SKIP() << "no ffmpeg: the missing encoder is reported first";
    struct Case {
        std::string out, reason;
    } cases[] = {
        {folder + "/no-such-folder/show.mp4", "cannot write " + folder + "/no-such-folder/show.mp4"},
        {folder, "cannot write " + folder + ": it is a folder"},
    };
    for (const Case& c : cases) {
        RunResult run = runTool({"--data", buildDir, "--size", "640x360", "--out", c.out});
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("\r["), std::string::npos) << "it rendered: " << run.output;
        EXPECT_TRUE(filesIn(folder).empty()) << joined(filesIn(folder));
    }
}

// The show's fatal error ends the process at once; what it had begun to write goes with it.
TEST_F(CaptureRun, AFatalErrorOfTheShowLeavesNoFile) {
    if (!haveFfmpeg()) GTEST_SKIP() << "no ffmpeg: the missing encoder is reported first";
    std::string empty = folder + "/no-data";
    ASSERT_EQ(mkdir(empty.c_str(), 0755), 0);
    std::string out = folder + "/out";
    ASSERT_EQ(mkdir(out.c_str(), 0755), 0);
    struct Case {
        std::vector<std::string> args;
    } cases[] = {{{"--out", out + "/show.mp4"}}, {{"--frames", out + "/frames"}}};
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--data", empty, "--size", "640x360"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult run = runTool(args);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("error opening datafile.dat"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("removed the unfinished"), std::string::npos) << run.output;
        std::vector<std::string> left = filesIn(out);
        std::vector<std::string> inFrames = filesIn(out + "/frames");
        // The frames folder itself may stay, but nothing in it.
        EXPECT_TRUE(left.empty() || (left.size() == 1 && left[0] == "frames")) << joined(left);
        EXPECT_TRUE(inFrames.empty()) << joined(inFrames);
    }
}

// ---- real captures

// ffprobe's flat output as key=value pairs, quotes removed.
static std::map<std::string, std::string> probe(const std::string& file) {
    std::map<std::string, std::string> values;
    RunResult result = runProgram({findOnPath("ffprobe"), "-v", "error", "-show_entries",
                                   "stream=codec_type,codec_name,width,height,r_frame_rate,duration,nb_frames,"
                                   "start_time,sample_rate,channels:format=format_name",
                                   "-of", "flat", file});
    // Each line looks like streams.stream.0.codec_name="h264" or streams.stream.0.width=640. Lines
    // without an equals sign are passed over, and the last line may lack its newline.
    size_t start = 0;
    while (start < result.output.size()) {
        size_t end = result.output.find('\n', start);
        if (end == std::string::npos) end = result.output.size();
        std::string line = result.output.substr(start, end - start);
        size_t eq = line.find('=');
        if (eq != std::string::npos) {
            std::string value = line.substr(eq + 1);
            if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
            values[line.substr(0, eq)] = value;
        }
        start = end + 1;
    }
    return values;
}

TEST_F(CaptureRun, TenSecondsOfVideoPlayWithTheirSound) {
    REQUIRE_REAL_CAPTURE();
    FrameRate fps = {60000, 1001};
    std::string out = folder + "/show.mp4";
    RunResult run = runTool({"--data", buildDir, "--size", "640x360", "--aspect", "16:9", "--fps", "60000/1001",
                             "--from", "1", "--to", "2.5", "--out", out});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"show.mp4"}) << "temporaries left behind";
    EXPECT_NE(run.output.find("\r["), std::string::npos) << "no progress bar: " << run.output;
    std::map<std::string, std::string> info = probe(out);
    // Looked at before the lookups below, since operator[] adds an empty entry for a missing key.
    // A stream that is not there thus fails as an empty string.
    ASSERT_FALSE(info.empty()) << "ffprobe read nothing";
    EXPECT_NE(info["format.format_name"].find("mp4"), std::string::npos);
    EXPECT_EQ(info["streams.stream.0.codec_type"], "video");
    EXPECT_EQ(info["streams.stream.0.codec_name"], "h264");
    EXPECT_EQ(info["streams.stream.0.width"], "640");
    EXPECT_EQ(info["streams.stream.0.height"], "360");
    EXPECT_EQ(info["streams.stream.0.r_frame_rate"], "60000/1001");
    EXPECT_EQ(info["streams.stream.1.codec_type"], "audio");
    EXPECT_EQ(info["streams.stream.1.sample_rate"], "44100");
    EXPECT_EQ(info.count("streams.stream.2.codec_type"), 0u) << "more than two streams";
    // The range ends well inside the song, so LONG_MAX can stand for its length.
    FrameRange range = framesOfRange(fps, showTempo, 1.0f, 2.5f, LONG_MAX);
    long frames = range.end - range.first;
    EXPECT_EQ(info["streams.stream.0.nb_frames"], std::to_string(frames));
    double frame = (double)fps.den / fps.num;
    double video = atof(info["streams.stream.0.duration"].c_str());
    double audio = atof(info["streams.stream.1.duration"].c_str());
    // Half a frame allows for rounding in the container but not for a frame lost or added.
    EXPECT_NEAR(video, frames * frame, frame / 2);
    EXPECT_NEAR(audio, video, frame) << "the sound is not as long as the picture";
    // 1.5 * 960 / 143 is 10.07 seconds; the range starts and ends on whole frames, hence two
    // frames of room.
    EXPECT_NEAR(video, 1.5 * 960.0 / 143.0, 2 * frame);  // 1.5 patterns: ten seconds
    EXPECT_NEAR(atof(info["streams.stream.0.start_time"].c_str()), 0.0, 1e-6);
    EXPECT_NEAR(atof(info["streams.stream.1.start_time"].c_str()), 0.0, 1e-6);
}

static double meanBrightness(const Image& image) {
    double sum = 0;
    for (unsigned char v : image.rgb) sum += v;
    // All channels count alike, so the result runs from 0 to 255; an image with no bytes gives 0.
    return image.rgb.empty() ? 0 : sum / image.rgb.size();
}

// For the tool's own PNGs k counts from the start of the song, not of the range: 1571 gives
// /001571.png.
static std::string frameName(const std::string& folder, long k) {
    char name[32];
    snprintf(name, sizeof name, "/%06ld.png", k);
    return folder + name;
}

// The flash of breakpoint 4.0 starts at full strength: the frame where the brightness jumps is
// the one heard at the breakpoint's time, 4 * 960000 / 143 ms, within one frame.
TEST_F(CaptureRun, TheFlashLandsOnTheFrameOfItsTime) {
    REQUIRE_REAL_CAPTURE();
    FrameRate fps = {60, 1};
    std::string frames = folder + "/frames";
    RunResult run = runTool({"--data", buildDir, "--size", "320x180", "--aspect", "16:9", "--fps", "60", "--from",
                             "3.9", "--to", "4.1", "--frames", frames});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    FrameRange range = framesOfRange(fps, showTempo, 3.9f, 4.1f, LONG_MAX);
    std::vector<std::string> names = filesIn(frames);
    ASSERT_EQ((long)names.size(), range.end - range.first) << joined(names);
    std::vector<double> brightness;
    for (long k = range.first; k < range.end; k++) {
        Image image;
        ASSERT_TRUE(readPng(frameName(frames, k), &image)) << k;
        ASSERT_EQ(image.width, 320);
        ASSERT_EQ(image.height, 180);
        brightness.push_back(meanBrightness(image));
    }
    long jump = 1;
    for (long i = 1; i < (long)brightness.size(); i++)
        if (brightness[i] - brightness[i - 1] > brightness[jump] - brightness[jump - 1]) jump = i;
    long k = range.first + jump;
    long planned = range.first;  // the first frame planned at or past the breakpoint
    while (songPosAtSample(sampleFrameOf(planned, fps), showTempo) < 4.0f) planned++;
    EXPECT_GT(brightness[jump] - brightness[jump - 1], 20.0) << "no flash seen";
    EXPECT_EQ(k, planned) << "the flash is on frame " << k;
}

// The tool's own loop, through its report of every frame it draws: frame k at the song position
// of sample frame round(k x 44100 / fps), from the start of the song to the end of the range;
// the written frames are those of the range.
TEST_F(CaptureRun, EveryFrameIsDrawnAtItsPlannedSampleFrame) {
    REQUIRE_REAL_CAPTURE();
    struct Case { FrameRate fps; const char* text; } cases[] = {{{60, 1}, "60"}, {{30, 1}, "30"}, {{60000, 1001}, "60000/1001"}};
    setenv("TVL02_REPORT_SONGPOS", "1", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string frames = folder + "/" + std::to_string(c.fps.num);
        RunResult run = runTool({"--data", buildDir, "--size", "64x36", "--aspect", "16:9", "--fps", c.text, "--from",
                                 "0.2", "--to", "0.3", "--frames", frames});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::vector<double> drawn;
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);) {
            size_t at = line.find("songpos ");  // the progress bar on standard error may come first
            if (at != std::string::npos) drawn.push_back(atof(line.c_str() + at + 8));
        }
        FrameRange range = framesOfRange(c.fps, showTempo, 0.2f, 0.3f, LONG_MAX);
        ASSERT_EQ((long)drawn.size(), range.end);
        for (long k = 0; k < range.end; k++)
            ASSERT_NEAR(drawn[k], songPosAtSample(sampleFrameOf(k, c.fps), showTempo), 1e-6) << "frame " << k;
        std::vector<std::string> names = filesIn(frames);
        ASSERT_EQ((long)names.size(), range.end - range.first);
        EXPECT_EQ(names.front(), frameName("", range.first).substr(1));
    }
    unsetenv("TVL02_REPORT_SONGPOS");
}

// FFV1 keeps the RGB frames bit for bit: the lossless file decodes to the very frames that a
// second run wrote as PNGs (so both runs drew the same show, and the pipe kept rows and channels).
TEST_F(CaptureRun, TheLosslessFileHoldsTheFramesOfThePngs) {
    REQUIRE_REAL_CAPTURE();
    std::string out = folder + "/show.mkv", frames = folder + "/frames";
    std::vector<std::string> common = {"--data", buildDir, "--size", "320x180", "--aspect", "16:9", "--fps", "30",
                                       "--from", "0.95", "--to", "1.05"};
    std::vector<std::string> video = common, pngs = common;
    video.insert(video.end(), {"--lossless", "--out", out});
    pngs.insert(pngs.end(), {"--frames", frames});
    RunResult first = runTool(video);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    RunResult second = runTool(pngs);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    std::map<std::string, std::string> info = probe(out);
    EXPECT_EQ(info["streams.stream.0.codec_name"], "ffv1");
    EXPECT_EQ(info["streams.stream.1.codec_name"], "flac");
    EXPECT_NE(info["format.format_name"].find("matroska"), std::string::npos);

    std::string decoded = folder + "/decoded";
    ASSERT_EQ(mkdir(decoded.c_str(), 0755), 0);
    RunResult decode = runProgram({findOnPath("ffmpeg"), "-v", "error", "-nostdin", "-i", out, "-pix_fmt", "rgb24",
                                   decoded + "/%06d.png"});
    ASSERT_EQ(decode.exitCode, 0) << decode.output;
    FrameRange range = framesOfRange({30, 1}, showTempo, 0.95f, 1.05f, LONG_MAX);
    ASSERT_EQ((long)filesIn(decoded).size(), range.end - range.first);
    // Differing frames are counted, not asserted one by one, so a failure tells whether one frame
    // is off or the whole range.
    int differing = 0;
    for (long k = range.first; k < range.end; k++) {
        Image fromVideo, fromPng;
        // ffmpeg numbers its files from 1 while the tool uses the frame's number in the song:
        // frame 192, the first here, is compared with 000001.png.
        ASSERT_TRUE(readPng(frameName(decoded, k - range.first + 1), &fromVideo)) << k;
        ASSERT_TRUE(readPng(frameName(frames, k), &fromPng)) << k;
        if (fromVideo.rgb != fromPng.rgb) differing++;
    }
    EXPECT_EQ(differing, 0) << "of " << range.end - range.first << " frames";
}

TEST_F(CaptureRun, AnInterruptLeavesNoFile) {
    REQUIRE_REAL_CAPTURE();
    std::string out = folder + "/show.mp4";
    // No range is given, so the whole song is being captured and the tool has plenty left to do
    // when the signal comes.
    Running run = startTool({"--data", buildDir, "--size", "320x180", "--fps", "30", "--out", out});
    // Needed before the kill below: process id -1 would send SIGINT to every process the user may
    // signal.
    ASSERT_GT(run.pid, 0);
    // Interrupted while the encoder writes: once its temporary has grown.
    bool writing = false;
    // At most 3600 * 50 ms, three minutes.
    for (int i = 0; i < 3600 && !writing; i++) {
        usleep(50000);
        for (const std::string& name : filesIn(folder)) {
            struct stat info;
            if (name.find(".part") != std::string::npos && stat((folder + "/" + name).c_str(), &info) == 0 &&
                info.st_size > 0)
                writing = true;
        }
    }
    // Sent even if nothing was seen to be written, so that finishTool does not wait for the
    // capture of the whole song before the assertion fails.
    kill(run.pid, SIGINT);
    RunResult result = finishTool(run);
    ASSERT_TRUE(writing) << result.output;
    // 130 is 128 plus SIGINT's 2, returned by an ordinary exit; a tool killed by the signal would
    // leave exitCode at -1.
    EXPECT_EQ(result.exitCode, 130) << result.output;
    EXPECT_NE(result.output.find("interrupted"), std::string::npos) << result.output;
    EXPECT_TRUE(filesIn(folder).empty()) << joined(filesIn(folder));
}

TEST_F(CaptureRun, TheBenchTableCoversTheWindowsOfTheRange) {
    if (!buildHasRealData()) GTEST_SKIP() << "this build has stand-in data only";
    if (!haveDisplay()) GTEST_SKIP() << "no display: run under xvfb-run";
    RunResult run = runTool({"--data", buildDir, "--bench", "--size", "320x240", "--from", "0.9", "--to", "1.1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    FrameRange range = framesOfRange({30, 1}, showTempo, 0.9f, 1.1f, LONG_MAX);
    // The range is split at 1.0: frames 182 to 201 are intro, 202 to 221 Scene A, and the whole
    // song row has all 40.
    FrameRange intro = framesOfRange({30, 1}, showTempo, 0.9f, 1.0f, LONG_MAX);
    struct Row {
        const char* name;
        long frames;
    } rows[] = {{"intro (below 1)", intro.end - intro.first},
                {"Scene A (1 to 15.5)", range.end - intro.end},
                {"Scene B (15.5 to 30)", 0},
                {"outro (from 30)", 0},
                {"whole song", range.end - range.first}};
    for (const Row& row : rows) {
        // The newline ties the name to the start of a line, so the same words elsewhere in the
        // output do not match.
        size_t at = run.output.find(std::string("\n") + row.name);
        ASSERT_NE(at, std::string::npos) << row.name << "\n" << run.output;
        long frames = -1;
        double median = -1, p95 = -1, ours = -1, gl = -1;
        // Reading starts behind the newline and the name, whose own digits would otherwise be in
        // the way. The result counts the five numbers; a percent sign is matched but not counted.
        ASSERT_EQ(sscanf(run.output.c_str() + at + 1 + strlen(row.name), "%ld %lf %lf %lf%% %lf%%", &frames, &median,
                         &p95, &ours, &gl),
                  5)
            << run.output;
        EXPECT_EQ(frames, row.frames) << row.name;
        // A window without frames has no times to compare.
        if (frames > 0) {
            EXPECT_GT(median, 0.0) << row.name;
            EXPECT_GE(p95, median) << row.name;
            // The shares are read back as printed, so their rounding needs some room.
            EXPECT_NEAR(ours + gl, 100.0, 0.2) << row.name;
        }
    }
}
