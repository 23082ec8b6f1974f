// The input is one JPEG file, read by name as a loose file through the archive and decoded by
// our front end with its own error manager. Seeded with the build's images.
#include <cstdlib>  // free

#include "assets/jpeg.h"  // readJpeg
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeInputFile("input.jpg", data, size);
    uint64_t files = openDescriptors();
    if (setjmp(fatalJump) != 0) {
        closeDescriptorsOpenedSince(files);
        return 0;
    }
    int width = 0, height = 0;
    unsigned char* pixels = readJpeg("input.jpg", &width, &height);
    free(pixels);
    return 0;
}
