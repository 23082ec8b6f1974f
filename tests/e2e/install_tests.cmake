# The programs' command line, answered without a display.
add_test(NAME EndToEnd.CommandLineWithoutDisplay
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/command_line.sh $<TARGET_FILE:tvl02>
                 $<TARGET_FILE:tvl02-capture> ${PROJECT_VERSION})
set_tests_properties(EndToEnd.CommandLineWithoutDisplay PROPERTIES TIMEOUT 120)
