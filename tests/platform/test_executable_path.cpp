#include <gtest/gtest.h>
#include <limits.h>  // PATH_MAX
#include <stdlib.h>  // realpath
#include <unistd.h>  // getcwd, chdir

#include <string>

#include "platform/platform.h"

// This test program is the running executable: its file in the build, whatever the current folder.
TEST(ExecutablePath, NamesThisProgramsFileFromAnyFolder) {
    char expected[PATH_MAX];
    ASSERT_NE(realpath(TVL02_BUILD_DIR "/tests/tvl02_tests", expected), nullptr);
    std::string before = executablePath();
    EXPECT_EQ(before, expected);
    char here[PATH_MAX];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir("/"), 0);
    std::string after = executablePath();
    ASSERT_EQ(chdir(here), 0);
    EXPECT_EQ(after, expected);
}
