# The fuzz build's decoders: libjpeg-turbo and mpg123 built static from Debian's source packages
# with the harnesses' instrumentation (tools/source_deps.sh, run once at configure time; later
# runs find its stamps), so that coverage and AddressSanitizer reach inside them. Sources and
# build trees go to $TVL02_SOURCE_CACHE when set, else under the build folder.
set(TVL02_FUZZ_DECODERS_DIR ${CMAKE_BINARY_DIR}/fuzz-decoders)
if(NOT EXISTS ${TVL02_FUZZ_DECODERS_DIR}/.libjpeg-turbo-fuzz.built OR
   NOT EXISTS ${TVL02_FUZZ_DECODERS_DIR}/.mpg123-fuzz.built)
  message(STATUS "Building the instrumented decoders in ${TVL02_FUZZ_DECODERS_DIR}")
  execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/tools/source_deps.sh fuzz ${TVL02_FUZZ_DECODERS_DIR}
                  RESULT_VARIABLE decoders_result)
  if(NOT decoders_result EQUAL 0)
    message(FATAL_ERROR "tools/source_deps.sh fuzz failed")
  endif()
endif()

foreach(decoder jpeg mpg123)
  add_library(tvl02_fuzz_${decoder} STATIC IMPORTED)
  set_target_properties(tvl02_fuzz_${decoder} PROPERTIES
    IMPORTED_LOCATION ${TVL02_FUZZ_DECODERS_DIR}/lib/lib${decoder}.a
    INTERFACE_INCLUDE_DIRECTORIES ${TVL02_FUZZ_DECODERS_DIR}/include)
endforeach()
set_target_properties(tvl02_fuzz_mpg123 PROPERTIES INTERFACE_LINK_LIBRARIES m)
set(TVL02_MP3_DECODER tvl02_fuzz_mpg123)
set(TVL02_JPEG_DECODER tvl02_fuzz_jpeg)
