#include <gtest/gtest.h>

#include <cstdlib>  // getenv
#include <ostream>

#include "platform/display_modes.h"

namespace {

// Fixes the device name, so the list tests differ only in number, size, depth and refresh rate.
DisplayMode mode(int number, int width, int height, int bits, int refresh) {
    return {number, "Screen 0", width, height, bits, refresh};
}

// ---- which modes are offered ----

struct FilterCase {
    int width, height, bits;
    int offered;
};

// GoogleTest prints a failing parameter through this operator. It has to sit in the same namespace
// as FilterCase to be found, otherwise the report shows raw bytes.
std::ostream& operator<<(std::ostream& out, const FilterCase& c) {
    return out << c.width << " x " << c.height << ", " << c.bits << " bpp";
}

class ModeFilter : public ::testing::TestWithParam<FilterCase> {};

// The cases set three limits: width at least 640, height at most 768 and depth at least 32 bits.
// The refresh rate stays at 60 throughout.
TEST_P(ModeFilter, OffersOnlyWideEnoughDeepEnoughAndLowEnoughModes) {
    const FilterCase& c = GetParam();
    DisplayMode m = mode(0, c.width, c.height, c.bits, 60);
    EXPECT_EQ(isModeOffered(m), c.offered);
}

// Most refused cases break a single limit, several by just one: 639 wide, 769 high, 31 bits. 1920
// x 720 shows that a large width alone does not exclude a mode, while 1280 x 1024 fails on its
// height.
INSTANTIATE_TEST_SUITE_P(
    Limits, ModeFilter,
    ::testing::Values(FilterCase{640, 480, 32, 1}, FilterCase{639, 480, 32, 0},
                      FilterCase{800, 600, 16, 0}, FilterCase{800, 600, 24, 0},
                      FilterCase{800, 600, 31, 0}, FilterCase{1024, 768, 32, 1},
                      FilterCase{1024, 769, 32, 0}, FilterCase{1280, 1024, 32, 0},
                      FilterCase{1920, 720, 32, 1}, FilterCase{640, 480, 64, 1}));

TEST(ModeList, LeavesOutFilteredModesAndKeepsTheSystemOrder) {
    std::vector<DisplayMode> modes = {mode(0, 1024, 768, 32, 60), mode(1, 800, 600, 16, 60),
                                      mode(2, 800, 600, 24, 60), mode(3, 1280, 1024, 32, 60),
                                      mode(4, 639, 480, 32, 60), mode(5, 800, 600, 32, 75)};
    ModeList list = buildModeList(modes);
    ASSERT_EQ(list.lines.size(), 2u);
    // lines and modeNumbers are parallel: entry i of one describes entry i of the other. Modes 1
    // and 2 fail on depth, 3 on height and 4 on width, which leaves 0 and 5. The size checks are
    // ASSERTs because the indexing below relies on them.
    ASSERT_EQ(list.modeNumbers.size(), 2u);
    EXPECT_EQ(list.modeNumbers[0], 0);
    EXPECT_EQ(list.modeNumbers[1], 5);
    EXPECT_EQ(list.lines[0], "Screen 0: 1024 x 768, 32 bpp 60 Hz");
    EXPECT_EQ(list.lines[1], "Screen 0: 800 x 600, 32 bpp 75 Hz");
}

// ---- the line ----

TEST(ModeLine, FollowsTheListFormat) {
    // The mode's number, 7 here, does not appear in the line.
    EXPECT_EQ(modeLine({7, "\\\\.\\DISPLAY1", 640, 480, 32, 60}),
              "\\\\.\\DISPLAY1: 640 x 480, 32 bpp 60 Hz");
    // Missing details are printed as they are: a refresh rate of 0 reads "0 Hz", and an empty name
    // leaves the line starting with its colon.
    EXPECT_EQ(modeLine({0, "Screen 0", 1024, 768, 32, 0}), "Screen 0: 1024 x 768, 32 bpp 0 Hz");
    EXPECT_EQ(modeLine({0, "", 800, 600, 32, 85}), ": 800 x 600, 32 bpp 85 Hz");
}

TEST(ModeLine, KeepsALongDeviceNameWhole) {
    // Long enough to expose a line that is cut to a short fixed length.
    std::string name(300, 'x');
    EXPECT_EQ(modeLine({0, name, 640, 480, 32, 60}), name + ": 640 x 480, 32 bpp 60 Hz");
}

// ---- the preselected line ----

TEST(ModeSelection, TheLastListed640x480ModeIsSelected) {
    std::vector<DisplayMode> modes = {mode(0, 1024, 768, 32, 60), mode(1, 640, 480, 32, 60),
                                      mode(2, 640, 480, 32, 75), mode(3, 800, 600, 32, 60),
                                      mode(4, 640, 480, 32, 85), mode(5, 640, 480, 16, 100),
                                      mode(6, 1024, 768, 32, 75)};
    ModeList list = buildModeList(modes);
    ASSERT_EQ(list.lines.size(), 6u);
    ASSERT_EQ(list.selectedLine, 4);
    EXPECT_EQ(list.modeNumbers[list.selectedLine], 4);  // not the 16-bit mode 5 after it
    EXPECT_EQ(list.lines[list.selectedLine], "Screen 0: 640 x 480, 32 bpp 85 Hz");
}

TEST(ModeSelection, ASelectedLineIsCountedAmongOfferedLinesOnly) {
    std::vector<DisplayMode> modes = {mode(0, 800, 600, 16, 60), mode(1, 800, 600, 24, 60),
                                      mode(2, 640, 480, 32, 60)};
    ModeList list = buildModeList(modes);
    ASSERT_EQ(list.lines.size(), 1u);
    EXPECT_EQ(list.selectedLine, 0);
    EXPECT_EQ(list.modeNumbers[0], 2);
}

TEST(ModeSelection, NoLineIsSelectedWithoutA640x480Mode) {
    // Three near misses: 400 lines high, only 24 bits deep, and 800 wide. The 24-bit mode is not
    // listed at all, so it cannot be selected either.
    std::vector<DisplayMode> modes = {mode(0, 1024, 768, 32, 60), mode(1, 640, 400, 32, 70),
                                      mode(2, 640, 480, 24, 60), mode(3, 800, 480, 32, 60)};
    ModeList list = buildModeList(modes);
    EXPECT_EQ(list.lines.size(), 3u);
    EXPECT_EQ(list.selectedLine, -1);
}

// An empty system list and a list whose modes are all filtered out must end the same way.
TEST(ModeListDeathTest, NoOfferedModeIsFatal) {
    EXPECT_EXIT(buildModeList({}), ::testing::ExitedWithCode(0),
                "Could not find any suitable display modes");
    std::vector<DisplayMode> unusable = {mode(0, 640, 480, 16, 60), mode(1, 1280, 1024, 32, 60)};
    EXPECT_EXIT(buildModeList(unusable), ::testing::ExitedWithCode(0),
                "Could not find any suitable display modes");
}

// ---- what "Run" produces ----

SetupChoice defaultChoice() {
    SetupChoice choice;
    choice.modeSelected = 1;
    choice.modeNumber = 17;
    choice.aspectSelected = 1;
    choice.aspectItem = 0;
    choice.fullscreenChecked = 1;
    choice.loopChecked = 0;
    choice.antialiasChecked = 1;
    return choice;
}

struct AspectCase {
    int item;
    float displayAspect;
    float pictureAspect;
};

std::ostream& operator<<(std::ostream& out, const AspectCase& c) {
    return out << "aspect item " << c.item;
}

class AspectResult : public ::testing::TestWithParam<AspectCase> {};

// The exact floats: 4/3, 1.6 and 16/9 rounded to float, then that float divided by 16/9 and the
// quotient rounded to float. For 16:10 this is the float just above 0.9 (1.6f is a little more
// than 1.6); working from the double 1.6 would give 0.9f, one step below.
TEST_P(AspectResult, GivesTheExactFloats) {
    const AspectCase& c = GetParam();
    SetupChoice choice = defaultChoice();
    choice.aspectItem = c.item;
    SetupResult result = setupResultFor(choice);
    // Compared with EXPECT_EQ because EXPECT_FLOAT_EQ allows a difference of 4 units in the last
    // place and would accept 0.9f for item 1.
    EXPECT_EQ(result.displayAspect, c.displayAspect);
    EXPECT_EQ(result.pictureAspect, c.pictureAspect);
    // setupResultFor and aspectForItem must agree, so the same pair is asked for directly.
    // Starting from 0 shows that both outputs get written.
    float display = 0, picture = 0;
    aspectForItem(c.item, &display, &picture);
    EXPECT_EQ(display, c.displayAspect);
    EXPECT_EQ(picture, c.pictureAspect);
}

INSTANTIATE_TEST_SUITE_P(Items, AspectResult,
                         ::testing::Values(AspectCase{0, 1.33333337f, 0.75f},
                                           AspectCase{1, 1.60000002f, 0.900000036f},
                                           AspectCase{2, 1.77777779f, 1.0f}));

TEST(SetupResultFor, CopiesTheChecksAndTheModeNumber) {
    SetupChoice choice = defaultChoice();
    SetupResult result = setupResultFor(choice);
    EXPECT_EQ(result.fullscreen, 1);
    EXPECT_EQ(result.loopMusic, 0);
    EXPECT_EQ(result.antialias, 1);
    EXPECT_EQ(result.displayModeIndex, 17);

    // Every check is flipped, so a constant result cannot pass both rounds. Mode number 0 is an
    // ordinary mode; whether one was chosen is told by modeSelected.
    choice.fullscreenChecked = 0;
    choice.loopChecked = 1;
    choice.antialiasChecked = 0;
    choice.modeNumber = 0;
    result = setupResultFor(choice);
    EXPECT_EQ(result.fullscreen, 0);
    EXPECT_EQ(result.loopMusic, 1);
    EXPECT_EQ(result.antialias, 0);
    EXPECT_EQ(result.displayModeIndex, 0);
}

TEST(SetupResultDeathTest, RunWithoutAModeIsError7678) {
    SetupChoice choice = defaultChoice();
    // modeNumber still holds 17; the flag alone decides that there is no mode.
    choice.modeSelected = 0;
    EXPECT_EXIT(setupResultFor(choice), ::testing::ExitedWithCode(0), "error: Error 7678");
    choice.aspectSelected = 0;  // the mode is checked first
    EXPECT_EXIT(setupResultFor(choice), ::testing::ExitedWithCode(0), "error: Error 7678");
}

TEST(SetupResultDeathTest, RunWithoutAnAspectIsError9822) {
    SetupChoice choice = defaultChoice();
    // The mode is still selected, so the check for it passes and the aspect check is the one that
    // refuses.
    choice.aspectSelected = 0;
    EXPECT_EXIT(setupResultFor(choice), ::testing::ExitedWithCode(0), "error: Error 9822");
}

TEST(SetupResultDeathTest, AnUnknownAspectItemIsError9218) {
    // The valid items are 0 to 2, so -1 and 3 are the nearest values outside.
    for (int item : {-1, 3, 100}) {
        SetupChoice choice = defaultChoice();
        choice.aspectItem = item;
        EXPECT_EXIT(setupResultFor(choice), ::testing::ExitedWithCode(0), "error: Error 9218")
            << "item " << item;
        float display = 0, picture = 0;
        EXPECT_EXIT(aspectForItem(item, &display, &picture), ::testing::ExitedWithCode(0),
                    "error: Error 9218");
    }
}

// ---- the system's own list (needs a display) ----

TEST(ReadDisplayModes, OffersTheCurrentDisplaysFourByteModes) {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "no display";
    std::vector<DisplayMode> modes = readDisplayModes();
    ASSERT_FALSE(modes.empty());
    int offered = 0;
    for (size_t i = 0; i < modes.size(); i++) {
        // A mode's number is its place in this list, so a number taken from modeNumbers can index
        // it.
        EXPECT_EQ(modes[i].number, (int)i);
        // Depth counts the bits a pixel occupies in memory, so it comes in whole bytes.
        EXPECT_EQ(modes[i].bitsPerPixel % 8, 0);
        if (isModeOffered(modes[i])) offered++;
    }
    // A 24-bit X screen keeps its pixels in 4 bytes; counted as 24 bits nothing would be offered.
    EXPECT_GT(offered, 0);
}

}  // namespace
