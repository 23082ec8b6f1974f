// Shared by the fuzz harnesses: a private working folder, and fatal errors turned into a jump
// back to the harness, since an orderly fatal error is a normal outcome for a fuzzed input.
#pragma once
#include <csetjmp>
#include <cstddef>
#include <cstdint>

// Makes a fresh folder, makes it current and installs the fatal hook. Once per process.
void startFuzzing();
void writeInputFile(const char* path, const uint8_t* data, size_t size);

// The guarded loads: readJpeg, then every byte of the picture is read (a picture shorter than the
// size it reports shows up under AddressSanitizer); archiveSize, then archiveLoad, likewise.
// A fatal error ends them early. Either way, what the call left allocated or open when it
// jumped out (the show would have exited there) is freed and closed before they return.
void decodeImage(const char* name);
void loadBlock(const char* name);
