// The project's version, one for every program it installs; set in the top-level CMakeLists.
#pragma once

extern const char* const showVersion;  // e.g. "1.0.0"
