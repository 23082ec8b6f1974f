# libjpeg-turbo and mpg123 built static from Debian's source packages by tools/source_deps.sh
# (once, at configure time; later runs find its stamps), imported as <prefix>_jpeg and
# <prefix>_mpg123. mpg123's own system libraries come as mpg123_libs.
#   source_decoders(FLAVOUR DIR PREFIX mpg123_libs...)
# The browser's flavour (wasm) has libjpeg-turbo alone.
function(source_decoders flavour dir prefix)
  set(names jpeg mpg123)
  set(stamps libjpeg-turbo mpg123)
  if(flavour STREQUAL "wasm")
    set(names jpeg)
    set(stamps libjpeg-turbo)
  endif()
  set(missing FALSE)
  foreach(stamp ${stamps})
    if(NOT EXISTS ${dir}/.${stamp}-${flavour}.built)
      set(missing TRUE)
    endif()
  endforeach()
  if(missing)
    string(JOIN " and " building ${stamps})
    message(STATUS "Building ${building} (${flavour}) into ${dir}")
    execute_process(COMMAND bash ${CMAKE_SOURCE_DIR}/tools/source_deps.sh ${flavour} ${dir}
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "tools/source_deps.sh ${flavour} failed (${result})")
    endif()
  endif()
  foreach(name ${names})
    add_library(${prefix}_${name} STATIC IMPORTED)
    set_target_properties(${prefix}_${name} PROPERTIES
      IMPORTED_LOCATION ${dir}/lib/lib${name}.a
      INTERFACE_INCLUDE_DIRECTORIES ${dir}/include)
  endforeach()
  if(TARGET ${prefix}_mpg123)
    set_target_properties(${prefix}_mpg123 PROPERTIES INTERFACE_LINK_LIBRARIES "${ARGN}")
  endif()
endfunction()
