# The show: one static library per folder, for every platform. A layer links the layers below it
# that it includes and no others, and a folder's headers are found only through its own library,
# so an include that points upward (or at a layer that is not listed) does not build. PUBLIC where
# the layer's own headers include the other one. Only the platform layer sees the window system,
# the toolkit and mpg123. The including file sets:
#   TVL02_PLATFORM          the platform's folder under platform/ (linux, win32, web), whose
#                           sources join the shared ones at platform/'s root
#   TVL02_SOUND_FOLDER      where the sound layer's shared part lies: mixer (a mixer of our own on
#                           mpg123, for the desktops), or empty where the platform's folder has
#                           the whole layer (the browser's Web Audio)
#   TVL02_PLATFORM_PUBLIC, TVL02_PLATFORM_PRIVATE   the platform layer's libraries
#   TVL02_GL                gl1 (the system's GL 1.x) or es3 (OpenGL ES 3.0 through gles/)
#   TVL02_JPEG_DECODER, TVL02_GLU, TVL02_GENERATED_SOURCES, TVL02_GEN_DIR
set(TVL02_LAYER_HEADERS ${CMAKE_BINARY_DIR}/layer_headers)
set(TVL02_SHOW_LAYERS)
function(show_layer dir)
  # The fixed-function layer exists in the ES 3 build only; elsewhere GL 1.x is the system's.
  if(dir STREQUAL "gles" AND NOT TVL02_GL STREQUAL "es3")
    add_library(show_gles INTERFACE)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/core/main.cpp)
  if(dir STREQUAL "platform")
    file(GLOB own CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/${TVL02_PLATFORM}/*.cpp)
    list(APPEND sources ${own})
    if(TVL02_SOUND_FOLDER)
      file(GLOB sound CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/${TVL02_SOUND_FOLDER}/*.cpp)
      list(APPEND sources ${sound})
    endif()
  endif()
  add_library(show_${dir} STATIC ${sources})
  # <build>/layer_headers/<dir>/<dir> is the folder itself: "<dir>/name.h" resolves there only.
  file(MAKE_DIRECTORY ${TVL02_LAYER_HEADERS}/${dir})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${TVL02_LAYER_HEADERS}/${dir}/${dir} SYMBOLIC)
  target_include_directories(show_${dir} PUBLIC ${TVL02_LAYER_HEADERS}/${dir})
  target_link_libraries(show_${dir} ${ARGN})
  set(TVL02_SHOW_LAYERS ${TVL02_SHOW_LAYERS} show_${dir} PARENT_SCOPE)
endfunction()

# The generated sources: the dialog's logo is the platform's, the archive directory and the
# analysis tables are the assets'.
set(platform_generated ${TVL02_GENERATED_SOURCES})
list(FILTER platform_generated INCLUDE REGEX "setup_logo")
set(assets_generated ${TVL02_GENERATED_SOURCES})
list(FILTER assets_generated EXCLUDE REGEX "setup_logo")

show_layer(platform PUBLIC ${TVL02_PLATFORM_PUBLIC} PRIVATE ${TVL02_PLATFORM_PRIVATE})
target_sources(show_platform PRIVATE ${platform_generated})
add_dependencies(show_platform tvl02_data)
show_layer(gles PRIVATE show_platform)
if(TVL02_GL STREQUAL "es3")
  # Above the layer, <GL/gl.h> is the layer's: GL 1.x's names drawn on ES 3.
  target_include_directories(show_gles INTERFACE ${CMAKE_SOURCE_DIR}/gles/include)
  target_compile_definitions(show_platform PRIVATE TVL02_GL_ES3=1)
endif()
show_layer(assets PRIVATE show_platform ${TVL02_JPEG_DECODER})
target_sources(show_assets PRIVATE ${assets_generated})
add_dependencies(show_assets tvl02_data)
show_layer(geometry PRIVATE m)
show_layer(render PUBLIC show_geometry show_gles PRIVATE show_assets show_platform ${TVL02_GLU})
show_layer(generators PUBLIC show_geometry PRIVATE m)
show_layer(particles PUBLIC show_geometry show_render PRIVATE show_assets show_platform m)
show_layer(effects PUBLIC show_geometry show_generators PRIVATE show_particles show_render show_platform m)
show_layer(scenes PUBLIC show_geometry show_render
  PRIVATE show_effects show_generators show_particles show_assets show_platform m)
show_layer(core PUBLIC show_assets show_geometry show_render
  PRIVATE show_scenes show_generators show_particles show_platform m)
# The project's one version, as every program prints it.
configure_file(${CMAKE_SOURCE_DIR}/cmake/version.cpp.in ${TVL02_GEN_DIR}/version.cpp @ONLY)
target_sources(show_core PRIVATE ${TVL02_GEN_DIR}/version.cpp)

# The whole show, for the programs, the tools, the tests and the benchmarks.
add_library(tvl02core INTERFACE)
target_link_libraries(tvl02core INTERFACE ${TVL02_SHOW_LAYERS})
