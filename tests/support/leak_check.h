// The sanitizer build's leak check, run at a quiet point instead of in the exit handlers: there
// the GL driver ends some of its worker threads, and LeakSanitizer stopping the process while a
// thread is on its way out can fault. After it, the check at exit does not run again. Nothing
// in other builds.
#pragma once

void checkLeaksNow();
