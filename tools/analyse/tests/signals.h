// Synthetic signals for the analysis tests: a kick-drum click track, sines, noise bursts, and
// an MP3 encoder so the decoder can be tested on files made here.
#pragma once
#include <string>
#include <vector>

#include "tables.h"  // Pcm

constexpr double TEST_BPM = 143.0;

double beatSeconds(int beat);            // start of beat `beat` at TEST_BPM
double beatFrame(int beat);              // the same in 40 ms frames
Pcm silentPcm(double seconds, int rate = 44100);
// Adds a kick (a pitch-swept sine, 150 Hz down to 50 Hz, decaying over about 0.3 s) at `at` seconds.
void addKick(Pcm& pcm, double at, float amplitude);
void addSine(Pcm& pcm, double from, double to, double hz, float amplitude);
// Adds a decaying burst of high-passed noise (a hat) at `at` seconds; `seed` picks the noise.
void addHat(Pcm& pcm, double at, float amplitude, unsigned seed);
// Kicks on beats first .. last - 1.
void addKickTrack(Pcm& pcm, int first, int last, float amplitude);

// Encodes mono PCM to an MP3 file with LAME (CBR, with the tag that gapless decoders read).
bool encodeMp3(const Pcm& pcm, const std::string& path, int kbps = 192);
// A path for a scratch file of the running test, in its own folder under the build folder.
std::string tempPath(const std::string& name);
bool readBytes(const std::string& path, std::vector<unsigned char>& bytes);
