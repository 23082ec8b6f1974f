// The real song, when it has been built: its tables land in the ranges the show's reactions were
// tuned for, the beat envelope pulses on every beat where the drums play, and the level brings
// out the intro's bolts and the scenes' trails as they were designed.
#include <gtest/gtest.h>

#include <cmath>    // ceil, fabs, sqrt
#include <memory>
#include <string>
#include <utility>  // move

#include "plot.h"  // patternFrame
#include "real_song.h"
#include "tables.h"

namespace {

// The stretches of song positions in which the song's drums play a kick on every beat.
struct DrumSpan {
    double from, to;
};
const DrumSpan drumSpans[] = {{1.0, 9.25}, {9.5, 10.0}, {14.0, 23.25}, {23.5, 31.0625}};

// The tables come from the suite's setup entry, made once for all the tests' processes.
class RealSong : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!songExists()) return;
        RealSongTables read;
        if (!readRealSongTables(ANALYSE_SONG_TABLES, read, problem)) return;
        samples = read.samples;
        tables.reset(new AnalysisTables(std::move(read.tables)));
    }
    static void TearDownTestSuite() {
        tables.reset();
        problem.clear();
    }
    void SetUp() override {
        if (!songExists()) GTEST_SKIP() << "no song at " << songPath();
        ASSERT_TRUE(tables) << problem;
    }
    static float envelope(int frame) { return tables->envelope[(size_t)frame * TABLE_COLUMNS]; }
    static float level(int frame) { return tables->level[(size_t)frame * TABLE_COLUMNS + 1]; }
    static double meanLevel(double from, double to) {
        double sum = 0.0;
        int a = (int)patternFrame(from), b = (int)patternFrame(to);
        for (int f = a; f < b; f++) sum += level(f);
        return sum / (b - a);
    }

    // The share of the frames from song position `from` to `to` whose level exceeds `threshold`.
    static double shareAbove(double from, double to, float threshold) {
        int a = (int)patternFrame(from), b = (int)patternFrame(to), count = 0;
        for (int f = a; f < b; f++) count += level(f) > threshold;
        return (double)count / (b - a);
    }

    static std::unique_ptr<AnalysisTables> tables;
    static size_t samples;
    static std::string problem;
};

double correlation(const std::vector<double>& x, const std::vector<double>& y) {
    double mx = 0.0, my = 0.0;
    for (size_t i = 0; i < x.size(); i++) mx += x[i], my += y[i];
    mx /= x.size();
    my /= y.size();
    double sxy = 0.0, sxx = 0.0, syy = 0.0;
    for (size_t i = 0; i < x.size(); i++) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    return sxy / sqrt(sxx * syy);
}

std::unique_ptr<AnalysisTables> RealSong::tables;
size_t RealSong::samples = 0;
std::string RealSong::problem;

TEST_F(RealSong, IsAsLongAsTheTables) {
    EXPECT_GE(samples, (size_t)TABLE_FRAMES * 1764);
}

TEST_F(RealSong, StatisticsLandInTheShowsRanges) {
    TableStats s = tableStats(*tables);
    EXPECT_GE(s.binMeanMin, 0.15f);
    EXPECT_LE(s.binMeanMin, 0.4f);
    EXPECT_GE(s.binMeanMax, 0.7f);
    EXPECT_LE(s.binMeanMax, 1.2f);
    EXPECT_GE(s.spectrumPeak, 10.0f);  // "in the tens"
    EXPECT_LE(s.spectrumPeak, 100.0f);
    EXPECT_GE(s.beatPeakMin, 1.2f);
    EXPECT_LE(s.beatPeakMax, 2.5f);
    EXPECT_GE(s.levelMean, 0.30f);
    EXPECT_LE(s.levelMean, 0.36f);
    EXPECT_GE(s.levelPeak, 3.5f);  // "up to about 4.6"
    EXPECT_LE(s.levelPeak, 5.5f);
}

TEST_F(RealSong, EnvelopePulsesOnEveryBeatWhereTheDrumsPlay) {
    std::vector<int> peaks = envelopePeaks(*tables, 0, 1.0f);
    for (const DrumSpan& span : drumSpans) {
        for (int beat = (int)ceil(span.from * 16); beat < span.to * 16; beat++) {
            double frame = patternFrame(beat / 16.0);
            bool found = false;
            for (int p : peaks) found = found || fabs(p - frame) <= 2.0;
            EXPECT_TRUE(found) << "beat " << beat << " (song position " << beat / 16.0 << ")";
        }
    }
}

TEST_F(RealSong, PulsesFallBackToZeroWithinSixFrames) {
    std::vector<int> peaks = envelopePeaks(*tables, 0, 0.01f);
    for (size_t i = 0; i < peaks.size(); i++) {
        int p = peaks[i];
        bool another = i + 1 < peaks.size() && peaks[i + 1] <= p + 6;
        if (another || p + 6 >= tables->frames) continue;
        EXPECT_EQ(envelope(p + 6), 0.0f) << "pulse at frame " << p;
    }
}

TEST_F(RealSong, LevelIsQuietInTheBreakdownAndHighInTheDrops) {
    double breakdown = meanLevel(10.0, 14.0);
    EXPECT_LT(breakdown, meanLevel(4.0, 9.0));
    EXPECT_LT(breakdown, 0.5 * meanLevel(15.5, 23.5));
    EXPECT_LT(breakdown, 0.5 * meanLevel(23.5, 25.5));
    EXPECT_LT(breakdown, 0.5 * meanLevel(25.5, 31.0));
}

// The intro's bolts vanish at a level of 0.04 and below.
TEST_F(RealSong, LevelKeepsTheIntroBoltsAlive) {
    for (int f = 0; f < (int)patternFrame(1.0); f++) EXPECT_GT(level(f), 0.04f) << "frame " << f;
}

// The intro's and the outro's bolts read as glowing lines from a level of about 1: the crackle
// and the sweep carry the intro there on every frame, the returning crackle the outro.
TEST_F(RealSong, LevelMakesTheIntroAndOutroBoltsGlow) {
    double intro = meanLevel(0.05, 0.95), outro = meanLevel(30.1, 31.3);
    EXPECT_GE(intro, 0.8);
    EXPECT_LE(intro, 2.5);
    EXPECT_GE(outro, 0.6);
    EXPECT_LE(outro, 2.5);
    for (int f = (int)patternFrame(0.05); f < (int)patternFrame(0.95); f++) EXPECT_GT(level(f), 0.3f) << "frame " << f;
}

// Scene A's trails start above a level of about 0.39, Scene B's above about 0.64.
TEST_F(RealSong, LevelShowsTrailsOftenInBothScenes) {
    EXPECT_GE(shareAbove(1.0, 10.0, 0.39f), 0.30);
    EXPECT_GE(shareAbove(15.5, 31.0, 0.64f), 0.15);
}

// Hits coincide with kicks often enough, but a level keyed to the beat would follow its envelope.
TEST_F(RealSong, LevelIsNotKeyedToTheBeat) {
    std::vector<double> x, y;
    for (const DrumSpan& span : drumSpans) {
        for (int f = (int)patternFrame(span.from); f < (int)patternFrame(span.to); f++) {
            x.push_back(level(f));
            y.push_back(envelope(f));
        }
    }
    EXPECT_LT(correlation(x, y), 0.5);
}

}  // namespace
