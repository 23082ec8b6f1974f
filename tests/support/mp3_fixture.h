// MP3 test data made in memory with LAME, so the sound tests need no data files. Tracks are
// interleaved stereo 16-bit at 44100 Hz.
#pragma once
#include <string>
#include <vector>

const int FIXTURE_RATE = 44100;

std::vector<short> silentTrack(long frames);
// A short raised-cosine pulse whose peak is exactly at `frame`, on both channels: it survives the
// codec's low-pass with its peak in place, so it shows where decoded audio lands.
void addClick(std::vector<short>& track, long frame, short amplitude);
// A rising sweep from 200 Hz to 4 kHz over the whole track: no two short stretches alike, so a
// window of samples identifies its position.
void addSweep(std::vector<short>& track, short amplitude);

// The whole MP3 file (constant bit rate, with the Info tag that carries the length, the encoder
// delay and the padding), sampled at fileRate (the track is resampled to it).
std::string encodeMp3(const std::vector<short>& track, int kbps = 192, int fileRate = FIXTURE_RATE);
