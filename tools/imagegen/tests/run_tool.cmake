# A setup entry of the image tests: one run of tvl02-imagegen into a fresh folder, and a marker
# written only when the tool succeeded, which the tests read as "this run is finished".
#   cmake -DTOOL=tvl02-imagegen -DDIR=folder -DMODE=images|icons -P run_tool.cmake
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
if(MODE STREQUAL "icons")
  set(arguments --icons ${DIR})
else()
  set(arguments --out ${DIR} --logo ${DIR}/logo.cpp --sheet ${DIR}/sheet.png)
endif()
execute_process(COMMAND ${TOOL} ${arguments} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  string(JOIN " " command ${TOOL} ${arguments})
  message(FATAL_ERROR "${command}: ${status}")
endif()
file(WRITE ${DIR}/complete "")
