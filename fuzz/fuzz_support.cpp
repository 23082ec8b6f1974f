#include "fuzz_support.h"

#include <unistd.h>  // chdir

#include <cstdio>
#include <cstdlib>  // mkdtemp, abort, atexit
#include <filesystem>  // remove_all
#include <string>
#include <vector>

#include "assets/archive.h"    // archiveSize, archiveLoad
#include "assets/jpeg.h"       // readJpeg
#include "platform/errors.h"  // fatalHook, errorBoxesEnabled

static jmp_buf fatalJump;  // set before each guarded call

// Only plain C frames lie between a guarded call and the fatal error (the archive, libjpeg and
// our front end), so the jump skips no destructor; what those frames held is left behind.
static void jumpBack(const char*) { longjmp(fatalJump, 1); }

// What a guarded call leaves behind: the harnesses are linked with --wrap for malloc, free,
// fopen and fclose (fuzz/CMakeLists.txt), so every block and stream the show's code and libjpeg
// take during a guarded call is noted until it is given back. Without this a long run piles up
// gigabytes of abandoned decoders and runs out of descriptors.
extern "C" void* __real_malloc(size_t size);
extern "C" void __real_free(void* block);
extern "C" FILE* __real_fopen(const char* path, const char* mode);
extern "C" int __real_fclose(FILE* file);

static bool guarding = false;
static std::vector<void*> heldBlocks;
static std::vector<FILE*> heldFiles;

template <typename T> static void forget(std::vector<T>& held, T item) {
    for (size_t i = held.size(); i-- > 0;)
        if (held[i] == item) {
            held[i] = held.back();
            held.pop_back();
            return;
        }
}

extern "C" void* __wrap_malloc(size_t size) {
    void* block = __real_malloc(size);
    if (guarding && block) heldBlocks.push_back(block);
    return block;
}

extern "C" void __wrap_free(void* block) {
    if (guarding && block) forget(heldBlocks, block);
    __real_free(block);
}

extern "C" FILE* __wrap_fopen(const char* path, const char* mode) {
    FILE* file = __real_fopen(path, mode);
    if (guarding && file) heldFiles.push_back(file);
    return file;
}

extern "C" int __wrap_fclose(FILE* file) {
    if (guarding) forget(heldFiles, file);
    return __real_fclose(file);
}

static void startGuard() {
    heldBlocks.clear();
    heldFiles.clear();
    guarding = true;
}

static void endGuard() {
    guarding = false;
    for (void* block : heldBlocks) __real_free(block);
    for (FILE* file : heldFiles) __real_fclose(file);
    heldBlocks.clear();
    heldFiles.clear();
}

// Holds only the input being tried; crash inputs go where the run asks (-artifact_prefix). In
// memory where the system has a memory file system: on a disk one, rewriting the same file for
// every input made the file system write it out on every close.
static std::string workDir;

static void removeWorkDir() {
    std::error_code ignored;
    std::filesystem::remove_all(workDir, ignored);
}

static std::string makeWorkDir() {
    for (const char* base : {"/dev/shm", "/tmp"}) {
        std::string dir = std::string(base) + "/tvl02-fuzz-XXXXXX";
        if (mkdtemp(&dir[0])) return dir;
    }
    abort();
}

void startFuzzing() {
    workDir = makeWorkDir();
    if (chdir(workDir.c_str()) != 0) abort();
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

// Keeps the sums of the bytes read, so the reads cannot be left out.
static volatile unsigned touched;

static void touchBytes(const unsigned char* bytes, size_t size) {
    unsigned sum = 0;
    for (size_t i = 0; i < size; i++) sum += bytes[i];
    touched = touched + sum;
}

void decodeImage(const char* name) {
    startGuard();
    if (setjmp(fatalJump) == 0) {
        int width = 0, height = 0;
        unsigned char* pixels = readJpeg(name, &width, &height);
        touchBytes(pixels, (size_t)width * height * 3);
        free(pixels);
    }
    endGuard();
}

void loadBlock(const char* name) {
    startGuard();
    if (setjmp(fatalJump) == 0) {
        int size = archiveSize(name);
        unsigned char* block = size < 0 ? nullptr : (unsigned char*)archiveLoad(name);
        if (block) touchBytes(block, (size_t)size);
        free(block);
    }
    endGuard();
}
