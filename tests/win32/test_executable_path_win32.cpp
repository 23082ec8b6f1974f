#include <gtest/gtest.h>
#include <stdio.h>

#include <string>

#include "platform/platform.h"

// This test program is the running executable: an absolute path to its own file, with the
// folders joined by '/' so that the data found beside an install is split in one way.
TEST(ExecutablePathWin32, NamesThisProgramsFileWithForwardSlashes) {
    std::string path = executablePath();
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path.find('\\'), std::string::npos) << path;
    EXPECT_EQ(path[1], ':') << path;  // a drive letter: the path is absolute
    const std::string name = "/tvl02-windows-tests.exe";
    ASSERT_GE(path.size(), name.size());
    EXPECT_EQ(path.substr(path.size() - name.size()), name) << path;
    FILE* file = fopen(path.c_str(), "rb");
    EXPECT_NE(file, nullptr) << path;
    if (file) fclose(file);
}
