// The real song, when it has been built: its tables land in the ranges the show's reactions were
// tuned for, and the beat envelope pulses on every beat where the drums play.
#include <gtest/gtest.h>

#include <cmath>    // ceil, fabs
#include <cstdio>   // fopen
#include <cstdlib>  // getenv
#include <memory>

#include "mp3_decode.h"
#include "plot.h"  // patternFrame
#include "tables.h"

namespace {

// The stretches of song positions in which the song's drums play a kick on every beat.
struct DrumSpan {
    double from, to;
};
const DrumSpan drumSpans[] = {{1.0, 9.25}, {9.5, 10.0}, {14.0, 23.25}, {23.5, 31.0625}};

std::string songPath() {
    const char* path = getenv("TVL02_SONG");
    return path && *path ? path : ANALYSE_SONG;
}

bool songExists() {
    FILE* f = fopen(songPath().c_str(), "rb");
    if (f) fclose(f);
    return f != nullptr;
}

class RealSong : public ::testing::Test {
protected:
    // Decoded and analysed once for all the cases.
    static void SetUpTestSuite() {
        if (!songExists()) return;
        Pcm pcm;
        std::string error;
        if (!decodeMp3(songPath(), pcm, error)) return;
        samples = pcm.samples.size();
        tables.reset(new AnalysisTables(analysePcm(pcm, TABLE_FRAMES)));
    }
    static void TearDownTestSuite() { tables.reset(); }
    void SetUp() override {
        if (!songExists()) GTEST_SKIP() << "no song at " << songPath();
        ASSERT_TRUE(tables) << "the song at " << songPath() << " does not decode";
    }
    static float envelope(int frame) { return tables->envelope[(size_t)frame * TABLE_COLUMNS]; }
    static float level(int frame) { return tables->level[(size_t)frame * TABLE_COLUMNS + 1]; }
    static double meanLevel(double from, double to) {
        double sum = 0.0;
        int a = (int)patternFrame(from), b = (int)patternFrame(to);
        for (int f = a; f < b; f++) sum += level(f);
        return sum / (b - a);
    }

    static std::unique_ptr<AnalysisTables> tables;
    static size_t samples;
};

std::unique_ptr<AnalysisTables> RealSong::tables;
size_t RealSong::samples = 0;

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
    EXPECT_GE(s.levelMean, 0.28f);
    EXPECT_LE(s.levelMean, 0.38f);
    // Peaks "up to about 4.6": how far above the mean they reach is the mix's own dynamics (a
    // loud riser reaches 4.6), but a level that never passes 1 would leave Scene B without trails.
    EXPECT_GE(s.levelPeak, 1.0f);
    EXPECT_LE(s.levelPeak, 6.0f);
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
    double breakdown = meanLevel(10.5, 13.5);
    EXPECT_LT(breakdown, meanLevel(4.0, 9.0));
    EXPECT_LT(breakdown, meanLevel(15.5, 23.0));
    EXPECT_LT(breakdown, meanLevel(23.5, 30.0));
}

}  // namespace
