# The Windows build (with cmake/mingw-w64-x86_64.cmake): the show on Win32, WGL and waveOut.
# libjpeg-turbo and mpg123 are built from their source packages into TVL02_WINDOWS_DEPS; the data
# and the generated sources come from a Linux build of this tree on the build machine, so that
# datafile.dat and the directory compiled in are the very ones of the Linux programs.
set(TVL02_WINDOWS_DEPS ${CMAKE_BINARY_DIR}/deps CACHE PATH
    "Where the Windows builds of libjpeg-turbo and mpg123 are (made there when missing)")

enable_language(RC)
add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _USE_MATH_DEFINES _WIN32_WINNT=0x0601)

# ---- libjpeg-turbo and mpg123, static; mpg123 takes its path and string functions from shlwapi ----
include(cmake/source_decoders.cmake)
source_decoders(mingw ${TVL02_WINDOWS_DEPS} tvl02_win shlwapi)

# ---- The data, made by the Linux build ----
include(cmake/host_data.cmake)

# ---- The show's layers ----
# The platform: platform/win32/.
set(TVL02_PLATFORM win32)
set(TVL02_SOUND_FOLDER mixer)
set(TVL02_PLATFORM_PUBLIC opengl32)
set(TVL02_PLATFORM_PRIVATE tvl02_win_mpg123 gdi32 user32 winmm)
set(TVL02_JPEG_DECODER tvl02_win_jpeg)
set(TVL02_GLU glu32)
set(TVL02_GEN_DIR ${CMAKE_BINARY_DIR}/generated)
include(cmake/show_layers.cmake)
# Every file of the show, and what includes its headers, sees GL the way Windows declares it.
set(gl_headers "SHELL:-include ${CMAKE_SOURCE_DIR}/platform/win32/gl_headers.h")
foreach(layer ${TVL02_SHOW_LAYERS})
  target_compile_options(${layer} PRIVATE ${gl_headers})
endforeach()
target_compile_options(tvl02core INTERFACE ${gl_headers})

# The dialog and its logo: resources go into each program, not into the library.
set(TVL02_RESOURCES ${CMAKE_SOURCE_DIR}/platform/win32/tvl02.rc)
set_source_files_properties(${TVL02_RESOURCES} PROPERTIES
  OBJECT_DEPENDS "${TVL02_DATA_DIR}/setup_logo.bmp;${CMAKE_SOURCE_DIR}/platform/win32/setup_resources.h")
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -I ${TVL02_DATA_DIR}")

# The show, a windows program; the test build, a console program that reports its song position.
add_executable(tvl02 WIN32 core/main.cpp ${TVL02_RESOURCES})
target_link_libraries(tvl02 PRIVATE tvl02core)
add_executable(tvl02-test tests/e2e/test_program_main.cpp ${TVL02_RESOURCES})
target_link_libraries(tvl02-test PRIVATE tvl02core)
set_target_properties(tvl02 tvl02-test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

if(TVL02_TESTING)
  add_subdirectory(tests/win32)
endif()

# The release: tvl02-windows-x64.zip with the show (stripped), its data and a readme.
find_program(TVL02_ZIP zip REQUIRED)
set(zip_stage ${CMAKE_BINARY_DIR}/zip)
set(zip_file ${CMAKE_BINARY_DIR}/tvl02-windows-x64.zip)
add_custom_command(OUTPUT ${zip_file}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_stage} ${zip_file}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_stage}
  COMMAND ${CMAKE_STRIP} -o ${zip_stage}/tvl02.exe $<TARGET_FILE:tvl02>
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/datafile.dat ${zip_stage}/datafile.dat
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/platform/win32/readme.txt ${zip_stage}/readme.txt
  COMMAND ${TVL02_ZIP} -q -X -9 -j ${zip_file} ${zip_stage}/tvl02.exe ${zip_stage}/datafile.dat
  COMMAND ${TVL02_ZIP} -q -X -l -j ${zip_file} ${zip_stage}/readme.txt  # Windows line ends for the text
  DEPENDS tvl02 tvl02_data ${CMAKE_SOURCE_DIR}/platform/win32/readme.txt
  COMMENT "Packing tvl02-windows-x64.zip" VERBATIM)
add_custom_target(tvl02-windows-zip DEPENDS ${zip_file})
