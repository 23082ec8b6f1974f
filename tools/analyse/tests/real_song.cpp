#include "real_song.h"

#include <cstdio>   // FILE, fopen, fprintf
#include <cstdlib>  // getenv
#include <filesystem>
#include <system_error>
#include <vector>

#include "mp3_decode.h"

namespace fs = std::filesystem;

std::string songPath() {
    const char* path = getenv("TVL02_SONG");
    return path && *path ? path : ANALYSE_SONG;
}

bool songExists() {
    FILE* f = fopen(songPath().c_str(), "rb");
    if (f) fclose(f);
    return f != nullptr;
}

// The file: the song's path (its length, then its bytes), the decoded length, the row count and
// the three tables, in this machine's byte order (it never leaves the build folder).
static std::string tablesPath(const std::string& dir) { return dir + "/real-song.bin"; }

static bool put(FILE* f, const void* data, size_t size) { return fwrite(data, 1, size, f) == size; }
static bool get(FILE* f, void* data, size_t size) { return fread(data, 1, size, f) == size; }

static bool putFloats(FILE* f, const std::vector<float>& v) { return put(f, v.data(), v.size() * sizeof(float)); }
static bool getFloats(FILE* f, std::vector<float>& v, size_t count) {
    v.resize(count);
    return get(f, v.data(), count * sizeof(float));
}

bool writeRealSongTables(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    fs::remove(tablesPath(dir), ec);
    if (!songExists()) return true;
    Pcm pcm;
    std::string error, song = songPath();
    if (!decodeMp3(song, pcm, error)) {
        fprintf(stderr, "the song at %s does not decode: %s\n", song.c_str(), error.c_str());
        return false;
    }
    AnalysisTables tables = analysePcm(pcm, TABLE_FRAMES);
    size_t pathLength = song.size(), samples = pcm.samples.size();
    // Written under another name and renamed, so a cut-short run leaves no file behind.
    std::string part = tablesPath(dir) + ".part";
    FILE* f = fopen(part.c_str(), "wb");
    bool ok = f && put(f, &pathLength, sizeof pathLength) && put(f, song.data(), pathLength) &&
              put(f, &samples, sizeof samples) && put(f, &tables.frames, sizeof tables.frames) &&
              putFloats(f, tables.spectrum) && putFloats(f, tables.envelope) && putFloats(f, tables.level);
    if (f && fclose(f) != 0) ok = false;
    if (ok) fs::rename(part, tablesPath(dir), ec);
    if (!ok || ec) {
        fprintf(stderr, "cannot write %s\n", tablesPath(dir).c_str());
        return false;
    }
    return true;
}

// Empty when `path` was written after `than` was; else why not.
static std::string olderProblem(const std::string& path, const std::string& than) {
    std::error_code missing, unknown;
    fs::file_time_type made = fs::last_write_time(path, missing), other = fs::last_write_time(than, unknown);
    if (missing) return path + " is missing";
    if (unknown) return "cannot read the time of " + than;
    return made < other ? path + " is older than " + than : "";
}

static bool readTables(FILE* f, const std::string& song, RealSongTables& out) {
    size_t pathLength = 0;
    if (!get(f, &pathLength, sizeof pathLength) || pathLength != song.size()) return false;
    std::string path(pathLength, '\0');
    AnalysisTables& t = out.tables;
    return get(f, &path[0], pathLength) && path == song && get(f, &out.samples, sizeof out.samples) &&
           get(f, &t.frames, sizeof t.frames) && t.frames == TABLE_FRAMES &&
           getFloats(f, t.spectrum, (size_t)t.frames * SPECTRUM_BINS) &&
           getFloats(f, t.envelope, (size_t)t.frames * TABLE_COLUMNS) &&
           getFloats(f, t.level, (size_t)t.frames * TABLE_COLUMNS) && fgetc(f) == EOF;
}

bool readRealSongTables(const std::string& dir, RealSongTables& out, std::string& error) {
    std::error_code unknown;
    std::string self = fs::read_symlink("/proc/self/exe", unknown), song = songPath();
    error = olderProblem(tablesPath(dir), self);
    if (error.empty()) error = olderProblem(tablesPath(dir), song);
    if (!error.empty()) {
        error += ": the test entry tvl02-analyse-real-song makes it";
        return false;
    }
    FILE* f = fopen(tablesPath(dir).c_str(), "rb");
    bool ok = f && readTables(f, song, out);
    if (f) fclose(f);
    if (!ok) error = tablesPath(dir) + " does not read back as the tables of " + song;
    return ok;
}
