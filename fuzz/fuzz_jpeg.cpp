// The input is one JPEG file, read by name as a loose file through the archive and decoded by
// our front end with its own error manager; every byte of the picture is then read. Large
// pictures and many scans are the front end's own bounds to enforce, so every input is tried.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeInputFile("input.jpg", data, size);
    decodeImage("input.jpg");
    return 0;
}
