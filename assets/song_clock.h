// The song clock's units: song positions in patterns (16 beats), stream milliseconds, the 40 ms
// analysis frames and the mix's sample frames, each conversion with its rounding.
#pragma once

extern float bpm;  // the show's tempo (showTempo); the music's start sets it again

constexpr int SONG_SAMPLE_RATE = 44100;  // the mix rate the song is decoded and played at
constexpr double ANALYSIS_FRAME_MS = 40.0;

// Stream ms of a song position: double throughout, not rounded (callers truncate or divide on).
inline double songPosMs(float position, float tempo) { return position * 16.0 / tempo * 60000.0; }
// Song position of a stream time in ms: double throughout, rounded to float once.
inline float msSongPos(double ms, float tempo) { return (float)(ms / 60000.0 * tempo / 16.0); }
// The fractional analysis frame of a song position, in double.
inline double analysisFrameAt(float position, float tempo) { return songPosMs(position, tempo) / ANALYSIS_FRAME_MS; }
// Whole ms of a sample frame of the mix, truncated as the stream reports its time.
inline long long sampleMs(long sample) { return (long long)sample * 1000 / SONG_SAMPLE_RATE; }
