// The data archive: every data file is read by name from datafile.dat through a directory built
// into the program; an unlisted name is read from disk with a warning.
#pragma once
#include <cstdio>
#include <string>

struct ArchiveEntry {
    char name[200];
    int offset;
    int length;
};

extern const ArchiveEntry archiveDirectory[];
extern const int archiveEntryCount;  // 31
extern const char* archiveFileName;  // "datafile.dat"

void* archiveLoad(const char* path);  // newly allocated block of archiveSize(path) bytes
FILE* archiveOpen(const char* path);  // positioned at the file's first byte; caller closes
int archiveSize(const char* path);

const ArchiveEntry* archiveFind(const char* path);  // null when unlisted

// datafile.dat from the current folder, else the installed copy beside the program; null when
// neither opens. Loose files are never looked for beside the program.
FILE* archiveFileOpen();
// The installed data file `name` for the program file `program`: <prefix>/share/tvl02/name for
// <prefix>/bin/program; empty when program has no folder.
std::string installedDataPath(const std::string& program, const char* name);
