// The beat envelope on click tracks at 143 bpm: one pulse per kick, on time, back to 0 in six frames.
#include <gtest/gtest.h>

#include <cctype>  // isalnum
#include <cmath>   // fabs, ceil, floor, pow

#include "envelope.h"
#include "signals.h"
#include "tables.h"

namespace {

struct ClickCase {
    const char* name;
    float kick;      // kick amplitude
    float hat;       // 0 = no hats; else hats on every 16th
    float bass;      // 0 = no bass; else a 55 Hz off-beat bass note under every beat
};

// The same height limits hold for kicks of 0.8 and 0.05, so pulse heights may not depend on
// absolute loudness.
const ClickCase clickCases[] = {
    {"kicks alone", 0.8f, 0.0f, 0.0f},
    {"quiet kicks", 0.05f, 0.0f, 0.0f},
    {"kicks under hats", 0.7f, 0.2f, 0.0f},
    {"kicks with an off-beat bass", 0.7f, 0.1f, 0.15f},
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

constexpr int FIRST_BEAT = 4, LAST_BEAT = 68;  // a second of silence first, then 64 beats

class ClickTrack : public ::testing::TestWithParam<ClickCase> {
protected:
    // Runs anew for each test of each case. The extra second after LAST_BEAT leaves room for the
    // last pulse to fall.
    void SetUp() override {
        const ClickCase& c = GetParam();
        pcm = silentPcm(beatSeconds(LAST_BEAT) + 1.0);
        addKickTrack(pcm, FIRST_BEAT, LAST_BEAT, c.kick);
        for (int b = FIRST_BEAT; b < LAST_BEAT; b++) {
            // The note fills the second half of the beat. At 55 Hz it lies in the 40 to 130 Hz
            // band of envelope column 0, so it competes with the kicks there.
            if (c.bass > 0.0f) addSine(pcm, beatSeconds(b) + 0.5 * beatSeconds(1), beatSeconds(b + 1), 55.0, c.bass);
            for (int q = 0; q < 4 && c.hat > 0.0f; q++) addHat(pcm, beatSeconds(b) + q * beatSeconds(1) / 4, c.hat, b * 4 + q);
        }
        // Rounded up so that a partial last frame gets a row: 29.53 s make 738.3 frames, so 739
        // rows.
        tables = analysePcm(pcm, (int)ceil(pcm.samples.size() / (double)frameSamples(pcm.rate)));
    }
    float envelope(int frame) const { return tables.envelope[(size_t)frame * TABLE_COLUMNS]; }

    Pcm pcm;
    AnalysisTables tables;
};

TEST_P(ClickTrack, EveryBeatHasAPulseWithinTwoFrames) {
    std::vector<int> peaks = envelopePeaks(tables, 0, 0.5f);
    for (int b = FIRST_BEAT; b < LAST_BEAT; b++) {
        bool found = false;
        // Beat 4 lies at frame 41.96, so a peak on frames 40 to 43 passes.
        for (int p : peaks) found = found || fabs(p - beatFrame(b)) <= 2.0;
        EXPECT_TRUE(found) << "beat " << b << " at frame " << beatFrame(b);
    }
}

TEST_P(ClickTrack, PulsesAreOnlyOnBeatsAndInRange) {
    // The low minimum also brings up faint stray pulses, which the height check below then
    // rejects.
    std::vector<int> peaks = envelopePeaks(tables, 0, 0.01f);
    for (int p : peaks) {
        // Frame 42 is 1.68 s or 4.004 beats, so it is checked against beat 4.
        double beat = (p / 25.0) / beatSeconds(1);
        double nearest = floor(beat + 0.5);
        EXPECT_LE(fabs(p - beatFrame((int)nearest)), 2.0) << "pulse at frame " << p;
        EXPECT_GE(envelope(p), 1.2f) << "pulse at frame " << p;
        EXPECT_LE(envelope(p), 2.5f) << "pulse at frame " << p;
    }
    // Two peaks near one beat would pass the checks above; the count rules that out.
    EXPECT_EQ((int)peaks.size(), LAST_BEAT - FIRST_BEAT);
}

TEST_P(ClickTrack, PulsesFallToZeroWithinSixFrames) {
    for (int p : envelopePeaks(tables, 0, 0.5f)) {
        ASSERT_LT(p + PULSE_FRAMES, tables.frames);
        EXPECT_EQ(envelope(p + PULSE_FRAMES), 0.0f) << "pulse at frame " << p;
        for (int k = 1; k < PULSE_FRAMES; k++) EXPECT_LT(envelope(p + k), envelope(p + k - 1)) << "pulse at " << p;
    }
}

TEST_P(ClickTrack, NothingBeforeTheFirstKick) {
    // Ends two frames early because a pulse may come that much ahead: beat 4 is at frame 41.96, so
    // frames 0 to 38 are checked.
    for (int f = 0; f < (int)beatFrame(FIRST_BEAT) - 2; f++) {
        for (int c = 0; c < TABLE_COLUMNS; c++) EXPECT_EQ(tables.envelope[(size_t)f * TABLE_COLUMNS + c], 0.0f);
        EXPECT_EQ(tables.level[(size_t)f * TABLE_COLUMNS + 1], 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, ClickTrack, ::testing::ValuesIn(clickCases),
                         [](const ::testing::TestParamInfo<ClickCase>& info) {
                             // GoogleTest allows just letters, digits and underscores in these
                             // names, so "kicks alone" becomes kicks_alone.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!isalnum((unsigned char)ch)) ch = '_';
                             return name;
                         });

// Onset detection on a single rise: exactly one onset however loud the step is.
TEST(Onsets, OneStepGivesOneOnset) {
    for (double height : {1e-4, 1e-2, 1.0}) {
        std::vector<double> power(400, 0.0);
        for (int h = 200; h < 400; h++) power[h] = height;
        std::vector<Onset> onsets = detectOnsets(power);
        ASSERT_EQ(onsets.size(), 1u) << "step " << height;
        EXPECT_NEAR(onsets[0].hop, 200, 2) << "step " << height;
    }
}

TEST(Onsets, SteadyOrSlowlyRisingPowerGivesNone) {
    std::vector<double> steady(400, 0.5), ramp(400);
    // Over the 400 hops the power grows about 53-fold, yet no onset may come of it: what counts is
    // how fast the power rises, not how far.
    for (int h = 0; h < 400; h++) ramp[h] = 1e-3 * pow(1.01, h);  // 0.04 dB per hop
    EXPECT_TRUE(detectOnsets(steady).empty());
    EXPECT_TRUE(detectOnsets(ramp).empty());
    EXPECT_TRUE(detectOnsets(std::vector<double>(400, 0.0)).empty());
}

// Pulses placed from hand-made onsets (hop = 4 * frame + 3 lands on `frame`).
class PulseFill : public ::testing::Test {
protected:
    void fill(const std::vector<Onset>& onsets) {
        tables.frames = 60;
        tables.envelope.assign(60 * TABLE_COLUMNS, 0.0f);
        fillEnvelopeColumn(onsets, 2, tables);
    }
    float at(int frame) const { return tables.envelope[(size_t)frame * TABLE_COLUMNS + 2]; }
    static int hopFor(int frame) { return frame * 4 + 3; }
    AnalysisTables tables;
};

TEST_F(PulseFill, OnsetsLandOnTheirFrames) {
    for (int f : {0, 1, 17, 58}) EXPECT_EQ(onsetFrame(hopFor(f)), f);
}

TEST_F(PulseFill, HeightsSpanTheRangeByStrengthAndOnlyTheirColumnIsWritten) {
    // The strongest onset gets the full 2.5 and the weakest still at least 1.2. Fifteen frames
    // between them keep the pulses apart.
    fill({{hopFor(5), 0.1}, {hopFor(20), 1.0}, {hopFor(35), 2.0}});
    EXPECT_GE(at(5), 1.2f);
    EXPECT_LT(at(5), at(20));
    EXPECT_FLOAT_EQ(at(35), 2.5f);
    for (int f = 0; f < 60; f++)
        for (int c : {0, 1, 3}) EXPECT_EQ(tables.envelope[(size_t)f * TABLE_COLUMNS + c], 0.0f);
    for (int p : {5, 20, 35}) {
        EXPECT_EQ(at(p - 1), 0.0f);
        EXPECT_GT(at(p + PULSE_FRAMES - 1), 0.0f);
        EXPECT_EQ(at(p + PULSE_FRAMES), 0.0f);
    }
}

TEST_F(PulseFill, AWeakerHitInsideAPulseIsPartOfIt) {
    fill({{hopFor(10), 1.0}, {hopFor(11), 0.6}});
    EXPECT_EQ(envelopePeaks(tables, 2, 0.01f), std::vector<int>{10});
    // Had the second hit restarted the pulse, this frame would still be above 0.
    EXPECT_EQ(at(10 + PULSE_FRAMES), 0.0f);
}

// A stronger hit right after takes over; a weak one while it is still high is dropped.
TEST_F(PulseFill, AStrongerHitRightAfterTakesOver) {
    // The hit on 11 replaces the pulse from 10, the one on 13 is dropped, and 30 and 40 stand
    // alone. Frame 10 is no peak since 11 is higher.
    fill({{hopFor(10), 0.3}, {hopFor(11), 1.0}, {hopFor(13), 0.3}, {hopFor(30), 1.0}, {hopFor(40), 1.0}});
    EXPECT_EQ(envelopePeaks(tables, 2, 0.01f), (std::vector<int>{11, 30, 40}));
    EXPECT_GE(at(10), 1.2f);
    EXPECT_FLOAT_EQ(at(11), 2.5f);
    EXPECT_EQ(at(11 + PULSE_FRAMES), 0.0f);
}

TEST_F(PulseFill, OnsetsPastTheLastFrameAreDropped) {
    // The table has 60 rows, so the pulse from 57 is cut after row 59 and the onset for 70 has no
    // row at all.
    fill({{hopFor(57), 1.0}, {hopFor(70), 1.0}});
    EXPECT_GT(at(59), 0.0f);
    EXPECT_EQ(envelopePeaks(tables, 2, 0.01f), std::vector<int>{57});
}

}  // namespace
