// Where the running program's own file is: the data installed beside it is found from there.
#pragma once
#include <string>

std::string executablePath();  // the program file's absolute path, folders joined by '/'; empty when unknown

// Where the show's data may lie after the current folder, seen from the program's own folder and
// in the order they are tried: "" is that folder itself (an unpacked zip, a build folder), then
// the platform's install layout. Ends with a null.
extern const char* const dataFoldersBesideProgram[];
