#include "platform/platform.h"

#include <windows.h>  // GetModuleFileNameA

#include <vector>

// A Windows install is one folder: the program and its data side by side.
const char* const dataFoldersBesideProgram[] = {"", nullptr};

std::string executablePath() {
    // A name that fills the buffer may have been cut: take a bigger one. The folders are joined
    // with '/', which the C library's file functions take as well, so callers split on one mark.
    for (DWORD size = 260; size <= 65536; size *= 4) {
        std::vector<char> buffer(size);
        DWORD length = GetModuleFileNameA(nullptr, buffer.data(), size);
        if (length == 0) return std::string();
        if (length < size) {
            std::string path(buffer.data(), length);
            for (char& c : path)
                if (c == '\\') c = '/';
            return path;
        }
    }
    return std::string();
}
