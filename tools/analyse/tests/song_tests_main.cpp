// The real song's test program: with --write-tables DIR it is the suite's setup entry and makes
// the tables the tests share; otherwise it runs the tests.
#include <gtest/gtest.h>

#include <cstring>  // strcmp

#include "real_song.h"

int main(int argc, char** argv) {
    if (argc == 3 && !strcmp(argv[1], "--write-tables")) return writeRealSongTables(argv[2]) ? 0 : 1;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
