// The input is datafile.dat: the built-in directory reads it with sizes, whole loads and the
// JPEG decoder. Seeded with the build's own archive.
#include <cstdlib>  // free

#include "assets/archive.h"
#include "assets/jpeg.h"  // readJpeg
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startFuzzing();
    return 0;
}

// The smallest images, so each input stays quick; the song is loaded but not decoded here.
static const char* const images[] = {"data/vastel.jpg", "data/sky.jpg", "data/frame2.jpg", "data/frame.jpg",
                                     "data/yellowlight.jpg"};

static void loadImage(const char* name) {
    uint64_t files = openDescriptors();
    if (setjmp(fatalJump) != 0) {
        closeDescriptorsOpenedSince(files);
        return;
    }
    int width = 0, height = 0;
    unsigned char* pixels = readJpeg(name, &width, &height);
    free(pixels);
}

static void loadBlock(const char* name) {
    uint64_t files = openDescriptors();
    if (setjmp(fatalJump) != 0) {
        closeDescriptorsOpenedSince(files);
        return;
    }
    if (archiveSize(name) < 0) return;
    free(archiveLoad(name));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeInputFile(archiveFileName, data, size);
    loadBlock("data/Pavronic_Lume_Ora.mp3");
    for (const char* name : images) loadImage(name);
    return 0;
}
