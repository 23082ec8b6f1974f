#include <gtest/gtest.h>

#include "platform/errors.h"  // errorBoxesEnabled

int main(int argc, char** argv) {
    errorBoxesEnabled = 0;  // fatal texts go to standard error, where death tests read them
    ::testing::GTEST_FLAG(death_test_style) = "threadsafe";
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
