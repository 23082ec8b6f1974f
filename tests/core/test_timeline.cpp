// The timeline's script: scene windows, flashes, glow, the outro's fade, the scramble reveal, the
// title and credit lines; and stills of the real data from the capture tool, checked where the
// bolts and the texts must be and where the picture must stay dark.
#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/wait.h>  // WIFEXITED, WEXITSTATUS
#include <unistd.h>    // rmdir, unlink, chdir, getcwd

#include <GL/gl.h>

#include <algorithm>  // max, min
#include <cmath>      // sin, cos, hypot
#include <cstdint>    // uint32_t, uint64_t
#include <cstdio>     // popen
#include <cstdlib>    // getenv, mkdtemp
#include <cstring>    // strcpy, strlen
#include <string>
#include <utility>  // pair
#include <vector>

#include "assets/archive.h"  // archiveDirectory, archiveEntryCount
#include "render/show_assets.h"     // showFont
#include "core/music.h"      // bpm, songPosToMs
#include "core/timeline.h"
#include "scenes/intro_outro_parts.h"  // pathFigure
#include "geometry/math.h"  // randomDrawCount, PI
#include "render/camera.h"  // currentTarget
#include "render/font.h"    // Font, loadFont, fontCharset
#include "support/fresh_process.h"
#include "support/gl_test.h"

