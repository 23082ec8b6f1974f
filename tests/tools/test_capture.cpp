// The capture tool: its command line, its failures as the show reports them, and a still of the
// real data (when the build has it) with the letterbox of a 4:3 window.
#include <gtest/gtest.h>
#include <sys/wait.h>  // WIFEXITED, WEXITSTATUS
#include <unistd.h>    // rmdir, unlink

#include <cstdio>
#include <cstdlib>  // getenv, mkdtemp
#include <string>
#include <vector>

#include "capture_test_support.h"

// ---- the command line

struct GoodLine {
    std::vector<const char*> args;
    // aspectItem counts the aspects in the order 4:3, 16:10, 16:9, from 0.
    int width, height, aspectItem;
    float still;
    const char* out;
    int antialias;
    const char* dataDir;
};

TEST(CaptureArgs, ValidLinesFillEveryOption) {
    const GoodLine lines[] = {
        {{"--size", "640x480", "--aspect", "4:3", "--still", "0.5", "--out", "f.png"}, 640, 480, 0, 0.5f, "f.png", 0,
         nullptr},
        {{"--still", "3", "--out", "a.png"}, 640, 480, 0, 3.0f, "a.png", 0, nullptr},  // the dialog's defaults
        {{"--out", "b.png", "--aa", "--still", "-1.25", "--aspect", "16:10", "--data", "/tmp/d", "--size", "1x1"},
         1, 1, 1, -1.25f, "b.png", 1, "/tmp/d"},
        {{"--size", "1279x719", "--aspect", "16:9", "--still", "30.5", "--out", "c.png"}, 1279, 719, 2, 30.5f,
         "c.png", 0, nullptr},  // odd sizes are this version's to take
    };
    for (const GoodLine& line : lines) {
        // Fresh options for each line, so a value left from the line before cannot make this one
        // pass.
        CaptureOptions options;
        std::string error;
        ASSERT_TRUE(parse(line.args, &options, &error)) << error;
        EXPECT_EQ(options.width, line.width);
        EXPECT_EQ(options.height, line.height);
        EXPECT_EQ(options.aspectItem, line.aspectItem);
        // Exact comparison works because 0.5, 3, -1.25 and 30.5 have exact binary forms.
        EXPECT_EQ(options.still, line.still);
        EXPECT_STREQ(options.out, line.out);
        EXPECT_EQ(options.antialias, line.antialias);
        // --data left out must give a null pointer; an empty string would fail.
        if (line.dataDir) {
            EXPECT_STREQ(options.dataDir, line.dataDir);
        } else {
            EXPECT_EQ(options.dataDir, nullptr);
        }
    }
}

TEST(CaptureArgs, BadLinesSayWhatIsWrong) {
    struct BadLine {
        std::vector<const char*> args;
        const char* reason;
    };
    const BadLine lines[] = {
        {{"--still", "0.5"}, "--out"},
        {{"--out", "f.png"}, "--still"},  // without --still a PNG name is a mistake, not a video
        {{"--still", "0.5", "--out", "f.png", "--size", "640"}, "--size"},
        {{"--still", "0.5", "--out", "f.png", "--size", "0x480"}, "--size"},
        {{"--still", "0.5", "--out", "f.png", "--size", "640x-480"}, "--size"},
        {{"--still", "0.5", "--out", "f.png", "--size", "640x480x2"}, "--size"},
        {{"--still", "0.5", "--out", "f.png", "--size", "640xx480"}, "--size"},
        {{"--still", "0.5", "--out", "f.png", "--size", "999999x480"}, "--size"},
        {{"--still", "0.5", "--out", "f.png", "--aspect", "5:4"}, "--aspect"},
        {{"--still", "half", "--out", "f.png"}, "--still"},
        {{"--still", "0.5x", "--out", "f.png"}, "--still"},
        {{"--still", "nan", "--out", "f.png"}, "--still"},
        {{"--still", "0.5", "--out"}, "--out needs a value"},
        {{"--still", "0.5", "--out", "f.png", "--fast"}, "unknown option --fast"},
    };
    for (const BadLine& line : lines) {
        CaptureOptions options;
        std::string error;
        EXPECT_FALSE(parse(line.args, &options, &error)) << line.reason;
        // The message has to name the culprit, so a line refused for some other reason still
        // fails: 640x480x2 must bring up --size, not --out.
        EXPECT_NE(error.find(line.reason), std::string::npos) << error;
    }
}

