#include "support/temp_dir.h"

#include <unistd.h>  // getcwd, chdir

#include <cstdio>
#include <cstdlib>
#include <filesystem>

TempDir enterTempDir() {
    char pattern[] = "/tmp/tvl02-test-XXXXXX";
    TempDir dir;
    dir.path = mkdtemp(pattern);
    char cwd[4096];
    dir.previous = getcwd(cwd, sizeof cwd);
    if (chdir(dir.path.c_str()) != 0) abort();
    return dir;
}

void leaveTempDir(TempDir& dir) {
    if (chdir(dir.previous.c_str()) != 0) abort();
    std::filesystem::remove_all(dir.path);
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    FILE* file = fopen(path.c_str(), "wb");
    if (!file) abort();
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}
