// The data archive: every data file is read by name from datafile.dat through a directory built
// into the program; an unlisted name is read from disk with a warning.
#pragma once
#include <cstdio>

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
