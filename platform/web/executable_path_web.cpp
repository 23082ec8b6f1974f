// In the browser the program lies at the root of its file system, where the page puts the data.
#include "platform/platform.h"

std::string executablePath() { return "/tvl02"; }

const char* const dataFoldersBesideProgram[] = {"", nullptr};
