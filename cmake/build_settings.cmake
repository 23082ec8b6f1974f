# The settings every build of this project shares: the show's top-level build and each data tool
# built on its own. Included right after project().
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()
add_compile_options(-Wall -Wextra)
option(TVL02_TESTING "Build the test suite" ON)
# Every build computes what the source says: GCC's SLP vectoriser drops float roundings, FMA fuses them.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-fno-tree-slp-vectorize)
endif()
add_compile_options(-ffp-contract=off)
