// The song clock: the music stream's play position is the show's only clock.
#pragma once

#include "assets/song_clock.h"  // bpm, the song clock's conversions

struct SoundStream;

// The song clock's state: the music stream, its channel and the frozen position.
struct SongClock {
    SoundStream* stream = nullptr;
    int channel = -1;        // -1 until the stream is started
    float frozenPos = 0.0f;  // 0.0 = the clock runs; anything else = frozen at that song position
};
extern SongClock songClock;

// Starts sound output, reads the song through the archive and plays it (looping when loop is
// non-zero). Fatal when the output cannot start or the song does not decode.
void musicStart(const char* fileName, float tempo, int loop);
// The stretch the frozen song repeats: a tenth of a second.
constexpr int FROZEN_STRETCH_MS = 100;
float musicSongPos();            // patterns; while frozen, the frozen position (see music.cpp)
void musicSeek(float position);  // patterns
void musicClose();               // closes stream and output; musicChannel is -1 again
const char* fmodErrorText(int code);
// The stream's end (null data: quitCount += 1) and sync (ignored) notification; returns 1.
int onStreamEvent(SoundStream* stream, void* data, int length, int user);

// The play position in ms that a song position maps to (truncated toward zero).
int songPosToMs(float position);
