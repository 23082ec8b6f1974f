// The sound layer: the operations the song clock needs from a sound system. A sound device stands
// behind it: the platform's output device (the show) or the caller clock (no device; the caller
// sets the clock and reads the mix, for tests and the capture tool).
// The song clock (core/music) is its only caller in the show.
//
// A stream is decoded completely when it is opened (44100 Hz stereo 16-bit for the show), so its
// position is a sample frame index and every seek is exact. Times are whole milliseconds; a frame
// position reads back as floor(frame * 1000 / rate) ms, and a seek to t ms moves to the first
// frame at or after t, so a seek reads back exactly as t.
#pragma once

struct SoundStream;

// Called with a null data pointer when a non-looping stream has played past its end, once its
// last frame is heard (on the audio thread for an output device, as it plays what it
// had queued; on the caller's thread for the caller clock, in the mix that asks past it), with a
// sync point's name for sync points. Returns 1. It must not close streams or call soundClose.
typedef int (*SoundStreamCallback)(SoundStream* stream, void* data, int length, int user);

// Where the mix goes and what clocks it: one table of operations per kind of device.
struct SoundDeviceOps {
    int (*open)(int mixRate);  // 1 when it runs; from then on it may call soundMixChannels
    void (*close)();           // no mix runs after this returns
    void (*lock)();            // keeps the mix out while the main thread changes streams
    void (*unlock)();
    // Device time since the latest mix began to be heard, in frames; negative while the device
    // still plays earlier mixes it has queued. Read under the lock.
    long (*framesSinceMix)();
};
// The platform's sound output is outputDevice (platform.h).
extern const SoundDeviceOps callerClock;  // no device: soundCallerAdvance moves the clock

const int SOUND_CHANNELS = 32;  // streams that can play at once

// The device the next soundInit uses: &outputDevice unless a caller chooses another.
extern const SoundDeviceOps* currentSoundDevice;

// 1 on success, 0 on failure (then soundGetError tells why). Calling it again while the layer is
// up with the same device and rate changes nothing and succeeds.
int soundInit(int mixRate);
void soundClose();    // stops output; streams stay open but leave their channels
int soundGetError();  // an error code in the numbering of the song clock's error table
const char* soundErrorDetail();  // a plain-words reason for the last failure ("" when none)

// Opens an MPEG audio stream from a memory block; null when the data is not MPEG audio or is cut
// short. The open copies the block and scans its frame headers only; the stream is then decoded
// to PCM (encoder delay and padding removed) on a thread of its own, far ahead of playback.
SoundStream* soundStreamOpen(const void* data, int length, int loop);
void soundStreamSetEndCallback(SoundStream* stream, SoundStreamCallback callback, int user);
void soundStreamSetSyncCallback(SoundStream* stream, SoundStreamCallback callback, int user);
// Marks a sync point: the sync callback gets the name each time playback passes that position.
// MPEG data carries none of its own. Returns 0 when the position lies outside the stream.
int soundStreamAddSyncPoint(SoundStream* stream, int ms, const char* name);
int soundStreamPlayPaused(SoundStream* stream);  // a channel >= 0, prepared but paused; -1 on failure
void soundSetPaused(int channel, int paused);
int soundStreamGetTime(SoundStream* stream);  // ms of the position being heard
// Sample-accurate; negative means 0. Past the end a looping stream wraps, another one stays at its
// end. A seek before the end lets a finished stream play and end (and notify) again.
void soundStreamSetTime(SoundStream* stream, int ms);
void soundStreamClose(SoundStream* stream);

// Length of the decoded stream, for the caller-clock users (capture, tests).
int soundStreamLengthMs(SoundStream* stream);
long soundStreamLengthFrames(SoundStream* stream);

// Caller clock only: move the clock by a number of sample frames, mixing them into out
// (interleaved stereo 16-bit, frames x 2 samples, overwritten; out may be null). Plays the stream
// as the device would: paused channels stay, a non-looping stream ends (callback once, when a
// mix asks for frames past its last one), a looping one wraps.
void soundCallerAdvance(long frames, short* out);