namespace {

// ---- the script

TEST(FrameScript, WindowsPickTheSceneAndItsTime) {
    struct Case {
        float p;
        int intro, outro, scene;
        float t;
    };
    const Case cases[] = {
        {-0.5f, 1, 0, SHOW_INTRO, -0.5f},  // a seek before the start
        {0.0f, 1, 0, SHOW_INTRO, 0.0f},
        {0.999f, 1, 0, SHOW_INTRO, 0.999f},
        {1.0f, 0, 0, SHOW_SCENE_A, 1.0f},
        {15.49f, 0, 0, SHOW_SCENE_A, 15.49f},
        {15.5f, 0, 0, SHOW_SCENE_B, 0.0f},
        {29.99f, 0, 0, SHOW_SCENE_B, 14.49f},
        {30.0f, 0, 1, SHOW_SCENE_B, 14.5f},  // the outro is laid over Scene B
        {31.5f, 0, 1, SHOW_SCENE_B, 16.0f},
    };
    for (const Case& c : cases) {
        FrameScript script = frameScriptAt(c.p);
        EXPECT_EQ(script.intro, c.intro) << c.p;
        EXPECT_EQ(script.outro, c.outro) << c.p;
        EXPECT_EQ(script.scene, c.scene) << c.p;
        EXPECT_FLOAT_EQ(script.sceneTime, c.t) << c.p;
    }
}

TEST(Flash, FallsOverAQuarterPatternFromEachBreakpoint) {
    const float cases[][2] = {
        {0.0f, 0.0f},     {0.99f, 0.0f},                    // no flash before the first breakpoint
        {1.0f, 1.0f},     {1.0625f, 0.75f}, {1.125f, 0.5f},  // full, then linear
        {1.25f, 0.0f},    {3.99f, 0.0f},
        {4.0f, 1.0f},     {4.05f, 0.8f},  // only the latest breakpoint counts
        {17.5f, 1.0f},    {17.6f, 0.6f},    {23.5f, 1.0f},
        {29.99f, 0.0f},   {30.0f, 1.0f},    {30.2f, 0.2f}, {31.5f, 0.0f},
        {1000.0f, 1.0f},  {1000.125f, 0.5f},  // the closing entry counts as its own breakpoint
    };
    for (const auto& c : cases) EXPECT_NEAR(flashAt(c[0]), c[1], 2e-5) << c[0];
}

TEST(Flash, BreakpointsStartAFullFlashExactly) {
    for (int i = 0; i < FLASH_BREAKPOINTS; i++) {
        EXPECT_EQ(flashAt(flashBreakpoints[i]), 1.0f) << flashBreakpoints[i];
        EXPECT_EQ(flashAt(flashBreakpoints[i] + 0.25f), 0.0f) << flashBreakpoints[i];
        if (i > 0) {
            EXPECT_LT(flashBreakpoints[i - 1], flashBreakpoints[i]);
        }
    }
    EXPECT_EQ(flashBreakpoints[0], 1.0f);
    EXPECT_EQ(flashBreakpoints[13], 30.0f);
}

// The script's flash positions, written out here rather than read from the show's table: at
// each the flash is full, a 64th of a pattern later it has decayed by four 64ths, and just
// before it the previous flash is over (every gap is at least a quarter pattern).
TEST(Flash, TheScriptsBreakpointsAtJustAfterAndJustBefore) {
    const float script[] = {1.0f, 4.0f, 6.0f, 8.0f, 10.0f, 12.0f, 14.0f, 17.5f,
                            19.5f, 21.5f, 23.5f, 26.0f, 28.0f, 30.0f, 1000.0f};
    for (float b : script) {
        EXPECT_EQ(flashAt(b), 1.0f) << "at " << b;
        EXPECT_EQ(flashAt(b + 0.015625f), 0.9375f) << "just after " << b;
        EXPECT_EQ(flashAt(std::nextafter(b, 0.0f)), 0.0f) << "just before " << b;
    }
}

TEST(Glow, FlashSquaredEnvelopeAndTheIntrosRandomTerm) {
    struct Case {
        float flash, envelope;
        int intro;
        float r, glow;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0, 0.9f, 0.0f},   // r counts only in the intro
        {1.0f, 0.0f, 0, 0.0f, 0.3f},   {0.5f, 0.0f, 0, 0.0f, 0.075f},
        {0.0f, 2.0f, 0, 0.0f, 0.12f},  {0.0f, 0.0f, 1, 0.0f, 0.015f},
        {0.0f, 0.0f, 1, 1.0f, 0.03f},  {1.0f, 1.0f, 1, 0.5f, 0.3825f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(glowAt(c.flash, c.envelope, c.intro, c.r), c.glow, 1e-6) << c.flash << " " << c.envelope;
}

TEST(OutroFade, RisesOverHalfAPattern) {
    const float cases[][2] = {{29.0f, 0.0f}, {30.0f, 0.0f}, {30.25f, 0.5f}, {30.5f, 1.0f}, {31.5f, 1.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(outroFadeAt(c[0]), c[1]) << c[0];
}

// ---- the scramble reveal

TEST(Scramble, KeptCharactersGrowWithTheProgress) {
    struct Case {
        int n;
        float k;
        int j;
    };
    const Case cases[] = {{12, -1.0f, 0}, {12, 0.0f, 0},  {12, 0.5f, 6},   {12, 0.99f, 11},
                          {12, 1.0f, 12}, {12, 3.0f, 12}, {17, 0.6f, 10}, {0, 0.5f, 0}};
    for (const Case& c : cases) EXPECT_EQ(scrambleCount(c.n, c.k), c.j) << c.n << " " << c.k;
}

TEST(Scramble, ReplacesTheRestWithOneDrawEach) {
    const char* original = "tavrolumines";
    const float progress[] = {-0.5f, 0.0f, 0.25f, 0.5f, 0.9f, 1.0f};
    for (float k : progress) {
        char text[32];
        strcpy(text, original);
        int j = scrambleCount(12, k);
        uint64_t before = randomDrawCount();
        scrambleText(text, k);
        EXPECT_EQ(randomDrawCount() - before, (uint64_t)(12 - j)) << k;
        EXPECT_EQ(strlen(text), 12u);
        EXPECT_EQ(std::string(text, j), std::string(original, j)) << k;
        for (int i = j; i < 12; i++) EXPECT_TRUE(text[i] >= 'a' && text[i] <= 'y') << k << ": " << text;
    }
}

// The letters are 'a' + irand mod 25: over many draws all 25 come up, and never 'z'.
TEST(Scramble, UsesTheTwentyFiveLettersAToY) {
    int seen[26] = {};
    for (int round = 0; round < 200; round++) {
        char text[] = "pavronic lume-ora";
        scrambleText(text, 0.0f);
        for (const char* c = text; *c; c++) {
            ASSERT_TRUE(*c >= 'a' && *c <= 'z') << text;
            seen[*c - 'a']++;
        }
    }
    for (int i = 0; i < 25; i++) EXPECT_GT(seen[i], 0) << (char)('a' + i);
    EXPECT_EQ(seen[25], 0);
}

// ---- titles and credits

TEST(Titles, AlphaHoldsThenFadesOverTheLastQuarter) {
    const float cases[][2] = {{2.0f, 1.0f}, {2.5f, 1.0f},   {2.75f, 1.0f},
                              {2.875f, 0.5f}, {3.0f, 1.0f}, {3.9375f, 0.25f}};
    for (const auto& c : cases) EXPECT_NEAR(titleAlpha(c[0]), c[1], 2e-5) << c[0];
}

struct LineCase {
    float p;
    const char* text;
    float x, y, size;
    int centred, scramble;
    float k;
};

void expectLine(const OverlayLine& line, const LineCase& c) {
    EXPECT_STREQ(line.text, c.text) << c.p;
    if (!c.centred) {
        EXPECT_FLOAT_EQ(line.x, c.x) << c.p << " " << c.text;
    }
    EXPECT_NEAR(line.y, c.y, 1e-6) << c.p << " " << c.text;
    EXPECT_NEAR(line.size, c.size, 1e-6) << c.p << " " << c.text;
    EXPECT_EQ(line.centred, c.centred) << c.p << " " << c.text;
    EXPECT_EQ(line.scramble, c.scramble) << c.p << " " << c.text;
    if (c.scramble) {
        EXPECT_NEAR(line.k, c.k, 1e-5) << c.p << " " << c.text;
    } else {
        EXPECT_GE(line.k, 1.0f) << c.p << " " << c.text;  // the reveal is complete
    }
}

TEST(Titles, LinesGrowAndRevealOverTheirFirstQuarter) {
    struct Case {
        float p;
        int count;
        LineCase lines[2];
    };
    const Case cases[] = {
        {2.0f, 1, {{2.0f, "tavrolumines", 0, 0.0f, 0.1f, 1, 1, 0.0f}}},  // every letter random
        {2.125f, 1, {{2.125f, "tavrolumines", 0, 0.0f, 0.1125f, 1, 1, 0.5f}}},
        {2.25f, 1, {{2.25f, "tavrolumines", 0, 0.0f, 0.125f, 1, 0, 1.0f}}},  // reads correctly from here
        {2.5f, 1, {{2.5f, "tavrolumines", 0, 0.0f, 0.15f, 1, 0, 2.0f}}},
        {3.0f, 2,
         {{3.0f, "tvl-02:", 0, 0.08f, 0.06f, 1, 1, 0.0f}, {3.0f, "pavronic lume-ora", 0, -0.09f, 0.08f, 1, 1, 0.0f}}},
        {3.5f, 2,
         {{3.5f, "tvl-02:", 0, 0.095f, 0.09f, 1, 0, 2.0f}, {3.5f, "pavronic lume-ora", 0, -0.11f, 0.12f, 1, 0, 2.0f}}},
        {0.5f, 0, {}},
        {1.99f, 0, {}},
        {4.0f, 0, {}},
    };
    for (const Case& c : cases) {
        OverlayLine lines[2];
        ASSERT_EQ(titleLinesAt(c.p, lines), c.count) << c.p;
        for (int i = 0; i < c.count; i++) expectLine(lines[i], c.lines[i]);
    }
}

TEST(Credits, CaptionFirstThenTheNameFromTheFirstEighth) {
    const LineCase music = {4.0f, "music", -0.85f, -0.65f, 0.07f, 0, 1, 0.0f};
    const LineCase visuals = {5.0f, "visuals", -0.85f, -0.65f, 0.07f, 0, 1, 0.0f};
    struct Case {
        float p;
        int count;
        LineCase caption, name;
    };
    const Case cases[] = {
        {4.0f, 1, music, {}},
        {4.0625f, 1, {4.0625f, "music", -0.85f, -0.65f, 0.07f, 0, 1, 0.5f}, {}},
        {4.125f, 2, {4.125f, "music", -0.85f, -0.65f, 0.07f, 0, 0, 1.0f},
         {4.125f, "ulm posk da vereq", -0.85f, -0.85f, 0.0825f, 0, 1, 0.0f}},  // shown fully scrambled
        {4.2f, 2, {4.2f, "music", -0.85f, -0.65f, 0.07f, 0, 0, 1.6f},
         {4.2f, "ulm posk da vereq", -0.85f, -0.85f, 0.0825f, 0, 1, 0.6f}},
        {4.5f, 2, {4.5f, "music", -0.85f, -0.65f, 0.07f, 0, 0, 4.0f},
         {4.5f, "ulm posk da vereq", -0.85f, -0.85f, 0.0825f, 0, 0, 3.0f}},
        {5.0f, 1, visuals, {}},
        {5.2f, 2, {5.2f, "visuals", -0.85f, -0.65f, 0.07f, 0, 0, 1.6f},
         {5.2f, "torrivel ank", -0.85f, -0.85f, 0.0825f, 0, 1, 0.6f}},
        {3.99f, 0, {}, {}},
        {6.0f, 0, {}, {}},
    };
    for (const Case& c : cases) {
        OverlayLine lines[2];
        ASSERT_EQ(creditLinesAt(c.p, lines), c.count) << c.p;
        if (c.count > 0) expectLine(lines[0], c.caption);
        if (c.count > 1) expectLine(lines[1], c.name);
    }
}

// ---- stills of the real data

const std::string buildDir = TVL02_BUILD_DIR;

bool fileExists(const std::string& path) {
    FILE* file = fopen(path.c_str(), "rb");
    if (file) fclose(file);
    return file != nullptr;
}

// A build with stand-in data has no archive or a directory of empty entries.
bool buildHasRealData() {
    if (!fileExists(buildDir + "/datafile.dat")) return false;
    for (int i = 0; i < archiveEntryCount; i++)
        if (archiveDirectory[i].length > 0) return true;
    return false;
}

struct Still {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // rows top-down
    int at(int x, int y, int c) const { return rgb[((size_t)y * width + x) * 3 + c]; }
    int brightest(int x, int y) const { return std::max(at(x, y, 0), std::max(at(x, y, 1), at(x, y, 2))); }
};

bool readStill(const std::string& path, Still* still) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    if (ok) {
        still->width = cairo_image_surface_get_width(surface);
        still->height = cairo_image_surface_get_height(surface);
        int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        still->rgb.resize((size_t)still->width * still->height * 3);
        for (int y = 0; y < still->height; y++)
            for (int x = 0; x < still->width; x++) {
                uint32_t pixel = *(const uint32_t*)(data + (size_t)y * stride + x * 4);  // opaque: not premultiplied
                unsigned char* out = &still->rgb[((size_t)y * still->width + x) * 3];
                out[0] = (pixel >> 16) & 255;
                out[1] = (pixel >> 8) & 255;
                out[2] = pixel & 255;
            }
    }
    cairo_surface_destroy(surface);
    return ok;
}

// A 640 x 480 window on a 4:3 display: the 16:9 picture is rows 60..419.
const int pictureTop = 60, pictureBottom = 419;

class Stills : public ::testing::Test {
protected:
    void SetUp() override {
        if (!buildHasRealData()) GTEST_SKIP() << "this build has stand-in data only";
        if (!fileExists(buildDir + "/tvl02-capture")) GTEST_SKIP() << "no capture tool in this build";
        if (!getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
        char name[] = "/tmp/tvl02-stills-XXXXXX";
        if (mkdtemp(name)) dir = name;
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        if (dir.empty()) return;
        unlink((dir + "/still.png").c_str());
        rmdir(dir.c_str());
    }

    Still capture(float p) {
        Still still;
        std::string png = dir + "/still.png";
        std::string command = captureEnvironment() + buildDir + "/tvl02-capture --size 640x480 --aspect 4:3 --still " +
                              std::to_string(p) + " --out " + png + " --data " + buildDir + " 2>&1";
        std::string output;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            ADD_FAILURE() << "cannot run " << command;
            return still;
        }
        char chunk[256];
        size_t got;
        while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, got);
        int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        EXPECT_EQ(output.find("error"), std::string::npos) << output;  // fatal texts, GL errors included
        EXPECT_TRUE(readStill(png, &still)) << output;
        EXPECT_EQ(still.width, 640);
        EXPECT_EQ(still.height, 480);
        if (still.width == 640 && still.height == 480) expectBarsBlack(still, p);
        return still;
    }

    // The capture child keeps the sanitizers' error checks but not the leak check at its exit:
    // there LeakSanitizer stops a process of some thirty software-renderer threads, two of them
    // ending in the exit handlers, and its tracer can fault on a loaded machine. The tool's
    // leaks are not what these tests check; the show's own are checked in process and by the
    // soak.
    static std::string captureEnvironment() {
        const char* asan = getenv("ASAN_OPTIONS");
        return std::string("ASAN_OPTIONS='") + (asan ? asan : "") + ":detect_leaks=0' ";
    }

    static void expectBarsBlack(const Still& still, float p) {
        int lit = 0;
        for (int y = 0; y < still.height; y++)
            if (y < pictureTop || y > pictureBottom)
                for (int x = 0; x < still.width; x++) lit += still.brightest(x, y) != 0;
        EXPECT_EQ(lit, 0) << "letterbox bars at " << p;
    }

    std::string dir;
};

// ---- bolts: single sub-pixel sprites that stand out of the smooth glow around them

struct Point2 {
    double x, y;
};

// The bolts' path without jitter, as the camera shows it: world x runs to the left on screen.
std::vector<Point2> boltPath(float m, bool upsideDown) {
    std::vector<Point2> path;
    for (int j = 0; j < PATH_POINTS; j++) {
        double angle = 2 * PI * j / 13;
        double x = sin(angle) * m * 0.666 + (1 - m) * pathFigure[j][0];
        double y = cos(angle) * m * 0.666 + (1 - m) * pathFigure[j][1];
        path.push_back({x, upsideDown ? -y : y});
    }
    return path;
}

double segmentDistance(Point2 p, Point2 a, Point2 b) {
    double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
    double t = length > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// How far a pixel rises above the mean of its 7 x 7 neighbourhood, in its brightest channel.
int riseAboveSurroundings(const Still& still, int x, int y) {
    int best = 0;
    for (int c = 0; c < 3; c++) {
        int sum = 0;
        for (int dy = -3; dy <= 3; dy++)
            for (int dx = -3; dx <= 3; dx++) sum += still.at(x + dx, y + dy, c);
        best = std::max(best, still.at(x, y, c) - (sum + 24) / 49);
    }
    return best;
}

struct DotCount {
    int near = 0, far = 0;
    int nearPixels = 0, farPixels = 0;
    int segmentsHit = 0;  // segments with a dot close to them
};

// Dots (pixels 4 levels above their surroundings) close to the path and far from it, in world
// units at the camera's distance. The picture's first and last rows are left out: the letterbox
// edge rises above its black neighbours.
DotCount countDots(const Still& still, const std::vector<Point2>& path, double distance, double nearBand,
                   double farBand) {
    DotCount count;
    std::vector<int> hits(path.size() - 1, 0);
    for (int y = pictureTop + 8; y <= pictureBottom - 8; y++)
        for (int x = 8; x < still.width - 8; x++) {
            Point2 world = {-(x + 0.5 - 320) / 320 * distance * 16 / 9, -(y + 0.5 - 240) / 180 * distance};
            double closest = 1e9;
            size_t segment = 0;
            for (size_t k = 0; k + 1 < path.size(); k++) {
                double d = segmentDistance(world, path[k], path[k + 1]);
                if (d < closest) closest = d, segment = k;
            }
            bool dot = riseAboveSurroundings(still, x, y) >= 4;
            if (closest < nearBand) {
                count.nearPixels++;
                count.near += dot;
                hits[segment] += dot;
            } else if (closest > farBand) {
                count.farPixels++;
                count.far += dot;
            }
        }
    for (int h : hits) count.segmentsHit += h > 0;
    return count;
}

TEST_F(Stills, IntroBoltsFollowTheJitteredFigure) {
    Still still = capture(0.5f);
    ASSERT_EQ(still.width, 640);
    DotCount dots = countDots(still, boltPath(0.0f, false), introCameraDistance(0.5f), 0.25, 0.45);
    EXPECT_GE(dots.near, 20) << "bolts along the figure";
    EXPECT_GE(dots.segmentsHit, 4) << "bolts along more than one stretch of the figure";
    EXPECT_EQ(dots.far, 0) << "the picture away from the figure stays smooth";
}

TEST_F(Stills, IntroEndsNearlyACircle) {
    Still still = capture(0.95f);
    ASSERT_EQ(still.width, 640);
    DotCount dots = countDots(still, boltPath(introFade(0.95f, 0.95f), false), introCameraDistance(0.95f), 0.15, 0.3);
    EXPECT_GE(dots.near, 50) << "bolts along the circle";
    EXPECT_GE(dots.segmentsHit, 8) << "bolts around most of the circle";
    EXPECT_EQ(dots.far, 0) << "nothing inside or outside the circle";
}

// ---- texts: the overlay alone on black, in this process with the build's font

struct Ink {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    int pixels = 0;
    std::vector<std::pair<int, int>> runs;  // stretches of columns holding ink: one per standing glyph
};

// The glyph image is filtered: faint edges join neighbouring glyphs, their cores stand apart.
const int glyphInk = 127;

// Pixels brighter than threshold in their brightest channel, inside the box.
Ink findInk(const Still& still, int x0, int x1, int y0, int y1, int threshold) {
    Ink ink;
    bool previous = false;
    for (int x = x0; x <= x1; x++) {
        bool column = false;
        for (int y = y0; y <= y1; y++) {
            if (still.brightest(x, y) <= threshold) continue;
            column = true;
            ink.pixels++;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
        if (column && !previous) ink.runs.push_back({x, x});
        if (column) ink.runs.back().second = x;
        previous = column;
    }
    return ink;
}

// The song position a still at p is drawn at: the stream's whole milliseconds.
float streamPosition(float p) {
    bpm = 143.0f;
    return (float)(songPosToMs(p) / 60000.0 * bpm / 16);
}

// The show's font from the build's data, loaded once.
Font* buildFont() {
    static Font* font = nullptr;
    if (font) return font;
    requireGlContext();
    char previous[4096];
    if (!getcwd(previous, sizeof previous) || chdir(buildDir.c_str()) != 0) return nullptr;
    font = loadFont("data/neuropol.jpg", "data/neuropol_a.jpg", nullptr, fontCharset);
    if (chdir(previous) != 0) ADD_FAILURE() << "cannot return to " << previous;
    return font;
}

// The titles and credits of p alone, over a black window, rows top-down; drawn from the GL state
// of a fresh context, whatever earlier tests left on (texture units above all).
Still renderOverlay(float p) {
    resetGlToStartUp();
    Font* saved = showAssets.showFont;
    showAssets.showFont = buildFont();
    currentTarget = nullptr;
    glViewport(0, 0, 640, 480);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawTextOverlays(p);
    showAssets.showFont = saved;
    std::vector<unsigned char> rgba = readPixels(0, 0, 640, 480);
    Still still;
    still.width = 640;
    still.height = 480;
    still.rgb.resize(640 * 480 * 3);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            for (int c = 0; c < 3; c++)
                still.rgb[((size_t)y * 640 + x) * 3 + c] = rgba[((size_t)(479 - y) * 640 + x) * 4 + c];
    return still;
}

// A glyph cell is 2 x size of the picture's half height: size x 360 rows of the 640 x 360 picture.
double cellRows(float size) { return size * 360.0; }
double rowOf(float y) { return 240 - y * 180.0; }

class TextOverlays : public ::testing::Test {
protected:
    void SetUp() override {
        if (!buildHasRealData()) GTEST_SKIP() << "this build has stand-in data only";
        ASSERT_NE(buildFont(), nullptr);
    }
    void TearDown() override { currentTarget = nullptr; }
    static Still render(float p) { return renderOverlay(p); }
};

// Each standing glyph is as wide as its measured ink: a scrambled letter would not fit.
TEST_F(TextOverlays, TitleReadsTavroluminesCentred) {
    const char* title = "tavrolumines";
    const float p = 2.4f, size = 0.14f;
    Still still = render(p);
    Ink ink = findInk(still, 0, 639, 0, 479, glyphInk);
    ASSERT_EQ(ink.runs.size(), strlen(title));
    double cell = size * 0.5625 * 2 * 320;  // a glyph quad's width in pixels
    for (size_t i = 0; i < ink.runs.size(); i++) {
        int width = ink.runs[i].second - ink.runs[i].first + 1;
        EXPECT_NEAR(width, buildFont()->advance[(unsigned char)title[i]] * cell, 2.5) << "glyph " << i;
    }
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 320, 6);
    EXPECT_GE(ink.top, rowOf(0) - cellRows(size) / 2 - 1);
    EXPECT_LE(ink.bottom, rowOf(0) + cellRows(size) / 2 + 1);
    EXPECT_EQ(findInk(still, 0, 639, ink.top, ink.bottom, 254).pixels > 0, true) << "opaque white";
}

TEST_F(TextOverlays, TitleFadesOverTheLastQuarter) {
    const float cases[][2] = {{2.5f, 255}, {2.875f, 128}, {2.9375f, 64}};
    for (const auto& c : cases) {
        Still still = render(c[0]);
        int brightest = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) brightest = std::max(brightest, still.brightest(x, y));
        EXPECT_NEAR(brightest, c[1], 2) << c[0];
    }
}

TEST_F(TextOverlays, SecondTitleHasTwoCentredLines) {
    const float p = 3.5f;
    Still still = render(p);
    // tvl-02: size 0.09 at y 0.095; pavronic lume-ora size 0.12 at y -0.11
    int split = (int)((rowOf(0.095f) + cellRows(0.09f) / 2 + rowOf(-0.11f) - cellRows(0.12f) / 2) / 2);
    Ink upper = findInk(still, 0, 639, 0, split - 1, glyphInk);
    Ink lower = findInk(still, 0, 639, split + 1, 479, glyphInk);
    EXPECT_EQ(upper.runs.size(), 7u) << "tvl-02:";
    EXPECT_EQ(lower.runs.size(), 16u) << "pavronic lume-ora: sixteen glyphs and a blank";
    EXPECT_NEAR((upper.left + upper.right) / 2.0, 320, 6);
    EXPECT_NEAR((lower.left + lower.right) / 2.0, 320, 6);
    EXPECT_GT(upper.top, rowOf(0.095f) - cellRows(0.09f) / 2 - 2);
    EXPECT_LT(lower.bottom, rowOf(-0.11f) + cellRows(0.12f) / 2 + 2);
}

// Caption at x -0.85, y -0.65, size 0.07; name at y -0.85, size 0.0825, from the first eighth on.
// The caption's unrevealed letters are random ones, drawn from the shared generator: the glyphs
// of the letters a fresh process draws stand apart.
TEST_F(TextOverlays, CreditsAtTheLowerLeft) {
    auto credits = [] {
        struct Case {
            float p;
            size_t captionGlyphs;
            bool name;
        };
        const Case cases[] = {{4.0f, 5, false}, {4.1f, 5, false}, {4.125f, 5, true}, {4.2f, 5, true},
                              {5.5f, 7, true},  {6.0f, 0, false}};
        int captionTop = (int)(rowOf(-0.65f) - cellRows(0.07f) / 2) - 1;
        int captionBottom = (int)(rowOf(-0.65f) + cellRows(0.07f) / 2) + 1;
        int nameTop = (int)(rowOf(-0.85f) - cellRows(0.0825f) / 2) - 1;
        int nameBottom = (int)(rowOf(-0.85f) + cellRows(0.0825f) / 2) + 1;
        ASSERT_LT(captionBottom, nameTop + 3);
        for (const Case& c : cases) {
            Still still = render(c.p);
            Ink all = findInk(still, 0, 639, 0, 479, 0);
            Ink caption = findInk(still, 0, 639, captionTop, std::min(captionBottom, nameTop - 1), glyphInk);
            Ink name = findInk(still, 0, 639, std::max(nameTop, captionBottom + 1), nameBottom, 0);
            EXPECT_EQ(caption.runs.size(), c.captionGlyphs) << c.p;
            EXPECT_EQ(name.pixels > 0, c.name) << c.p;
            if (c.captionGlyphs) {
                EXPECT_GE(all.top, captionTop) << c.p;
                EXPECT_LE(all.bottom, nameBottom) << c.p;
                EXPECT_NEAR(all.left, 0.075 * 640, 6) << c.p;  // x -0.85
                EXPECT_LT(all.right, 320) << c.p;
            }
        }
    };
    EXPECT_EXIT(checkAndExit(credits), ::testing::ExitedWithCode(0), "");
}

// One irand per scrambled character, drawn anew in every frame.
TEST_F(TextOverlays, ScrambledCharactersDrawEveryFrame) {
    const struct {
        float p;
        int draws;
    } cases[] = {
        {1.5f, 0},   {2.0f, 12},  // the whole title
        {2.1f, 8},   {2.4f, 0},  {3.0f, 24},  // 7 + 17
        {3.1f, 16},  // 5 + 11
        {4.0f, 5},   {4.125f, 17}, {4.2f, 7}, {5.2f, 5}, {6.0f, 0},
    };
    for (const auto& c : cases)
        for (int frame = 0; frame < 2; frame++) {
            uint64_t before = randomDrawCount();
            render(c.p);
            EXPECT_EQ(randomDrawCount() - before, (uint64_t)c.draws) << c.p << " frame " << frame;
        }
}

// ---- texts in the stills: drawn last and opaque, so every white pixel of the text alone is white
// in the show's frame too, whatever the scene behind it.

int whiteMisses(const Still& overlay, const Still& still, int y0, int y1, int* checked) {
    int misses = 0;
    *checked = 0;
    for (int y = y0; y <= y1; y++)
        for (int x = 0; x < 640; x++) {
            if (overlay.at(x, y, 0) < 255 || overlay.at(x, y, 1) < 255 || overlay.at(x, y, 2) < 255) continue;
            (*checked)++;
            misses += std::min(still.at(x, y, 0), std::min(still.at(x, y, 1), still.at(x, y, 2))) < 250;
        }
    return misses;
}

// The ring of pixels 2 to 6 pixels outside the text's ink: the scene shows there when the text
// comes after the bloom, a white halo when the bloom spreads the text. Counts the near-white ones.
int haloWhites(const Still& overlay, const Still& still, int* ring) {
    auto inkWithin = [&](int x, int y, int r) {
        for (int dy = -r; dy <= r; dy++)
            for (int dx = -r; dx <= r; dx++) {
                int u = x + dx, v = y + dy;
                if (u >= 0 && u < 640 && v >= 0 && v < 480 && overlay.brightest(u, v) > 0) return true;
            }
        return false;
    };
    int whites = 0;
    *ring = 0;
    for (int y = pictureTop; y <= pictureBottom; y++)
        for (int x = 0; x < 640; x++) {
            if (inkWithin(x, y, 1) || !inkWithin(x, y, 6)) continue;
            (*ring)++;
            whites += std::min(still.at(x, y, 0), std::min(still.at(x, y, 1), still.at(x, y, 2))) >= 200;
        }
    return whites;
}

TEST_F(Stills, TitleOverSceneA) {
    Still still = capture(2.4f);
    ASSERT_EQ(still.width, 640);
    Still overlay = renderOverlay(streamPosition(2.4f));
    int checked = 0;
    EXPECT_EQ(whiteMisses(overlay, still, 0, 479, &checked), 0);
    EXPECT_GT(checked, 500);
    // Drawn after the bloom, the title keeps sharp edges: the scene's own highlights make a few
    // near-white pixels around it (under 1 in 100 here), a bloomed title a halo (over 1 in 3).
    int ring = 0;
    EXPECT_LT(haloWhites(overlay, still, &ring) * 20, ring) << "near-white pixels of " << ring << " around the title";
    EXPECT_GT(ring, 2000);
}

// The caption is revealed at 4.2; the name's tail is still random, and differently so here.
TEST_F(Stills, CreditCaptionOverSceneA) {
    Still still = capture(4.2f);
    ASSERT_EQ(still.width, 640);
    Still overlay = renderOverlay(streamPosition(4.2f));
    int captionBottom = (int)(rowOf(-0.65f) + cellRows(0.07f) / 2);
    int checked = 0;
    EXPECT_EQ(whiteMisses(overlay, still, 0, captionBottom, &checked), 0);
    EXPECT_GT(checked, 50);
}

// The outro's bolts at 30.8 are sub-pixel sprites over Scene B's lit city: the picture cannot
// tell them apart, so the still checks that the outro's path through the frame (its capture into
// the screen copy and the copy laid over Scene B) draws cleanly. The bolts themselves are checked
// in the screen copy, in test_intro_outro.cpp.
TEST_F(Stills, OutroFrameDrawsCleanly) {
    Still still = capture(30.8f);
    ASSERT_EQ(still.width, 640);
    Ink picture = findInk(still, 0, 639, pictureTop, pictureBottom, 16);
    EXPECT_GT(picture.pixels, 640 * 360 / 10) << "Scene B under the outro";
}

}  // namespace
