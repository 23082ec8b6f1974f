// Shared by the fuzz harnesses: a private working folder, and fatal errors turned into a jump
// back to the harness, since an orderly fatal error is a normal outcome for a fuzzed input.
#pragma once
#include <csetjmp>
#include <cstddef>
#include <cstdint>

extern jmp_buf fatalJump;  // where fatalHook jumps; set with setjmp before each guarded call

// Makes a fresh folder under /tmp, makes it current and installs the fatal hook. Once per process.
void startFuzzing();
void writeInputFile(const char* path, const uint8_t* data, size_t size);

// A fatal error jumps past the fclose of the stream the archive opened: the harness notes the
// open descriptors before a guarded call and closes the new ones after a jump, or a long run
// would run out of them.
uint64_t openDescriptors();  // bit n: descriptor n (0..63) is open
void closeDescriptorsOpenedSince(uint64_t before);
