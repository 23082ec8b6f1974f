// The video encoder: ffmpeg as a child process (no shell), fed raw RGB frames through a pipe on
// its standard input, with the song's mix of the range from a WAV file.
#pragma once
#include <cstddef>  // size_t
#include <string>
#include <vector>

// The full path of an executable found along PATH (empty entries are the current folder, an
// unset PATH is the system's default), or "" when there is none.
std::string findOnPath(const char* name);

struct EncoderSettings {
    int width, height;
    long fpsNum, fpsDen;
    int lossless;          // FFV1 in Matroska; else H.264 in MP4 (Matroska for a .mkv name)
    std::string audioWav;  // the song's mix of the range
    std::string output;    // where ffmpeg writes (the temporary beside the final name)
    std::string finalName; // decides the container of a lossy file
};

// ffmpeg's argument list, argv[0] first.
std::vector<std::string> encoderArguments(const std::string& ffmpeg, const EncoderSettings& settings);

struct Encoder {
    int pid;    // -1 when not running
    int input;  // the write end of its standard input
};

// 1 with the encoder running; 0 when it could not be started (the reason goes to stderr).
int encoderStart(const std::vector<std::string>& arguments, Encoder* encoder);
// Writes all bytes; 0 when the encoder has stopped reading (it has failed: see its exit).
int encoderWrite(Encoder* encoder, const void* bytes, size_t length);
// Ends its input and waits: its exit code, or -1 when it did not exit normally.
int encoderFinish(Encoder* encoder);
