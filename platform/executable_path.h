// Where the running program's own file is: the data installed beside it is found from there.
#pragma once
#include <string>

std::string executablePath();  // the program file's absolute path, folders joined by '/'; empty when unknown
