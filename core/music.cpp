// The song clock: opens the song as a stream from memory, plays it, and turns its play position
// into the song position in patterns (16 beats each).
#include "core/music.h"

#include <cstdlib>  // free

#include "assets/archive.h"    // archiveLoad, archiveSize
#include "assets/song_clock.h" // SONG_SAMPLE_RATE, songPosMs, msSongPos
#include "core/demo.h"         // quitCount
#include "platform/errors.h"   // fatalError, fatalErrorf
#include "platform/sound.h"

SongClock songClock;

static void startSoundOutput() {
    if (soundInit(SONG_SAMPLE_RATE)) return;
    int code = soundGetError();
    soundClose();
    fatalError(fmodErrorText(code));
}

void musicStart(const char* fileName, float tempo, int loop) {
    bpm = tempo;
    startSoundOutput();
    void* song = archiveLoad(fileName);
    int songSize = archiveSize(fileName);
    songClock.stream = soundStreamOpen(song, songSize, loop);
    free(song);  // the stream keeps its own copy
    // A song that does not decode would leave the show without a clock: stop here instead.
    if (!songClock.stream) fatalErrorf("error decoding the song: %s", soundErrorDetail());
    soundStreamSetEndCallback(songClock.stream, onStreamEvent, 0);
    soundStreamSetSyncCallback(songClock.stream, onStreamEvent, 0);
    if (songClock.channel < 0) {
        songClock.channel = soundStreamPlayPaused(songClock.stream);
        soundSetPaused(songClock.channel, 0);
    }
}

int songPosToMs(float position) {
    return (int)songPosMs(position, bpm);  // truncated toward zero
}

float musicSongPos() {
    if (songClock.frozenPos == 0.0f) {
        double t = soundStreamGetTime(songClock.stream);
        return msSongPos(t, bpm);
    }
    // Frozen: the stream plays on from the frozen point and is pulled back to it once it has played
    // FROZEN_STRETCH_MS (or wrapped), so it repeats a short stretch there and resumes from it when
    // released. The read itself never waits.
    int frozenMs = songPosToMs(songClock.frozenPos);
    int heardMs = soundStreamGetTime(songClock.stream);
    if (heardMs < frozenMs || heardMs - frozenMs >= FROZEN_STRETCH_MS) soundStreamSetTime(songClock.stream, frozenMs);
    return songClock.frozenPos;
}

void musicSeek(float position) { soundStreamSetTime(songClock.stream, songPosToMs(position)); }

void musicClose() {
    soundStreamClose(songClock.stream);
    soundClose();
    songClock.stream = nullptr;
    songClock.channel = -1;
}

static const char* const errorTexts[] = {
    "No errors",
    "Cannot call this command after FSOUND_Init.  Call FSOUND_Close first.",
    "This command failed because FSOUND_Init was not called",
    "Error initializing output device.",
    "The output device is already in use and cannot be reused.",
    "Playing the sound failed.",
    "Soundcard does not support the features needed for this soundsystem (16bit stereo output)",
    "Error setting cooperative level for hardware.",
    "Error creating hardware sound buffer.",
    "File not found",
    "Unknown file format",
    "Error loading file",
    "Not enough memory ",
    "The version number of this file format is not supported",
    "An invalid parameter was passed to this function",
    "Tried to use an EAX command on a non EAX enabled channel or output.",
    "Failed to allocate a new channel",
    "Recording not supported on this device",
    "Required Mediaplayer codec is not installed",
};

const char* fmodErrorText(int code) {
    if (code < 0 || code > 18) return "Unknown error";
    return errorTexts[code];
}

// The end of the stream (null data) ends the show; sync points are ignored. Runs on the audio thread.
int onStreamEvent(SoundStream*, void* data, int, int) {
    if (data == nullptr) quitCount += 1;
    return 1;
}