TEST(CaptureArgs, HelpAndVersionAskForThatAlone) {
    struct Line {
        std::vector<const char*> args;
        CaptureMode mode;
    };
    const Line lines[] = {
        {{"--help"}, CAPTURE_HELP},
        {{"--version"}, CAPTURE_VERSION},
        {{"--size", "320x240", "--help"}, CAPTURE_HELP},
        {{"--help", "--size", "0x0"}, CAPTURE_HELP},  // what follows is not checked
        {{"--version", "--fast"}, CAPTURE_VERSION},
    };
    for (const Line& line : lines) {
        CaptureOptions options;
        std::string error;
        // Asking for help counts as a successful parse, even behind --size 320x240 or in front of
        // a size that would be refused by itself.
        ASSERT_TRUE(parse(line.args, &options, &error)) << error;
        EXPECT_EQ(options.mode, line.mode) << line.args.back();
    }
    CaptureOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--still", "1", "--out", "--help"}, &options, &error)) << error;  // a value, not an option
    EXPECT_EQ(options.mode, CAPTURE_STILL);
    EXPECT_STREQ(options.out, "--help");
}

// ---- running the tool

static RunResult runTool(const std::string& arguments) {
    // popen runs the line through a shell, which splits arguments at blanks and sends standard
    // error into the same pipe.
    std::string command = captureTool + " " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char chunk[512];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) result.output.append(chunk, got);
    // pclose waits for the shell and yields its status, so it follows the read loop; exitCode
    // stays -1 unless that status is a normal exit.
    int status = pclose(pipe);
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

struct ScratchDir {
    std::string path;
    ScratchDir() {
        // mkdtemp writes the unique letters over the X's, hence a writable array; on failure path
        // is empty, which the tests assert against before use.
        char name[] = "/tmp/tvl02-capture-XXXXXX";
        path = mkdtemp(name) ? name : "";
    }
    ~ScratchDir() {
        // rmdir takes only an empty directory, so the frame goes first. When the tool wrote none,
        // unlink just fails.
        unlink((path + "/frame.png").c_str());
        rmdir(path.c_str());
    }
};

TEST(CaptureTool, BadArgumentsExitNonZeroWithUsage) {
    const char* lines[] = {"", "--size 640 --still 0.5 --out x.png", "--still 0.5 --out x.png --aspect 2:1"};
    for (const char* line : lines) {
        RunResult run = runTool(line);
        // Exit code 2 is for a refused command line, 1 for a capture that failed later.
        EXPECT_EQ(run.exitCode, 2) << line;
        EXPECT_NE(run.output.find("usage: tvl02-capture"), std::string::npos) << run.output;
    }
}

TEST(CaptureTool, MissingArchiveIsTheShowsFatalError) {
    ScratchDir dir;
    ASSERT_FALSE(dir.path.empty());
    std::string png = dir.path + "/frame.png";
    // The scratch folder serves as both data folder and output folder: it exists but holds no
    // datafile.dat, and no frame may appear in it.
    RunResult run = runTool("--still 0.5 --out " + png + " --data " + dir.path);
    EXPECT_EQ(run.exitCode, 1);  // the show's fatal text, but a failed capture
    EXPECT_NE(run.output.find("error opening datafile.dat"), std::string::npos) << run.output;
    EXPECT_FALSE(fileExists(png));
}

