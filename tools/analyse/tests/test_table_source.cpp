// The generated source: it reads back to exactly the computed floats, and the same tables always
// give the same bytes.
#include <gtest/gtest.h>

#include <cmath>    // nextafter
#include <cstdio>   // remove
#include <cstring>  // memcmp

#include "signals.h"
#include "source_reader.h"
#include "table_source.h"
#include "tables.h"

namespace {

// Tables full of awkward floats: tiny, huge, one ulp apart, subnormal, zero.
AnalysisTables awkwardTables() {
    // The row count is the show's own, so the round trip also exercises the full array sizes.
    AnalysisTables t;
    t.frames = TABLE_FRAMES;
    t.spectrum.resize((size_t)t.frames * SPECTRUM_BINS);
    t.envelope.resize((size_t)t.frames * TABLE_COLUMNS);
    t.level.resize((size_t)t.frames * TABLE_COLUMNS);
    // A fixed seed makes the values the same on each run, so a failure can be reproduced. The
    // uint32_t arithmetic simply wraps at 2^32.
    uint32_t state = 12345;
    auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        return state;
    };
    // One draw decides whether the value is zero and a second gives its size, up to 99999 / 997,
    // about 100.3.
    for (float& v : t.spectrum) v = (next() % 3 == 0) ? 0.0f : (float)(next() % 100000) / 997.0f;
    // Floats near 1.2 lie about 1.2e-7 apart, so steps of 1e-7 land on the same or neighbouring
    // floats. A writer that prints too few digits would merge them.
    for (float& v : t.envelope) v = nextafterf(1.2f, 2.0f) + (float)(next() % 1000) * 1e-7f;
    for (float& v : t.level) v = (float)(next() % 5000) / 1111.0f;
    // Set after the random fill, which would otherwise overwrite these hand-picked values.
    t.spectrum[0] = 1e-40f;  // subnormal
    t.spectrum[1] = 78.000001f;
    t.spectrum[2] = 3.4e38f;
    t.level[3] = 1.0f / 3.0f;
    return t;
}

// Compares bytes rather than values, so 0.0 and -0.0 count as different. The size test comes first
// and keeps memcmp within both arrays.
bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return a.size() == b.size() && memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

TEST(TableSource, ReadsBackToTheExactFloats) {
    AnalysisTables tables = awkwardTables();
    std::string path = tempPath("roundtrip.cpp"), error;
    ASSERT_TRUE(writeTableSource(path, tables, error)) << error;
    std::map<std::string, std::vector<float>> read;
    ASSERT_TRUE(readTableSource(path, read));
    // Removed before the comparisons, so that a mismatch leaves no file behind.
    remove(path.c_str());
    // Checked before the lookups below, because operator[] on a map adds an empty entry for a name
    // it lacks.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read["spectrumTable"].size(), 5289u * 128u);
    EXPECT_EQ(read["envelopeTable"].size(), 5289u * 4u);
    EXPECT_EQ(read["levelTable"].size(), 5289u * 4u);
    EXPECT_TRUE(sameBits(read["spectrumTable"], tables.spectrum));
    EXPECT_TRUE(sameBits(read["envelopeTable"], tables.envelope));
    EXPECT_TRUE(sameBits(read["levelTable"], tables.level));
}

TEST(TableSource, DeclaresTheShowsTables) {
    std::string path = tempPath("declares.cpp"), error;
    ASSERT_TRUE(writeTableSource(path, awkwardTables(), error)) << error;
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(readBytes(path, bytes));
    remove(path.c_str());
    std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("#include \"assets/analysis.h\""), std::string::npos);
    EXPECT_NE(text.find("const float spectrumTable[ANALYSIS_FRAMES][128] = {"), std::string::npos);
    EXPECT_NE(text.find("const float envelopeTable[ANALYSIS_FRAMES][4] = {"), std::string::npos);
    EXPECT_NE(text.find("const float levelTable[ANALYSIS_FRAMES][4] = {"), std::string::npos);
    size_t longest = 0, start = 0;
    // The index runs one past the last character so that a final line without a newline is
    // measured too. For "ab\nc" it finds length 2 at i = 2 and length 1 at i = 4.
    for (size_t i = 0; i <= text.size(); i++)
        if (i == text.size() || text[i] == '\n') longest = std::max(longest, i - start), start = i + 1;
    EXPECT_LT(longest, 4000u);  // many numbers per line, but lines an editor can open
}

TEST(TableSource, RefusesValuesThatAreNotFinite) {
    AnalysisTables tables = awkwardTables();
    // With four columns per row this is row 25, column 0, well inside the table rather than at an
    // edge.
    tables.level[100] = NAN;
    std::string path = tempPath("nan.cpp"), error;
    EXPECT_FALSE(writeTableSource(path, tables, error));
    EXPECT_FALSE(error.empty());
    remove(path.c_str());
}

TEST(TableSource, SameTablesSameBytes) {
    Pcm pcm = silentPcm(6.0);
    addKickTrack(pcm, 1, 12, 0.6f);
    addSine(pcm, 0.2, 5.5, 660.0, 0.2f);
    std::string a = tempPath("a.cpp"), b = tempPath("b.cpp"), error;
    // The analysis runs anew for each file, so this covers analysePcm as well as the writer.
    ASSERT_TRUE(writeTableSource(a, analysePcm(pcm, TABLE_FRAMES), error)) << error;
    ASSERT_TRUE(writeTableSource(b, analysePcm(pcm, TABLE_FRAMES), error)) << error;
    std::vector<unsigned char> first, second;
    ASSERT_TRUE(readBytes(a, first));
    ASSERT_TRUE(readBytes(b, second));
    remove(a.c_str());
    remove(b.c_str());
    // Two empty or cut-off files would also compare equal, hence the minimum size.
    EXPECT_GT(first.size(), 100000u);
    EXPECT_TRUE(first == second);
}

}  // namespace
