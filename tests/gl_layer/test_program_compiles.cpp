// No shader is compiled once the music plays: the capture tool's bench runs the whole show on its
// own clock through the layer and says how many programs were compiled before the first frame of
// the music and how many after.
#include <gtest/gtest.h>

#include <cstdio>  // popen, fgets
#include <string>

TEST(GlLayerShow, NoProgramIsCompiledAfterTheMusicStarts) {
    std::string command = std::string("cd '") + TVL02_LAYER_BUILD_DIR +
                          "' && ./tvl02-capture --bench --size 320x240 2>/dev/null";
    FILE* bench = popen(command.c_str(), "r");
    ASSERT_TRUE(bench);
    char line[512];
    int whileLoading = -1, afterStart = -1;
    while (fgets(line, sizeof line, bench))
        sscanf(line, "fixed-function programs: %d compiled while loading, %d after the music started", &whileLoading,
               &afterStart);
    ASSERT_EQ(pclose(bench), 0);
    ASSERT_GE(whileLoading, 0) << "the bench gave no count of programs";
    EXPECT_GT(whileLoading, 1) << "the known programs were not compiled while loading";
    EXPECT_EQ(afterStart, 0);
}
