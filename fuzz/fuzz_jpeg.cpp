// The input is one JPEG file, read by name as a loose file through the archive and decoded by
// our front end with its own error manager; every byte of the picture is then read. Inputs that
// declare a large picture or many scans are passed over, as the decoders' own fuzz targets do:
// they only make the run slow (a progressive decoder keeps the whole picture's coefficients and
// goes over them once per scan) and reach nothing the small ones do not.
#include "fuzz_support.h"

static const uint64_t maxPixels = 1 << 18;
static const int maxScans = 64;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startFuzzing();
    return 0;
}

// Every frame or scan header the decoder can meet starts with 0xFF and its marker code somewhere
// in the input, so looking at each such pair bounds what it will see.
static bool withinCaps(const uint8_t* data, size_t size) {
    int scans = 0;
    for (size_t i = 0; i + 1 < size; i++) {
        if (data[i] != 0xFF) continue;
        uint8_t marker = data[i + 1];
        if (marker == 0xDA && ++scans > maxScans) return false;
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && i + 8 < size) {  // FF Cn, length (2), precision (1), height (2), width (2)
            uint64_t height = (uint64_t)data[i + 5] << 8 | data[i + 6];
            uint64_t width = (uint64_t)data[i + 7] << 8 | data[i + 8];
            if (width * height > maxPixels) return false;
        }
    }
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!withinCaps(data, size)) return -1;  // and not kept in the corpus
    writeInputFile("input.jpg", data, size);
    decodeImage("input.jpg");
    return 0;
}
