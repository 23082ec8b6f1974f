#include "platform/platform.h"

#include <unistd.h>  // readlink

#include <vector>

// An install puts the programs in <prefix>/bin (or /usr/games) and the data in <prefix>/share/tvl02.
const char* const dataFoldersBesideProgram[] = {"", "../share/tvl02/", nullptr};

std::string executablePath() {
    // The link names the file as it is now, symbolic links resolved, wherever the program was
    // started from. A path that fills the buffer may have been cut: take a bigger one.
    for (size_t size = 256; size <= 65536; size *= 4) {
        std::vector<char> buffer(size);
        ssize_t length = readlink("/proc/self/exe", buffer.data(), size);
        if (length < 0) return std::string();
        if ((size_t)length < size) return std::string(buffer.data(), (size_t)length);
    }
    return std::string();
}