TEST(CaptureTool, MissingDataFolderFails) {
    RunResult run = runTool("--still 0.5 --out /tmp/never.png --data /nonexistent/tvl02");
    // Here the folder itself is absent; the message must name it, and the exact exit code is left
    // open.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("/nonexistent/tvl02"), std::string::npos) << run.output;
}

// ---- a still of the real data

static bool rowsAreBlack(const Image& image, int first, int last) {
    // Both ends are included and x counts bytes, three to a pixel. With last below first no row is
    // looked at and the answer is true, which the case without bars relies on.
    for (int y = first; y <= last; y++)
        for (int x = 0; x < image.width * 3; x++)
            if (image.rgb[(size_t)y * image.width * 3 + x] != 0) return false;
    return true;
}

static bool rowsHaveLight(const Image& image, int first, int last) {
    // An empty row range gives false here, so a picture of no rows cannot pass as lit.
    for (int y = first; y <= last; y++)
        for (int x = 0; x < image.width * 3; x++)
            if (image.rgb[(size_t)y * image.width * 3 + x] != 0) return true;
    return false;
}

// The letterbox of the viewport rule: the picture is pictureAspect x height rows, centred.
struct Letterbox {
    int topBar, pictureRows;  // rows in the image, top-down
};

static Letterbox letterboxOf(int height, float pictureAspect) {
    // Both values are cut to whole rows and the top bar takes what is left over. At 800x500 the
    // ratio becomes a float just above 0.9: the bottom bar comes to 24.99999 and is cut to 24, the
    // picture has 450 rows and the top bar 26, not 25 and 25.
    int bottom = (int)(height * (1 - pictureAspect) * 0.5);
    int rows = (int)(pictureAspect * height);
    return {height - bottom - rows, rows};
}

TEST(CaptureTool, StillsOfTheRealDataAreLetterboxed) {
    if (!buildHasRealData()) GTEST_SKIP() << "this build has stand-in data only";
    if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
    struct Case {
        const char* options;
        int width, height;
        float pictureAspect;
    } cases[] = {
        {"--size 640x480 --aspect 4:3", 640, 480, 0.75f},
        {"--size 640x480 --aspect 4:3 --aa", 640, 480, 0.75f},
        {"--size 800x500 --aspect 16:10", 800, 500, (float)((double)1.6f / (16.0 / 9.0))},
        {"--size 641x361 --aspect 16:9", 641, 361, 1.0f},
    };
    // 640 x 480 at 4:3 is the plain case: rows 60..419 hold the picture.
    ASSERT_EQ(letterboxOf(480, 0.75f).topBar, 60);
    ASSERT_EQ(letterboxOf(480, 0.75f).pictureRows, 360);
    for (const Case& c : cases) {
        // A new folder for each case, so a frame from the case before cannot be read in place of a
        // missing one.
        ScratchDir dir;
        ASSERT_FALSE(dir.path.empty());
        std::string png = dir.path + "/frame.png";
        RunResult run = runTool(std::string(c.options) + " --still 0.5 --out " + png + " --data " + buildDir);
        ASSERT_EQ(run.exitCode, 0) << c.options << "\n" << run.output;
        Image image;
        ASSERT_TRUE(readPng(png, &image)) << c.options << "\n" << run.output;
        EXPECT_EQ(image.width, c.width) << c.options;
        EXPECT_EQ(image.height, c.height) << c.options;
        Letterbox box = letterboxOf(c.height, c.pictureAspect);
        // For 640x480 at 4:3 this is 420: rows 0 to 59 and 420 to 479 must be black. At 16:9 the
        // bars are empty, 0 to -1 and 361 to 360.
        int pictureEnd = box.topBar + box.pictureRows;
        EXPECT_TRUE(rowsAreBlack(image, 0, box.topBar - 1)) << c.options;
        EXPECT_TRUE(rowsAreBlack(image, pictureEnd, c.height - 1)) << c.options;
        EXPECT_TRUE(rowsHaveLight(image, box.topBar, pictureEnd - 1)) << c.options << ": the picture came out all black";
    }
}
