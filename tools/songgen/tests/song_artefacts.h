// The synthesised song, shared by the song tests: the suite's setup entry renders and encodes it
// once (tvl02-songgen-song-tests --write-artefacts DIR) and every test's process reads it back.
// Beside it a second setup entry has the tool write its own run of the song.
#pragma once
#include <string>
#include <vector>

#include "mixdown.h"  // MixReport
#include "song.h"     // Stereo

struct SongArtefacts {
  Stereo song;                     // the mix as synthesised, before encoding
  MixReport report;                // the mixdown's report on it
  std::vector<unsigned char> mp3;  // the encoded file, as written to songMp3Path
};

std::string songMp3Path(const std::string& dir);

// Renders, encodes and writes the artefacts; the completion marker goes last. False with a
// message on stderr when a file cannot be written.
bool writeSongArtefacts(const std::string& dir);

// False, with the reason, when the artefacts are missing, incomplete, or older than this program
// (then they were made by another build of the synthesis).
bool readSongArtefacts(const std::string& dir, SongArtefacts& out, std::string& error);

// The tool's run of the song at `path`; false, with the reason, when it is missing or older than
// the tool.
bool readToolSong(const std::string& path, const std::string& tool, std::vector<unsigned char>& mp3,
                  std::string& error);
