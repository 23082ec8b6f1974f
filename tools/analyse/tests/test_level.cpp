// The level table on hand-made band powers and on synthetic sound: a flat baseline for steady
// sound, short spikes on hits that grow with the hit, the song's mean and tallest spike, the floor
// for quiet sound, zero for silence, and no pulse from kicks below the band.
#include <gtest/gtest.h>

#include <algorithm>  // max_element, min_element
#include <cmath>      // cos, floor, lround, pow, sin, M_PI

#include "band_power.h"  // HOPS_PER_FRAME
#include "level.h"
#include "level_features.h"
#include "signals.h"
#include "tables.h"

namespace {

TEST(LevelSubBands, SplitTheBandInEqualStepsOnALogScale) {
    std::vector<Band> bands = levelSubBands({800, 16000});
    ASSERT_EQ(bands.size(), (size_t)LEVEL_SUBBANDS);
    EXPECT_FLOAT_EQ(bands.front().lowHz, 800.0f);
    EXPECT_FLOAT_EQ(bands.back().highHz, 16000.0f);
    for (size_t i = 0; i < bands.size(); i++) {
        EXPECT_NEAR(bands[i].highHz / bands[i].lowHz, pow(20.0, 1.0 / LEVEL_SUBBANDS), 1e-4) << "sub-band " << i;
        if (i > 0) {
            EXPECT_EQ(bands[i].lowHz, bands[i - 1].highHz) << "sub-band " << i;
        }
    }
}

// Level column 2 of a table filled from sub-band powers set frame by frame (one value for all
// the frame's hops); every frame has a steady bed unless a case clears it.
class LevelFill : public ::testing::Test {
protected:
    static constexpr int FRAMES = 300;
    void SetUp() override {
        powers.assign(LEVEL_SUBBANDS, std::vector<double>((size_t)FRAMES * HOPS_PER_FRAME, 0.0));
        for (int f = 0; f < FRAMES; f++)
            for (int b = 0; b < LEVEL_SUBBANDS; b++) set(b, f, 1e-3);
    }
    void set(int sub, int frame, double power) {
        for (int k = 0; k < HOPS_PER_FRAME; k++) powers[sub][(size_t)frame * HOPS_PER_FRAME + k] = power;
    }
    void fill() {
        tables.frames = FRAMES;
        tables.level.assign((size_t)FRAMES * TABLE_COLUMNS, 0.0f);
        fillLevelColumn(powers, 2, tables);
    }
    float at(int frame) const { return tables.level[(size_t)frame * TABLE_COLUMNS + 2]; }
    double mean() const {
        double sum = 0.0;
        for (int f = 0; f < FRAMES; f++) sum += at(f);
        return sum / FRAMES;
    }
    float peak() const {
        float p = 0.0f;
        for (int f = 0; f < FRAMES; f++) p = std::max(p, at(f));
        return p;
    }
    std::vector<std::vector<double>> powers;
    AnalysisTables tables;
};

TEST_F(LevelFill, SilenceReadsZeroAndOnlyItsColumnIsWritten) {
    for (std::vector<double>& track : powers) track.assign(track.size(), 0.0);
    fill();
    for (float v : tables.level) ASSERT_EQ(v, 0.0f);
}

TEST_F(LevelFill, SteadySoundGivesAFlatBaselineAfterItsStart) {
    fill();
    // The start is the one hit: the tallest frame, and gone within a few frames.
    EXPECT_EQ(peak(), at(0));
    float steady = at(20);
    EXPECT_GT(steady, 0.0f);
    EXPECT_LT(steady, 0.5f * at(0));
    for (int f = 8; f < FRAMES; f++) EXPECT_NEAR(at(f), steady, 0.01 * steady) << "frame " << f;
    for (int f = 0; f < FRAMES; f++)
        for (int c : {0, 1, 3}) ASSERT_EQ(tables.level[(size_t)f * TABLE_COLUMNS + c], 0.0f);
}

// Hits of three sizes in one sub-band, twice each, over the bed.
TEST_F(LevelFill, HitsSpikeAndAreGoneWithinTheirFrames) {
    const int hits[] = {60, 100, 140, 180, 220, 260};
    const double sizes[] = {3e-3, 1e-2, 4e-2, 3e-3, 1e-2, 4e-2};
    for (int i = 0; i < 6; i++) set(1, hits[i], sizes[i]);
    fill();
    float baseline = at(40);  // beyond the reach of every hit's loudness
    for (int i = 0; i < 6; i++) {
        int h = hits[i];
        EXPECT_GT(at(h), 1.5f * baseline) << "hit at " << h;
        EXPECT_GT(at(h), at(h - 1)) << "hit at " << h;
        for (int k = 1; k < LEVEL_HIT_FRAMES; k++) {
            EXPECT_LT(at(h + k), at(h + k - 1)) << "hit at " << h << " + " << k;
            EXPECT_GT(at(h + k), at(h - k)) << "the hit still shows at " << h << " + " << k;
        }
        // The band's loudness counts a second either way; the hit itself is gone after its frames.
        for (int k = LEVEL_HIT_FRAMES; k < 15; k++) EXPECT_FLOAT_EQ(at(h + k), at(h - k)) << "hit at " << h << " + " << k;
        EXPECT_GT(at(h), 2.0f * at(h - 1)) << "the hit stands out of its loudness at " << h;
    }
    for (int i = 0; i < 2; i++) {
        EXPECT_LT(at(hits[3 * i]), at(hits[3 * i + 1])) << "a bigger hit spikes higher";
        EXPECT_LT(at(hits[3 * i + 1]), at(hits[3 * i + 2])) << "a bigger hit spikes higher";
    }
    EXPECT_FLOAT_EQ(at(hits[2]), at(hits[5]));  // the same hit over the same bed
}

// Many hits of many sizes: the song's mean, one tallest spike at the loudest hit, a low floor.
TEST_F(LevelFill, MeanAndTallestSpikeAreTheSongsWhateverTheHits) {
    unsigned state = 7;
    int loudest = 0;
    double largest = 0.0;
    for (int f = 10; f < FRAMES; f += 7) {
        state = state * 1664525u + 1013904223u;
        double size = 1e-3 * pow(2.0, (state >> 8) % 60 / 6.0);
        set((state >> 4) % LEVEL_SUBBANDS, f, size);
        if (size > largest) largest = size, loudest = f;
    }
    fill();
    EXPECT_NEAR(mean(), LEVEL_MEAN, 1e-4);
    EXPECT_NEAR(peak(), LEVEL_PEAK, 1e-4);
    EXPECT_EQ(at(loudest), peak());
    for (int f = 0; f < FRAMES; f++) EXPECT_GE(at(f), (float)LEVEL_FLOOR) << "frame " << f;
}

// A long silence, then a fading tail: every frame with sound keeps the floor, silence reads 0.
TEST_F(LevelFill, QuietSoundKeepsTheFloorAndSilenceReadsZero) {
    for (int f = 0; f < FRAMES; f++) {
        double power = f < 100 ? 1e-2 * (1.0 + (f % 5 == 0)) : f < 200 ? 1e-2 * pow(0.8, f - 100) : 0.0;
        for (int b = 0; b < LEVEL_SUBBANDS; b++) set(b, f, power);
    }
    fill();
    for (int f = 0; f < 200; f++) EXPECT_GE(at(f), (float)LEVEL_FLOOR) << "frame " << f;
    EXPECT_FLOAT_EQ(at(199), (float)LEVEL_FLOOR);  // a hundred-thousandth of the power still sounds
    for (int f = 200; f < FRAMES; f++) EXPECT_EQ(at(f), 0.0f) << "frame " << f;
}

// A bass note that fades in and out smoothly (a Hann-shaped 60 Hz burst): nothing above 250 Hz.
void addBassNote(Pcm& pcm, double at, double seconds, float amplitude) {
    long start = lround(at * pcm.rate), n = lround(seconds * pcm.rate);
    for (long i = 0; i < n && start + i < (long)pcm.samples.size(); i++) {
        double window = 0.5 - 0.5 * cos(2.0 * M_PI * i / n);
        pcm.samples[start + i] += (float)(amplitude * window * sin(2.0 * M_PI * 60.0 * i / pcm.rate));
    }
}

// A tone and hats in the mid and high bands, with and without bass notes on every beat under
// them: the notes live below the band, so column 1 stays as it was while the bass column pulses.
TEST(LevelOfSound, FollowsItsOwnBandNotTheBass) {
    Pcm bare = silentPcm(10.0);
    addSine(bare, 0.0, 10.0, 3000.0, 0.05f);
    for (int i = 0; i < 45; i++) addHat(bare, 0.3 + i * 0.21, 0.1f + 0.05f * (i % 3), i);
    Pcm withBass = bare;
    for (int b = 2; b < 22; b++) addBassNote(withBass, beatSeconds(b), 0.2, 0.7f);
    AnalysisTables a = analysePcm(bare, 250), b = analysePcm(withBass, 250);
    auto level = [](const AnalysisTables& t, int frame, int column) { return t.level[(size_t)frame * TABLE_COLUMNS + column]; };
    for (int f = 0; f < 250; f++) EXPECT_NEAR(level(b, f, 1), level(a, f, 1), 0.02 * level(a, f, 1)) << "frame " << f;
    for (int beat = 3; beat < 21; beat++) {
        int note = (int)floor(beatFrame(beat) + 0.5 * 0.2 * FRAMES_PER_SECOND);  // the note's middle
        EXPECT_GT(level(b, note, 0), 2.0f * level(b, note + 4, 0)) << "beat " << beat;
    }
}

}  // namespace
