// Checks that need the process as a run of one test leaves it: the random generator where a
// fresh program has it, the tables that effects build on their first call still unbuilt. A death
// test's child is such a process (it runs the test program again with this test alone), so the
// check runs there, with ordinary EXPECT and ASSERT macros:
//
//     EXPECT_EXIT(checkAndExit([&] { ... }), ::testing::ExitedWithCode(0), "");
//
// The child prints every failure of the check on standard error, where the parent's report
// shows it, and exits 0 only when there was none.
#pragma once
#include <functional>

[[noreturn]] void checkAndExit(const std::function<void()>& check);
