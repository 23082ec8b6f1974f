#include "song_artefacts.h"

#include <cstdint>  // uintmax_t
#include <cstdio>   // FILE, fopen, fprintf
#include <filesystem>
#include <system_error>

#include "output.h"  // encodeMp3, writeFile

namespace fs = std::filesystem;

// The synthesis file: the report's doubles, then SONG_FRAMES floats of the left channel and as
// many of the right, in this machine's byte order (the file never leaves the build folder).
static std::string synthesisPath(const std::string& dir) { return dir + "/synthesis.bin"; }
static std::string markerPath(const std::string& dir) { return dir + "/complete"; }
std::string songMp3Path(const std::string& dir) { return dir + "/song.mp3"; }

static bool writeSynthesis(const std::string& path, const Stereo& song, const MixReport& report) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(&report, sizeof report, 1, f) == 1 &&
            std::fwrite(song.left.data(), sizeof(float), SONG_FRAMES, f) == (size_t)SONG_FRAMES &&
            std::fwrite(song.right.data(), sizeof(float), SONG_FRAMES, f) == (size_t)SONG_FRAMES;
  return std::fclose(f) == 0 && ok;
}

static bool readSynthesis(const std::string& path, Stereo& song, MixReport& report) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  song = makeStereo();
  bool ok = std::fread(&report, sizeof report, 1, f) == 1 &&
            std::fread(song.left.data(), sizeof(float), SONG_FRAMES, f) == (size_t)SONG_FRAMES &&
            std::fread(song.right.data(), sizeof(float), SONG_FRAMES, f) == (size_t)SONG_FRAMES &&
            std::fgetc(f) == EOF;
  std::fclose(f);
  return ok;
}

static bool readWhole(const std::string& path, std::vector<unsigned char>& bytes) {
  std::error_code error;
  uintmax_t size = fs::file_size(path, error);
  if (error) return false;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bytes.resize(size);
  bool ok = std::fread(bytes.data(), 1, size, f) == size;
  std::fclose(f);
  return ok;
}

static bool writeMarker(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  return f && std::fclose(f) == 0;
}

bool writeSongArtefacts(const std::string& dir) {
  std::error_code error;
  fs::create_directories(dir, error);
  fs::remove(markerPath(dir), error);
  MixReport report;
  Stereo song = renderSong(false, &report);
  if (!writeFile(songMp3Path(dir), encodeMp3(song)) || !writeSynthesis(synthesisPath(dir), song, report) ||
      !writeMarker(markerPath(dir))) {
    std::fprintf(stderr, "cannot write the song artefacts to %s\n", dir.c_str());
    return false;
  }
  return true;
}

// True when the file exists and was written after the program was built; else the reason.
static bool madeByThisBuild(const std::string& path, const std::string& program, const std::string& maker,
                            std::string& error) {
  std::error_code missing, unknown;
  fs::file_time_type made = fs::last_write_time(path, missing);
  fs::file_time_type built = fs::last_write_time(program, unknown);
  if (missing) error = path + " is missing: the test entry " + maker + " makes it";
  else if (unknown) error = "cannot read the time of " + program;
  else if (made < built) error = path + " is older than " + program + ": the test entry " + maker + " remakes it";
  else return true;
  return false;
}

bool readSongArtefacts(const std::string& dir, SongArtefacts& out, std::string& error) {
  std::error_code unknown;
  std::string self = fs::read_symlink("/proc/self/exe", unknown);
  if (!madeByThisBuild(markerPath(dir), self, "tvl02-songgen-song-artefacts", error)) return false;
  if (!readSynthesis(synthesisPath(dir), out.song, out.report) || !readWhole(songMp3Path(dir), out.mp3)) {
    error = "the song artefacts in " + dir + " do not read back";
    return false;
  }
  return true;
}

bool readToolSong(const std::string& path, const std::string& tool, std::vector<unsigned char>& mp3,
                  std::string& error) {
  if (!madeByThisBuild(path, tool, "tvl02-songgen-tool-song", error)) return false;
  if (readWhole(path, mp3)) return true;
  error = path + " does not read back";
  return false;
}
