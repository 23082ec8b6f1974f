// The input is a small datafile.dat, read through a directory of its own (fuzz/small_archive,
// packed at build time: a short song, three tiny images and a zero-length entry between them).
// The song is sized and loaded whole and every image decoded, so the offsets, the lengths, the
// past-the-end check and the end of each entry meet every cut and shift of the file. Whatever lies after the last entry
// is written as a loose file, which the harness then asks for by its unlisted name.
#include <unistd.h>  // unlink

#include "assets/archive.h"
#include "fuzz_support.h"

static const char* const looseName = "loose.jpg";

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startFuzzing();
    return 0;
}

static size_t directoryEnd() {
    const ArchiveEntry& last = archiveDirectory[archiveEntryCount - 1];
    return (size_t)last.offset + (size_t)last.length;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writeInputFile(archiveFileName, data, size);
    size_t end = directoryEnd();
    if (size > end) writeInputFile(looseName, data + end, size - end);
    else unlink(looseName);  // then the unlisted name is missing, which is fatal
    loadBlock(archiveDirectory[0].name);
    for (int i = 1; i < archiveEntryCount; i++) decodeImage(archiveDirectory[i].name);
    loadBlock(looseName);
    decodeImage(looseName);
    return 0;
}
