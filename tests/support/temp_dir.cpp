#include "support/temp_dir.h"

#include <unistd.h>  // getcwd, chdir

#include <cstdio>
#include <cstdlib>
#include <filesystem>

// A death test's child process runs the test again from the start and never returns to remove
// its folder: it makes it inside the parent's folder, which the parent removes.
static const char* const parentDirVariable = "TVL02_TEST_PARENT_DIR";

TempDir enterTempDir() {
    const char* parent = getenv(parentDirVariable);
    std::string pattern = std::string(parent ? parent : "/tmp") + "/tvl02-test-XXXXXX";
    TempDir dir;
    dir.path = mkdtemp(&pattern[0]);
    if (!parent) setenv(parentDirVariable, dir.path.c_str(), 1);
    char cwd[4096];
    dir.previous = getcwd(cwd, sizeof cwd);
    if (chdir(dir.path.c_str()) != 0) abort();
    return dir;
}

void leaveTempDir(TempDir& dir) {
    if (chdir(dir.previous.c_str()) != 0) abort();
    const char* parent = getenv(parentDirVariable);
    if (parent && dir.path == parent) unsetenv(parentDirVariable);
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
