# Cross build for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which gives
# std::thread). Use: cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TVL02_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${TVL02_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TVL02_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TVL02_MINGW_TRIPLE}-windres)

# Libraries and headers of the target only; programs (the host's cmake, sh) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TVL02_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The programs carry their C and C++ runtimes and the thread library inside, so the folder they
# are shipped in needs no DLL beside the system's.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
