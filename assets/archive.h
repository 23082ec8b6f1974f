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

// datafile.dat from the current folder, else (while archiveBesideProgram is 1, the default) from
// the platform's folders beside the program (dataFoldersBesideProgram); null when none opens.
// Loose files are never looked for beside the program.
FILE* archiveFileOpen();
extern int archiveBesideProgram;
// The data file `name` in `folder` (one of dataFoldersBesideProgram) seen from the folder of the
// program file `program`; empty when program has no folder.
std::string dataPathBesideProgram(const std::string& program, const char* folder, const char* name);
