// The input is the whole real datafile.dat, read through the show's own directory: sizes, whole
// loads and the JPEG decoder. Seeded with the build's own archive; a few inputs a second, so it
// is for long runs only (fuzz_archive.cpp covers the same logic on a small archive, fast).
#include "assets/archive.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startFuzzing();
    return 0;
}

// The smallest images, so each input stays quick; the song is loaded but not decoded here.
static const char* const images[] = {"data/vastel.jpg", "data/sky.jpg", "data/frame2.jpg", "data/frame.jpg",
                                     "data/yellowlight.jpg"};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeInputFile(archiveFileName, data, size);
    loadBlock("data/Pavronic_Lume_Ora.mp3");
    for (const char* name : images) decodeImage(name);
    return 0;
}
