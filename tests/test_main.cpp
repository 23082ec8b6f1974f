#include <gtest/gtest.h>

#include <cstring>  // strncmp

#include "platform/errors.h"       // errorBoxesEnabled, fatalExitCode
#include "support/leak_check.h"  // checkLeaksNow

// A death test's child runs with this flag; only there is a fatal error the expected outcome.
static bool isDeathTestChild(int argc, char** argv) {
    for (int i = 1; i < argc; i++)
        if (strncmp(argv[i], "--gtest_internal_run_death_test", 31) == 0) return true;
    return false;
}

int main(int argc, char** argv) {
    errorBoxesEnabled = 0;  // fatal texts go to standard error, where death tests read them
    if (!isDeathTestChild(argc, argv)) fatalExitCode = 1;
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    checkLeaksNow();
    return result;
}
