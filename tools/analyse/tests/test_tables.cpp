// The tables as a whole: their size, silence, padding, independence of the master volume, and
// the statistics the tool prints.
#include <gtest/gtest.h>

#include <cmath>  // fabs

#include "level.h"  // LEVEL_FLOOR
#include "plot.h"   // patternFrame, trailShares
#include "signals.h"
#include "tables.h"

namespace {

// A few seconds of a small groove: kicks, hats and a bass line.
Pcm groove(float volume) {
    Pcm pcm = silentPcm(8.0);
    addKickTrack(pcm, 1, 18, 0.7f * volume);
    for (int i = 0; i < 70; i++) addHat(pcm, 0.5 + i * beatSeconds(1) / 2, 0.15f * volume, i);
    addSine(pcm, 0.5, 7.5, 110.0, 0.1f * volume);
    return pcm;
}

TEST(Tables, HaveTheShowsRowCountWhateverTheInputLength) {
    AnalysisTables tables = analysePcm(groove(1.0f), TABLE_FRAMES);
    EXPECT_EQ(tables.frames, 5289);
    EXPECT_EQ(tables.spectrum.size(), 5289u * 128u);
    EXPECT_EQ(tables.envelope.size(), 5289u * 4u);
    EXPECT_EQ(tables.level.size(), 5289u * 4u);
    // Past the end of the 8 s input everything reads as silence.
    for (size_t i = 200 * 128; i < tables.spectrum.size(); i++) ASSERT_EQ(tables.spectrum[i], 0.0f);
    for (size_t i = 200 * 4; i < tables.level.size(); i++) ASSERT_EQ(tables.level[i], 0.0f);
    for (size_t i = 210 * 4; i < tables.envelope.size(); i++) ASSERT_EQ(tables.envelope[i], 0.0f);
}

TEST(Tables, SilenceGivesZeroEverywhere) {
    for (int rate : {44100, 48000}) {
        AnalysisTables tables = analysePcm(silentPcm(5.0, rate), 200);
        for (float v : tables.spectrum) ASSERT_EQ(v, 0.0f);
        for (float v : tables.envelope) ASSERT_EQ(v, 0.0f);
        for (float v : tables.level) ASSERT_EQ(v, 0.0f);
    }
}

TEST(Tables, DecoderNoiseBelowHalfAStepCountsAsSilence) {
    Pcm pcm = silentPcm(2.0);
    for (size_t i = 0; i < pcm.samples.size(); i++) pcm.samples[i] = (i % 2 ? 1.0f : -1.0f) / 70000.0f;
    for (int f = 0; f < 50; f++) EXPECT_TRUE(frameIsSilent(pcm, f));
    pcm.samples[1764 * 7 + 100] = 1.0f / 30000.0f;
    EXPECT_FALSE(frameIsSilent(pcm, 7));
    EXPECT_TRUE(frameIsSilent(pcm, 8));
    EXPECT_TRUE(frameIsSilent(pcm, 60));  // beyond the end
}

// The song's own loudness sets the scale: a quieter master gives the same tables.
TEST(Tables, MasterVolumeDoesNotMoveTheTables) {
    AnalysisTables loud = analysePcm(groove(1.0f), 200);
    AnalysisTables quiet = analysePcm(groove(0.25f), 200);
    auto expectClose = [](const std::vector<float>& a, const std::vector<float>& b, const char* name) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); i++)
            ASSERT_NEAR(a[i], b[i], 1e-4 * (1.0 + fabs(a[i]))) << name << " index " << i;
    };
    expectClose(loud.spectrum, quiet.spectrum, "spectrum");
    expectClose(loud.envelope, quiet.envelope, "envelope");
    expectClose(loud.level, quiet.level, "level");
}

TEST(Tables, SameInputSameValues) {
    AnalysisTables a = analysePcm(groove(1.0f), 300);
    AnalysisTables b = analysePcm(groove(1.0f), 300);
    EXPECT_EQ(a.spectrum, b.spectrum);
    EXPECT_EQ(a.envelope, b.envelope);
    EXPECT_EQ(a.level, b.level);
}

