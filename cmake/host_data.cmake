# The data for a cross build (Windows, the browser): made by a Linux build of this tree on the
# build machine, so that datafile.dat and the directory compiled in are the very ones of the Linux
# programs. Defines tvl02_data (the data made there, datafile.dat copied here), TVL02_DATA_DIR and
# TVL02_GENERATED_SOURCES.
set(TVL02_HOST_BUILD_DIR "" CACHE PATH
    "A Linux build of this tree to take the data from; empty: one is made under this build")
if(TVL02_HOST_BUILD_DIR)
  set(host_dir ${TVL02_HOST_BUILD_DIR})
else()
  set(host_dir ${CMAKE_BINARY_DIR}/host)
  if(NOT EXISTS ${host_dir}/CMakeCache.txt)
    message(STATUS "Configuring the Linux build that makes the data in ${host_dir}")
    # CMake has put the cross compilers into CC, CXX and RC of its environment by now.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=CC --unset=CXX --unset=RC
                            ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B ${host_dir}
                            -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTVL02_TESTING=OFF -DTVL02_BENCH=OFF
                    RESULT_VARIABLE host_result OUTPUT_QUIET)
    if(NOT host_result EQUAL 0)
      message(FATAL_ERROR "configuring the Linux build in ${host_dir} failed")
    endif()
  endif()
endif()
set(TVL02_DATA_DIR ${host_dir}/data)
set(TVL02_GENERATED_SOURCES ${host_dir}/generated/archive_directory.cpp
    ${host_dir}/generated/analysis_tables.cpp ${host_dir}/generated/setup_logo.cpp)
# The Linux build runs as a build of its own, not as part of this one's make jobs.
cmake_host_system_information(RESULT host_cores QUERY NUMBER_OF_LOGICAL_CORES)
set(TVL02_HOST_JOBS ${host_cores} CACHE STRING "Parallel jobs of the Linux build that makes the data")
add_custom_target(tvl02_data
  COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS
          ${CMAKE_COMMAND} --build ${host_dir} --target tvl02_data --parallel ${TVL02_HOST_JOBS}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${host_dir}/datafile.dat ${CMAKE_BINARY_DIR}/datafile.dat
  BYPRODUCTS ${TVL02_GENERATED_SOURCES} ${host_dir}/datafile.dat ${CMAKE_BINARY_DIR}/datafile.dat
             ${TVL02_DATA_DIR}/setup_logo.bmp
  COMMENT "Making the data with the Linux build" VERBATIM)
