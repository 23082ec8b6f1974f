/*
 * Runs a check with its gtest failures diverted into an array, then turns them into stderr lines
 * and an exit code for the waiting parent process.
 */
#include "support/fresh_process.h"

#include <gtest/gtest-spi.h>  // ScopedFakeTestPartResultReporter, TestPartResultArray
#include <gtest/gtest.h>

#include <cstdio>   // fprintf
#include <cstdlib>  // exit

#include "support/leak_check.h"  // checkLeaksNow

void checkAndExit(const std::function<void()>& check) {
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
        // A failed ASSERT returns only from check itself, so the failures gathered up to then
        // still get printed.
        check();
    }
    int failed = 0;
    for (int i = 0; i < failures.size(); i++) {
        const ::testing::TestPartResult& f = failures.GetTestPartResult(i);
        if (!f.failed()) continue;
        failed++;
        fprintf(stderr, "%s:%d: %s\n", f.file_name() ? f.file_name() : "?", f.line_number(), f.message());
    }
    fflush(stderr);
    checkLeaksNow();
    exit(failed == 0 ? 0 : 1);
}
