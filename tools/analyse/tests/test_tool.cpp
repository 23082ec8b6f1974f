// The MP3 path end to end: LAME-encoded files decode gapless, and the tool turns one into the
// same table source and plot on every run.
#include <gtest/gtest.h>

#include <cmath>    // fabs
#include <cstdio>   // remove
#include <cstdlib>  // system
#include <sys/wait.h>  // WIFEXITED, WEXITSTATUS

#include "mp3_decode.h"
#include "signals.h"
#include "source_reader.h"
#include "tables.h"

namespace {

// The first sample whose magnitude reaches `threshold`, or -1.
long firstSound(const Pcm& pcm, float threshold) {
    // The magnitude is what counts, so a negative half wave can be the first sound. The result is
    // a sample index, not a time.
    for (size_t i = 0; i < pcm.samples.size(); i++)
        if (fabs(pcm.samples[i]) >= threshold) return (long)i;
    return -1;
}

// The parameter is the sample rate in Hz.
class Decode : public ::testing::TestWithParam<int> {};

// Gapless: the encoder's delay and padding are gone, so length and timing match the input.
TEST_P(Decode, GivesBackTheEncodedSamplesInPlace) {
    // Three seconds with the tone from 0.5 to 2.5 s leave silence at both ends, where leftover
    // delay or padding would show as a shift or a different length.
    int rate = GetParam();
    Pcm in = silentPcm(3.0, rate);
    addSine(in, 0.5, 2.5, 440.0, 0.5f);
    std::string path = tempPath("decode.mp3"), error;
    ASSERT_TRUE(encodeMp3(in, path));
    Pcm out;
    ASSERT_TRUE(decodeMp3(path, out, error)) << error;
    remove(path.c_str());
    EXPECT_EQ(out.rate, rate);
    EXPECT_EQ(out.samples.size(), in.samples.size());
    // The codec smears the onset a little, so 40 samples are allowed, which is about 0.9 ms at
    // 44100 Hz.
    EXPECT_NEAR(firstSound(out, 0.05f), firstSound(in, 0.05f), 40);
    // And the spectrum of the decoded tone is the input's, bin for bin within the codec's error.
    AnalysisTables a = analysePcm(in, 75), b = analysePcm(out, 75);
    // At 25 frames per second these frames start between 0.8 and 2.16 s, inside the tone and clear
    // of its start and end. The tolerance has a fixed and a relative part: a bin of 40 may differ
    // by 2.05, an empty one by 0.05.
    for (int f = 20; f < 55; f++)
        for (int k = 0; k < SPECTRUM_BINS; k++)
            EXPECT_NEAR(b.spectrum[(size_t)f * 128 + k], a.spectrum[(size_t)f * 128 + k],
                        0.05 + 0.05 * a.spectrum[(size_t)f * 128 + k])
                << "frame " << f << " bin " << k;
}

INSTANTIATE_TEST_SUITE_P(Rates, Decode, ::testing::Values(44100, 48000));

TEST(Decode, ReportsAFileItCannotRead) {
    Pcm pcm;
    std::string error;
    EXPECT_FALSE(decodeMp3(tempPath("missing.mp3"), pcm, error));
    EXPECT_FALSE(error.empty());
}

// The tool's command line, with its output captured; returns the exit status.
int runTool(const std::string& arguments, const std::string& outputPath) {
    // The tool and output paths are quoted here, but arguments holds several words, so callers
    // must quote the paths inside it. The redirection order matters: 2>&1 after the file sends
    // standard error there too. Each run replaces the file's earlier content.
    std::string command = std::string("'") + ANALYSE_TOOL + "' " + arguments + " >'" + outputPath + "' 2>&1";
    int status = system(command.c_str());
    // system returns a wait status, not the exit code itself. A shell that did not exit normally
    // gives -1, which matches none of the codes the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The result of readBytes is not checked here, so a test that compares two files should also check
// the size of one.
std::string fileText(const std::string& path) {
    std::vector<unsigned char> bytes;
    readBytes(path, bytes);
    return std::string(bytes.begin(), bytes.end());
}

// Each test gets its own freshly encoded song, and TearDown removes it together with the names
// handed out by path.
class Tool : public ::testing::Test {
protected:
    void SetUp() override {
        Pcm pcm = silentPcm(12.0);
        // The beat count that the statistics test looks for comes from this range: 27 - 2 = 25.
        addKickTrack(pcm, 2, 27, 0.7f);
        for (int i = 0; i < 100; i++) addHat(pcm, 1.0 + i * 0.105, 0.2f, i);
        addSine(pcm, 0.5, 11.0, 330.0, 0.1f);
        song = tempPath("song.mp3");
        // A fatal failure here makes the framework skip the test body but still run TearDown.
        ASSERT_TRUE(encodeMp3(pcm, song));
    }
    void TearDown() override {
        for (const std::string& path : made) remove(path.c_str());
        remove(song.c_str());
    }
    // The name is recorded before anything is written, so the file is cleaned up even when a test
    // stops early. Returning a copy keeps earlier names valid when the vector grows.
    std::string path(const std::string& name) {
        made.push_back(tempPath(name));
        return made.back();
    }
    std::string song;
    std::vector<std::string> made;
};

TEST_F(Tool, TwoRunsWriteTheSameBytes) {
    std::string out1 = path("t1.cpp"), out2 = path("t2.cpp"), plot1 = path("p1.png"), plot2 = path("p2.png");
    std::string log1 = path("log1.txt"), log2 = path("log2.txt");
    ASSERT_EQ(runTool("--mp3 '" + song + "' --out '" + out1 + "' --plot '" + plot1 + "'", log1), 0) << fileText(log1);
    ASSERT_EQ(runTool("--mp3 '" + song + "' --out '" + out2 + "' --plot '" + plot2 + "'", log2), 0) << fileText(log2);
    std::string table = fileText(out1);
    EXPECT_GT(table.size(), 100000u);
    EXPECT_EQ(table, fileText(out2));
    std::string png = fileText(plot1);
    // Guards the substr below, which throws when its start lies past the end. The PNG signature is
    // 8 bytes long and carries the letters at offsets 1 to 3.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png, fileText(plot2));
    // The two runs were given different file names, so equal logs also mean that the tool prints
    // none of them.
    EXPECT_EQ(fileText(log1), fileText(log2));
}

TEST_F(Tool, WritesAllRowsAndPrintsTheStatistics) {
    std::string out = path("t.cpp"), plot = path("p.png"), log = path("log.txt");
    ASSERT_EQ(runTool("--mp3 '" + song + "' --out '" + out + "' --plot '" + plot + "'", log), 0) << fileText(log);
    std::map<std::string, std::vector<float>> tables;
    ASSERT_TRUE(readTableSource(out, tables));
    EXPECT_EQ(tables["spectrumTable"].size(), 5289u * 128u);
    EXPECT_EQ(tables["envelopeTable"].size(), 5289u * 4u);
    EXPECT_EQ(tables["levelTable"].size(), 5289u * 4u);
    std::string text = fileText(log);
    EXPECT_NE(text.find("bin means"), std::string::npos) << text;
    EXPECT_NE(text.find("envelope column 0: 25 beats"), std::string::npos) << text;
    EXPECT_NE(text.find("level column 1: mean"), std::string::npos) << text;
    EXPECT_NE(text.find("samples short"), std::string::npos) << text;  // 12 s of a 211.56 s table
}

TEST_F(Tool, RejectsBadArgumentsAndMissingFiles) {
    std::string log = path("log.txt"), xCpp = "'" + path("x.cpp") + "'", xPng = "'" + path("x.png") + "'";
    EXPECT_EQ(runTool("--mp3 '" + song + "' --out " + xCpp, log), 2);
    EXPECT_EQ(runTool("--mp3 '" + song + "' --out " + xCpp + " --plot " + xPng + " --extra 1", log), 2);
    EXPECT_EQ(runTool("--mp3 '" + song + "' --output " + xCpp + " --plot " + xPng, log), 2);
    EXPECT_NE(fileText(log).find("usage:"), std::string::npos);
    EXPECT_EQ(runTool("--mp3 '" + tempPath("none.mp3") + "' --out " + xCpp + " --plot " + xPng, log), 1);
    EXPECT_NE(fileText(log).find("tvl02-analyse: "), std::string::npos);
    std::string out = path("t.cpp");
    EXPECT_EQ(runTool("--mp3 '" + song + "' --out '" + out + "' --plot /nonexistent/dir/p.png", log), 1);
}

}  // namespace
