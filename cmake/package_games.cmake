# Run by cpack on the staged tree before it is packed. The .deb is in section games, whose programs
# Debian keeps in /usr/games: they move there. From /usr/games the programs find the data at
# ../share/tvl02/ just as from /usr/bin.
if(CPACK_GENERATOR STREQUAL "DEB")
  file(RENAME ${CPACK_TEMPORARY_DIRECTORY}/usr/bin ${CPACK_TEMPORARY_DIRECTORY}/usr/games)
endif()
