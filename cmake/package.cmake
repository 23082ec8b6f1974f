# CPack: `cpack` in the build folder makes tvl02_<version>_<arch>.deb (installs under /usr with the
# programs in /usr/games, its dependencies worked out by dpkg-shlibdeps) and tvl02-<version>-Linux.tar.gz (the install tree
# with bin/ and share/ at its top, to unpack anywhere).
set(TVL02_PACKAGE_CONTACT "Tavrolumines maintainers <maintainers@tavrolumines.example>" CACHE STRING
    "The packager named as the .deb's maintainer")

set(CPACK_GENERATOR DEB TGZ)
set(CPACK_PACKAGE_NAME tvl02)
set(CPACK_PACKAGE_VENDOR "Tavrolumines")
set(CPACK_PACKAGE_CONTACT ${TVL02_PACKAGE_CONTACT})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time show of a generated city drawn in step with its music")
# The .deb's long description: lines under 80 characters, as dpkg shows them.
set(CPACK_PACKAGE_DESCRIPTION "Tavrolumines TVL-02: Pavronic Lume-Ora is a three-and-a-half-minute
real-time audiovisual show: a growing generated city, a random-walk point
cloud, a subdivided pod, particle trails, screen-space glow and title texts,
drawn with OpenGL in step with its own piece of music. A small setup dialog
picks the display mode, the picture's aspect, fullscreen, looping and
anti-aliasing.
.
The package also holds tvl02-capture, which renders the show headless into
PNG stills, numbered frames or a video file (through ffmpeg).")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Added to what dpkg-shlibdeps finds: SDL opens libGL.so.1 (GLX) only at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "ffmpeg")  # tvl02-capture's video files
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# The .deb installs under /usr; the archive keeps the tree relative, for any folder.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_per_generator.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_games.cmake)
include(CPack)
