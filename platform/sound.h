// The sound layer: the operations the song clock needs from a sound system. Two backends stand
// behind it: the device backend (SDL audio output, the show) and the caller-clock backend (no
// device; the caller sets the clock and reads the mix, for tests and the capture tool).
// The song clock (core/music) is its only caller in the show.
#pragma once

struct SoundStream;

// Called with a null data pointer when a non-looping stream has played past its end (on the
// audio thread for the device backend), and with a non-null one for sync points. Returns 1.
typedef int (*SoundStreamCallback)(SoundStream* stream, void* data, int length, int user);

enum SoundBackend { SOUND_DEVICE = 0, SOUND_CALLER_CLOCK = 1 };

// Selects the backend used by the next soundInit; the device backend is the default.
void soundSelectBackend(SoundBackend backend);

int soundInit(int mixRate);  // 1 on success, 0 on failure (then soundGetError tells why)
void soundClose();
int soundGetError();  // an error code in the numbering of the song clock's error table

// Opens an MPEG audio stream from a memory block the caller keeps alive; null when the data is
// not MPEG audio or is cut short. The whole stream is decoded to PCM here.
SoundStream* soundStreamOpen(const void* data, int length, int loop);
void soundStreamSetEndCallback(SoundStream* stream, SoundStreamCallback callback, int user);
void soundStreamSetSyncCallback(SoundStream* stream, SoundStreamCallback callback, int user);
int soundStreamPlayPaused(SoundStream* stream);  // a channel >= 0, prepared but paused
void soundSetPaused(int channel, int paused);
int soundStreamGetTime(SoundStream* stream);  // ms of the position being heard
void soundStreamSetTime(SoundStream* stream, int ms);  // sample-accurate; negative means 0
void soundStreamClose(SoundStream* stream);

// Length of the decoded stream, for the caller-clock users (capture, tests).
int soundStreamLengthMs(SoundStream* stream);
long soundStreamLengthFrames(SoundStream* stream);

// Caller-clock backend only: move the clock by a number of sample frames, mixing them into out
// (interleaved stereo 16-bit, frames x 2 samples; out may be null). Plays the stream as the
// device would: paused channels stay, a non-looping stream ends (callback once), a looping one wraps.
void soundCallerAdvance(long frames, short* out);
