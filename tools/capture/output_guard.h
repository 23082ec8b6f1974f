// No half-written file under a final name: the capture writes to temporaries beside its output
// and renames them at the end. A supervising parent process removes what is left of them when
// the run fails in any way: an error, a fatal error of the show (which ends the process at
// once), a crash, or an interrupt.
#pragma once
#include <string>
#include <vector>

// "<folder of finalPath>/.<name>.<pid>.<suffix>": hidden, beside the output, one per run.
std::string temporaryBeside(const std::string& finalPath, const char* suffix);

// A temporary name can be made where the output goes: creates it empty (then ffmpeg or the PNG
// writer fill it). 0 with a clear message on stderr when it cannot be.
int claimTemporary(const std::string& temporary, const std::string& finalPath);

// Forks. The child returns 1 and does the work. The parent waits for it and for whatever it left
// running (the encoder), removes every temporary in the list unless the child exited with 0, and
// ends with the child's exit code or signal: it never returns. 0 when the fork failed.
int superviseRun(const std::vector<std::string>& temporaries);

// rename, with a clear message on failure.
int moveIntoPlace(const std::string& temporary, const std::string& finalPath);
