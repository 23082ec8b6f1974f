// The analysis lookup: song position -> fractional 40 ms frame -> two clamped rows mixed linearly.
#include <gtest/gtest.h>

#include <vector>

#include "assets/analysis.h"
#include "core/music.h"  // bpm

namespace {

const int STRIDE = 3;
const float POISON = 1.0e30f;  // the row after the last: a lookup that reads it shows it at once

// A table of ANALYSIS_FRAMES rows whose value is row + column / 4, followed by one poisoned row.
std::vector<float> linearTable() {
    std::vector<float> table((ANALYSIS_FRAMES + 1) * STRIDE);
    for (int row = 0; row < ANALYSIS_FRAMES; row++)
        for (int column = 0; column < STRIDE; column++) table[row * STRIDE + column] = row + column * 0.25f;
    for (int column = 0; column < STRIDE; column++) table[ANALYSIS_FRAMES * STRIDE + column] = POISON;
    return table;
}

float cellOf(int row, int column) { return row + column * 0.25f; }

class AnalysisLookup : public ::testing::Test {
protected:
    void SetUp() override { savedBpm = bpm; }
    void TearDown() override { bpm = savedBpm; }
    float lookup(float songPos, int column) {
        return tableLookup(table.data(), ANALYSIS_FRAMES, STRIDE, songPos, column);
    }
    std::vector<float> table = linearTable();
    float savedBpm = 0;
};

// At 128 bpm a pattern is exactly 187.5 frames and every step of x = p * 16 / bpm * 60000 / 40
// is exact for these positions, so whole and half frames can be asked for directly.
TEST_F(AnalysisLookup, FramesAtExactPositions) {
    bpm = 128.0f;
    struct Case {
        float songPos;
        int row0, row1;
        float weight1;  // share of row1
    } cases[] = {
        {0.0f, 0, 0, 0.0f},          // p = 0 is row 0
        {2.0f, 375, 375, 0.0f},      // a whole frame: that row alone
        {4.0f, 750, 750, 0.0f},
        {1.0f, 187, 188, 0.5f},      // midway between two frames
        {0.5f, 93, 94, 0.75f},       // x = 93.75
        {0.25f, 46, 47, 0.875f},     // x = 46.875
        {28.0f, 5250, 5250, 0.0f},   // x = 5250, still inside the song
    };
    for (const Case& c : cases) {
        for (int column = 0; column < STRIDE; column++) {
            float expected = (1 - c.weight1) * cellOf(c.row0, column) + c.weight1 * cellOf(c.row1, column);
            EXPECT_EQ(lookup(c.songPos, column), expected) << "p " << c.songPos << " column " << column;
        }
    }
}

TEST_F(AnalysisLookup, ClampsToTheLastRowAndNeverReadsPastIt) {
    bpm = 128.0f;
    // 28.203125 patterns is frame 5288.0859375: rows 5288 and 5289, the second clamped back.
    const float positions[] = {28.203125f, 28.25f, 29.0f, 31.51f, 40.0f, 1.0e6f, 3.0e38f};
    for (float p : positions)
        for (int column = 0; column < STRIDE; column++)
            EXPECT_FLOAT_EQ(lookup(p, column), cellOf(ANALYSIS_FRAMES - 1, column)) << "p " << p;
}

TEST_F(AnalysisLookup, NegativePositionsGiveRowZero) {
    bpm = 128.0f;
    // The fraction is negative with x, but both rows clamp to 0.
    const float positions[] = {-0.001f, -0.25f, -1.0f, -7.3f, -1.0e6f};
    for (float p : positions)
        for (int column = 0; column < STRIDE; column++)
            EXPECT_FLOAT_EQ(lookup(p, column), cellOf(0, column)) << "p " << p;
}

// A table linear in the row reads back the frame number itself: the show's tempo gives
// 167.83 frames per pattern (16 beats of 60000 / 143 ms, 40 ms per frame).
TEST_F(AnalysisLookup, ShowTempoFramesPerPattern) {
    bpm = 143.0f;
    struct Case {
        float songPos;
        double frame;
    } cases[] = {{1.0f, 167.8321678}, {0.5f, 83.9160839}, {10.0f, 1678.321678}, {31.5f, 5286.713287}};
    for (const Case& c : cases)
        EXPECT_NEAR(lookup(c.songPos, 0), c.frame, 2e-3) << "p " << c.songPos;
    EXPECT_NEAR(lookup(1.0f, 2), 167.8321678 + 0.5, 2e-3);
}

TEST_F(AnalysisLookup, LinearBetweenFrames) {
    bpm = 143.0f;
    // Between two frames the value moves on a straight line: evenly spaced positions inside one
    // frame give evenly spaced values.
    float base = 10.0f;
    float step = 0.0005f;  // about 0.084 frames
    float v0 = lookup(base, 1), v1 = lookup(base + step, 1), v2 = lookup(base + 2 * step, 1);
    EXPECT_NEAR(v1 - v0, v2 - v1, 1e-3);
    EXPECT_GT(v1, v0);
}

// The three lookups read their own table with its own row length.
TEST_F(AnalysisLookup, ShowTablesAreReadRowByRow) {
    bpm = 128.0f;
    struct Case {
        float songPos;
        int row;
    } cases[] = {{0.0f, 0}, {2.0f, 375}, {8.0f, 1500}, {16.0f, 3000}, {28.0f, 5250}, {40.0f, 5288}};
    for (const Case& c : cases) {
        for (int bin : {0, 1, 64, 127}) EXPECT_EQ(spectrumAt(c.songPos, bin), spectrumTable[c.row][bin]);
        for (int column = 0; column < 4; column++) {
            EXPECT_EQ(envelopeAt(c.songPos, column), envelopeTable[c.row][column]);
            EXPECT_EQ(levelAt(c.songPos, column), levelTable[c.row][column]);
        }
    }
}

}  // namespace
