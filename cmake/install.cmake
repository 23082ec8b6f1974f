# Installing the show like any Linux program: `cmake --install` (any prefix, DESTDIR honoured) lays
# out the two programs, the data, the desktop entry, icons, AppStream metainfo, manual pages and the
# copyright; CPack packs the same tree as a .deb and a .tar.gz. The data tools and the test
# programs stay in the build.
#
# The programs look for the data at ../share/tvl02/ from their own folder, so the programs go to
# bin/ and the data to share/tvl02/ under every prefix: those two are not GNUInstallDirs choices.
include(GNUInstallDirs)
set(TVL02_APP_ID org.tavrolumines.tvl02)
set(linux_files ${CMAKE_SOURCE_DIR}/packaging/linux)
set(made ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${made})

install(TARGETS tvl02 RUNTIME DESTINATION bin)
if(TARGET tvl02-capture)
  install(TARGETS tvl02-capture RUNTIME DESTINATION bin)
endif()
install(FILES ${CMAKE_BINARY_DIR}/datafile.dat DESTINATION share/tvl02)

install(FILES ${linux_files}/${TVL02_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${linux_files}/${TVL02_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons: the logo's artwork drawn square by the image tool.
set(icon_files)
foreach(size 48 128 256)
  list(APPEND icon_files ${made}/tvl02-${size}.png)
  install(FILES ${made}/tvl02-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${TVL02_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND tvl02-imagegen --icons ${made}
  DEPENDS tvl02-imagegen
  COMMENT "Drawing the desktop icons" VERBATIM)

# Manual pages (with the project's version filled in) and the changelog go in compressed, as
# Debian keeps them (-n: no name or time inside, so the bytes depend on the text alone).
configure_file(${linux_files}/tvl02.6 ${made}/tvl02.6 @ONLY)
configure_file(${linux_files}/tvl02-capture.1 ${made}/tvl02-capture.1 @ONLY)
configure_file(${linux_files}/changelog ${made}/changelog COPYONLY)
set(gzipped)
foreach(page tvl02.6 tvl02-capture.1 changelog)
  add_custom_command(OUTPUT ${made}/${page}.gz
    COMMAND gzip -9 -n -c ${made}/${page} > ${made}/${page}.gz
    DEPENDS ${made}/${page}
    COMMENT "Compressing ${page}")
  list(APPEND gzipped ${made}/${page}.gz)
endforeach()
install(FILES ${made}/tvl02.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${made}/tvl02-capture.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${linux_files}/copyright ${made}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

add_custom_target(tvl02_install_files ALL DEPENDS ${icon_files} ${gzipped})

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