TEST(Tables, LevelRisesWithTheMidAndHighBand) {
    Pcm pcm = silentPcm(6.0);
    addSine(pcm, 0.0, 6.0, 100.0, 0.3f);  // bass throughout: not in the mid/high band
    for (int i = 0; i < 40; i++) addHat(pcm, 3.0 + i * 0.075, 0.3f, i);
    AnalysisTables tables = analysePcm(pcm, 150);
    // Bass alone leaves the band all but empty: those frames sit at the floor of sounding frames,
    // until the band's loudness, which listens half a second ahead, hears the hats coming.
    for (int f = 5; f < 62; f++) EXPECT_FLOAT_EQ(tables.level[(size_t)f * 4 + 1], (float)LEVEL_FLOOR) << "frame " << f;
    float loudest = 0.0f;
    for (int f = 76; f < 145; f++) loudest = std::max(loudest, tables.level[(size_t)f * 4 + 1]);
    EXPECT_GT(loudest, 0.5f);
}

TEST(TableStats, SummariseAHandMadeTable) {
    AnalysisTables t;
    t.frames = 20;
    t.spectrum.assign(20 * 128, 0.0f);
    t.envelope.assign(20 * 4, 0.0f);
    t.level.assign(20 * 4, 0.0f);
    for (int f = 0; f < 10; f++)
        for (int k = 0; k < 128; k++) t.spectrum[f * 128 + k] = k == 5 && f == 3 ? 40.0f : 0.5f + k / 128.0f;
    const float pulse[] = {2.0f, 1.0f, 0.5f, 0.1f};
    for (int k = 0; k < 4; k++) {
        t.envelope[(2 + k) * 4] = pulse[k];
        t.envelope[(12 + k) * 4] = pulse[k] * 0.7f;
    }
    t.level[7 * 4 + 1] = 3.0f;
    t.level[8 * 4 + 1] = 1.0f;
    TableStats s = tableStats(t);
    EXPECT_FLOAT_EQ(s.binMeanMin, 0.25f);
    EXPECT_FLOAT_EQ(s.binMeanMax, (9 * (0.5f + 5 / 128.0f) + 40.0f) / 20);  // bin 5, with its spike
    EXPECT_FLOAT_EQ(s.spectrumPeak, 40.0f);
    EXPECT_EQ(s.beatCount, 2);
    EXPECT_FLOAT_EQ(s.beatPeakMin, 1.4f);
    EXPECT_FLOAT_EQ(s.beatPeakMax, 2.0f);
    EXPECT_FLOAT_EQ(s.levelMean, 0.2f);
    EXPECT_FLOAT_EQ(s.levelPeak, 3.0f);
    EXPECT_EQ(s.silentFrames, 10);
}

// Scene A's frames count above 0.39 between song positions 1 and 10, Scene B's above 0.64 from
// 15.5 to 31; levels elsewhere and at the thresholds themselves do not count.
TEST(TrailShares, CountEachScenesFramesAboveItsThreshold) {
    AnalysisTables t;
    t.frames = TABLE_FRAMES;
    t.level.assign((size_t)TABLE_FRAMES * 4, 0.0f);
    auto set = [&](double from, double to, float v) {
        for (int f = (int)patternFrame(from); f < (int)patternFrame(to); f++) t.level[(size_t)f * 4 + 1] = v;
    };
    set(0.0, 1.0, 5.0f);    // the intro: no scene
    set(1.0, 4.0, 0.4f);    // a third of Scene A
    set(4.0, 10.0, 0.39f);  // at the threshold
    set(10.0, 15.5, 5.0f);  // the breakdown and the crane: no trails counted
    set(15.5, 20.0, 0.6f);  // above A's threshold but not B's
    set(20.0, 25.0, 0.65f);
    set(31.0, 31.5, 5.0f);
    TrailShares shares = trailShares(t);
    EXPECT_NEAR(shares.sceneA, 3.0 / 9.0, 1e-3);
    EXPECT_NEAR(shares.sceneB, 5.0 / 15.5, 1e-3);
}

}  // namespace
