# The show's data, made at build time by our own tools:
#   song:   tvl02-songgen  -> data/Pavronic_Lume_Ora.mp3
#   images: tvl02-imagegen -> the 30 JPEGs under data/, the dialog logo source, a contact sheet
#   tables: tvl02-analyse  -> the analysis tables source (from the decoded MP3), a plot
#   pack:   tvl02-pack     -> datafile.dat and the directory source
# The names, in the directory's order.
set(TVL02_ARCHIVE_NAMES
  data/Pavronic_Lume_Ora.mp3 data/electropart_a.jpg data/electropart_c.jpg data/frame.jpg
  data/frame2.jpg data/gridi.jpg data/kaavio1_a.jpg data/kaavio1_c.jpg data/kaavio2_a.jpg
  data/kaavio2_c.jpg data/kaavio3_a.jpg data/kaavio3_c.jpg data/kaavio4_a.jpg data/kaavio4_c.jpg
  data/map.jpg data/map3.jpg data/metal.jpg data/metalenvi2.jpg data/neuropol.jpg
  data/neuropol_a.jpg data/noiseenvi.jpg data/vastel.jpg data/pallotex.jpg data/redlight.jpg
  data/sky.jpg data/space.jpg data/space2.jpg data/windows_a.jpg data/windows_a2.jpg
  data/windows_c.jpg data/yellowlight.jpg)

set(directory_source ${TVL02_GEN_DIR}/archive_directory.cpp)
set(tables_source ${TVL02_GEN_DIR}/analysis_tables.cpp)
set(logo_source ${TVL02_GEN_DIR}/setup_logo.cpp)

if(NOT (TARGET tvl02-songgen AND TARGET tvl02-imagegen AND TARGET tvl02-analyse AND TARGET tvl02-pack))
  # Bootstrap while the data tools are being written: empty stand-ins so the code builds.
  message(WARNING "data tools missing: building with empty stand-in data")
  set(stub "#include \"assets/archive.h\"\nconst ArchiveEntry archiveDirectory[] = {\n")
  foreach(name ${TVL02_ARCHIVE_NAMES})
    string(APPEND stub "  {\"${name}\", 0, 0},\n")
  endforeach()
  string(APPEND stub "};\nconst int archiveEntryCount = 31;\n")
  file(WRITE ${directory_source} "${stub}")
  file(WRITE ${tables_source} "#include \"core/analysis.h\"\nconst float spectrumTable[ANALYSIS_FRAMES][128] = {};\nconst float envelopeTable[ANALYSIS_FRAMES][4] = {};\nconst float levelTable[ANALYSIS_FRAMES][4] = {};\n")
  file(WRITE ${logo_source} "#include \"platform/setup_logo.h\"\nconst unsigned char setupLogoPixels[SETUP_LOGO_HEIGHT][SETUP_LOGO_WIDTH][3] = {};\n")
  add_custom_target(tvl02_data)
  set(TVL02_GENERATED_SOURCES ${directory_source} ${tables_source} ${logo_source})
  return()
endif()

set(song_file ${CMAKE_BINARY_DIR}/data/Pavronic_Lume_Ora.mp3)
set(image_files)
foreach(name ${TVL02_ARCHIVE_NAMES})
  if(NOT name MATCHES "\\.mp3$")
    list(APPEND image_files ${CMAKE_BINARY_DIR}/${name})
  endif()
endforeach()
set(archive_file ${CMAKE_BINARY_DIR}/datafile.dat)

add_custom_command(OUTPUT ${song_file}
  COMMAND tvl02-songgen --out ${song_file}
  DEPENDS tvl02-songgen
  COMMENT "Synthesising and encoding the song" VERBATIM)

add_custom_command(OUTPUT ${image_files} ${logo_source} ${CMAKE_BINARY_DIR}/contact-sheet.png
  COMMAND tvl02-imagegen --out ${CMAKE_BINARY_DIR}/data --logo ${logo_source}
          --sheet ${CMAKE_BINARY_DIR}/contact-sheet.png
  DEPENDS tvl02-imagegen
  COMMENT "Drawing the images" VERBATIM)

add_custom_command(OUTPUT ${tables_source} ${CMAKE_BINARY_DIR}/analysis-plot.png
  COMMAND tvl02-analyse --mp3 ${song_file} --out ${tables_source}
          --plot ${CMAKE_BINARY_DIR}/analysis-plot.png
  DEPENDS tvl02-analyse ${song_file}
  COMMENT "Analysing the song" VERBATIM)

add_custom_command(OUTPUT ${archive_file} ${directory_source}
  COMMAND tvl02-pack --root ${CMAKE_BINARY_DIR} --out ${archive_file}
          --directory ${directory_source} ${TVL02_ARCHIVE_NAMES}
  DEPENDS tvl02-pack ${song_file} ${image_files}
  COMMENT "Packing datafile.dat" VERBATIM)

add_custom_target(tvl02_data DEPENDS ${archive_file} ${directory_source} ${tables_source}
  ${logo_source})
set(TVL02_GENERATED_SOURCES ${directory_source} ${tables_source} ${logo_source})
