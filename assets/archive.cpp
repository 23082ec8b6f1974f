#include "assets/archive.h"

#include <cstdlib>
#include <cstring>

#include "platform/errors.h"           // fatalError, fatalErrorf, warningBoxf
#include "platform/platform.h"  // executablePath, dataFoldersBesideProgram

const char* archiveFileName = "datafile.dat";
int archiveBesideProgram = 1;

std::string dataPathBesideProgram(const std::string& program, const char* folder, const char* name) {
    size_t slash = program.rfind('/');
    if (slash == std::string::npos) return std::string();
    return program.substr(0, slash + 1) + folder + name;
}

FILE* archiveFileOpen() {
    FILE* file = fopen(archiveFileName, "rb");
    // A program started from any folder (a shortcut, a terminal elsewhere): the copy beside it,
    // found from where the program is now, so a moved folder or install still finds its own.
    std::string program = file || !archiveBesideProgram ? std::string() : executablePath();
    for (int i = 0; !file && !program.empty() && dataFoldersBesideProgram[i]; i++)
        file = fopen(dataPathBesideProgram(program, dataFoldersBesideProgram[i], archiveFileName).c_str(), "rb");
    return file;
}

const ArchiveEntry* archiveFind(const char* path) {
    // Byte for byte, case-sensitive, no normalisation: "./data/x" and "Data/x" are unlisted.
    for (int i = 0; i < archiveEntryCount; i++)
        if (strcmp(archiveDirectory[i].name, path) == 0) return &archiveDirectory[i];
    return nullptr;
}

static FILE* openArchiveAt(const ArchiveEntry* entry) {
    FILE* file = archiveFileOpen();
    if (!file) fatalError("error opening datafile.dat");
    // An entry that reaches past the end of the archive would decode garbage: stop with its name.
    if (fseek(file, 0, SEEK_END) != 0 || ftell(file) < (long)entry->offset + entry->length)
        fatalErrorf("datafile.dat is too short for %s", entry->name);
    fseek(file, entry->offset, SEEK_SET);
    return file;
}

static FILE* openLoose(const char* path) {
    FILE* file = fopen(path, "rb");
    if (!file) fatalErrorf("error opening file: %s", path);
    return file;
}

static long looseSize(FILE* file) {
    fseek(file, 0, SEEK_END);
    long size = ftell(file);
    fseek(file, 0, SEEK_SET);
    return size;
}

static void* readBlock(FILE* file, long length, const char* path) {
    void* block = malloc(length > 0 ? (size_t)length : 1);
    if (!block) fatalErrorf("out of memory reading %s", path);
    if (length > 0 && fread(block, 1, (size_t)length, file) != (size_t)length)
        fatalErrorf("short read of %s", path);
    return block;
}

void* archiveLoad(const char* path) {
    const ArchiveEntry* entry = archiveFind(path);
    if (entry) {
        FILE* file = openArchiveAt(entry);
        void* block = readBlock(file, entry->length, path);
        fclose(file);
        return block;
    }
    FILE* file = openLoose(path);
    void* block = readBlock(file, looseSize(file), path);
    fclose(file);
    warningBoxf("loaded from disk: %s", path);
    return block;
}

FILE* archiveOpen(const char* path) {
    const ArchiveEntry* entry = archiveFind(path);
    if (entry) return openArchiveAt(entry);
    FILE* file = openLoose(path);
    warningBoxf("loaded from disk: %s", path);
    return file;
}

int archiveSize(const char* path) {
    const ArchiveEntry* entry = archiveFind(path);
    if (entry) return entry->length;
    FILE* file = openLoose(path);
    long size = looseSize(file);
    fclose(file);
    return (int)size;
}
