// A fresh temporary working directory for tests that read or write files by relative name.
#pragma once
#include <string>

struct TempDir {
    std::string path;
    std::string previous;
};

TempDir enterTempDir();        // creates the directory and makes it current
void leaveTempDir(TempDir& dir);  // goes back and removes it
void writeFile(const std::string& path, const std::string& bytes);  // creates parent folders
