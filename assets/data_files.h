// The files of datafile.dat, in the order of its directory: written once, for the show, the image
// tool that draws the pictures and the build that packs them (cmake/data reads the quoted names).
#pragma once

constexpr int DATA_FILE_COUNT = 31;
constexpr const char* dataFileNames[DATA_FILE_COUNT] = {
    "data/Pavronic_Lume_Ora.mp3",
    "data/electropart_a.jpg", "data/electropart_c.jpg", "data/frame.jpg", "data/frame2.jpg",
    "data/gridi.jpg", "data/kaavio1_a.jpg", "data/kaavio1_c.jpg", "data/kaavio2_a.jpg",
    "data/kaavio2_c.jpg", "data/kaavio3_a.jpg", "data/kaavio3_c.jpg", "data/kaavio4_a.jpg",
    "data/kaavio4_c.jpg", "data/map.jpg", "data/map3.jpg", "data/metal.jpg", "data/metalenvi2.jpg",
    "data/neuropol.jpg", "data/neuropol_a.jpg", "data/noiseenvi.jpg", "data/vastel.jpg",
    "data/pallotex.jpg", "data/redlight.jpg", "data/sky.jpg", "data/space.jpg", "data/space2.jpg",
    "data/windows_a.jpg", "data/windows_a2.jpg", "data/windows_c.jpg", "data/yellowlight.jpg",
};
static_assert(dataFileNames[DATA_FILE_COUNT - 1] != nullptr, "a name short");
constexpr const char* musicFileName = dataFileNames[0];  // the song, the first entry
