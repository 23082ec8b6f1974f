// The real song's tables, shared by its tests: the suite's setup entry decodes and analyses the
// song once (tvl02_analyse_song_tests --write-tables DIR) and every test's process reads them back.
#pragma once
#include <string>

#include "tables.h"  // AnalysisTables

// The song the tests check: $TVL02_SONG when set, else the build's song.
std::string songPath();
bool songExists();

struct RealSongTables {
    size_t samples = 0;  // decoded length of the song
    AnalysisTables tables;
};

// Decodes and analyses songPath() and writes the result to DIR; the old result goes first. No
// song, nothing written: the tests skip. False with a message on stderr when it cannot be done.
bool writeRealSongTables(const std::string& dir);

// False, with the reason, when the tables are missing, made from another song file, or older than
// the song or this program.
bool readRealSongTables(const std::string& dir, RealSongTables& out, std::string& error);
