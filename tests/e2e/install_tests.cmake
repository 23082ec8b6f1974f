# The programs as installed: the command line without a display, the install run from anywhere,
# and the packages with their validators. The sanitizer build's programs are not what is
# installed, so the install and package checks run in the normal build only.
add_test(NAME EndToEnd.CommandLineWithoutDisplay
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/command_line.sh $<TARGET_FILE:tvl02>
                 $<TARGET_FILE:tvl02-capture> ${PROJECT_VERSION})
set_tests_properties(EndToEnd.CommandLineWithoutDisplay PROPERTIES TIMEOUT 120)

if(NOT TVL02_SANITIZE)
  if(XVFB AND XDOTOOL)
    add_test(NAME EndToEnd.InstalledShowRunsFromAnyFolder
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/installed_show.sh ${CMAKE_BINARY_DIR} $<TARGET_FILE:tvl02-test>)
    set_tests_properties(EndToEnd.InstalledShowRunsFromAnyFolder PROPERTIES TIMEOUT 300)
  endif()
  find_program(DPKG_DEB dpkg-deb)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(APPSTREAMCLI appstreamcli)
  find_program(LINTIAN lintian)
  if(DPKG_DEB AND DESKTOP_FILE_VALIDATE AND APPSTREAMCLI AND LINTIAN)
    add_test(NAME EndToEnd.PackagesHoldTheInstallTree
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/package.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
    set_tests_properties(EndToEnd.PackagesHoldTheInstallTree PROPERTIES TIMEOUT 600)
  endif()
endif()
