#include "fuzz_support.h"

#include <fcntl.h>   // fcntl
#include <unistd.h>  // chdir, close

#include <cstdio>
#include <cstdlib>  // mkdtemp, abort, atexit
#include <filesystem>  // remove_all

#include "platform/errors.h"  // fatalHook, errorBoxesEnabled

jmp_buf fatalJump;

// Only plain C frames lie between a guarded call and the fatal error (the archive, libjpeg and
// our front end), so the jump skips no destructor; what those frames held stays allocated, which
// is why the harnesses that reach fatal paths run without leak detection.
static void jumpBack(const char*) { longjmp(fatalJump, 1); }

// Holds only the input being tried; crash inputs go where the run asks (-artifact_prefix).
static char workDir[] = "/tmp/tvl02-fuzz-XXXXXX";

static void removeWorkDir() {
    std::error_code ignored;
    std::filesystem::remove_all(workDir, ignored);
}

void startFuzzing() {
    if (!mkdtemp(workDir) || chdir(workDir) != 0) abort();
    atexit(removeWorkDir);
    errorBoxesEnabled = 0;
    fatalHook = jumpBack;
}

void writeInputFile(const char* path, const uint8_t* data, size_t size) {
    FILE* file = fopen(path, "wb");
    if (!file) abort();
    if (size > 0 && fwrite(data, 1, size, file) != size) abort();
    fclose(file);
}

uint64_t openDescriptors() {
    uint64_t open = 0;
    for (int fd = 0; fd < 64; fd++)
        if (fcntl(fd, F_GETFD) != -1) open |= (uint64_t)1 << fd;
    return open;
}

void closeDescriptorsOpenedSince(uint64_t before) {
    uint64_t opened = openDescriptors() & ~before;
    for (int fd = 0; fd < 64; fd++)
        if (opened & ((uint64_t)1 << fd)) close(fd);
}
