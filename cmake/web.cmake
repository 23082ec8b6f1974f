# The browser build (emcmake cmake, Debian's emscripten): the show in WebAssembly, drawing on
# WebGL 2 through the fixed-function layer (gles/), on the browser platform (platform/web/) and
# Web Audio. libjpeg-turbo is built from its source package into TVL02_WEB_DEPS; the data and the
# generated sources come from a Linux build of this tree, as for Windows. The folder then holds
# the page (index.html with page.js, page.css and the logo), tvl02.js, tvl02.wasm and datafile.dat.
set(TVL02_WEB_DEPS ${CMAKE_BINARY_DIR}/deps CACHE PATH
    "Where the WebAssembly build of libjpeg-turbo is (made there when missing)")

include(cmake/source_decoders.cmake)
source_decoders(wasm ${TVL02_WEB_DEPS} tvl02_web)

include(cmake/host_data.cmake)

# ---- The show's layers ----
set(TVL02_GL es3)
set(TVL02_PLATFORM web)
set(TVL02_SOUND_FOLDER "")  # the browser's folder has the whole sound layer
set(TVL02_PLATFORM_PUBLIC "")
set(TVL02_PLATFORM_PRIVATE "")
set(TVL02_JPEG_DECODER tvl02_web_jpeg)
set(TVL02_GLU "")
set(TVL02_GEN_DIR ${CMAKE_BINARY_DIR}/generated)
include(cmake/show_layers.cmake)

# ---- The program and its page ----
add_executable(tvl02 web/main_web.cpp)
target_link_libraries(tvl02 PRIVATE tvl02core)
set_target_properties(tvl02 PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX ".js")
# The static tables need about 53 MB; the page makes one instance per Run, whose main it calls.
target_link_options(tvl02 PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sINITIAL_MEMORY=268435456 -sALLOW_MEMORY_GROWTH=1
  -sTOTAL_STACK=8388608 -sMODULARIZE=1 -sEXPORT_NAME=createTvl02 -sENVIRONMENT=web -sINVOKE_RUN=0
  -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','callMain']")
set(page_files index.html page.js page.css)
foreach(file ${page_files})
  configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
endforeach()
add_custom_target(tvl02_page ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TVL02_DATA_DIR}/setup_logo.bmp ${CMAKE_BINARY_DIR}/logo.bmp
  DEPENDS tvl02_data VERBATIM)

# The release: tvl02-web.zip with the page, the program and the data, to unpack on a web server.
find_program(TVL02_ZIP zip REQUIRED)
set(web_files ${page_files} logo.bmp tvl02.js tvl02.wasm datafile.dat)
set(web_zip ${CMAKE_BINARY_DIR}/tvl02-web.zip)
add_custom_command(OUTPUT ${web_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${web_zip}
  COMMAND ${TVL02_ZIP} -q -X -9 ${web_zip} ${web_files}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS tvl02 tvl02_page tvl02_data ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/page.js
          ${CMAKE_SOURCE_DIR}/web/page.css
  COMMENT "Packing tvl02-web.zip" VERBATIM)
add_custom_target(tvl02-web-zip ALL DEPENDS ${web_zip})

if(TVL02_TESTING)
  enable_testing()
  add_subdirectory(tests/web)
endif()
