// The unpitched instruments: kick, snare, clap, hats, shaker, ride, crash, the impact under
// every hit, reverse swells and the noise risers.
#pragma once
#include "score.h"
#include "song.h"

// Kick: a sine with a fast pitch drop onto F1, a click, saturation. Each kick ends before the
// next one starts.
void renderKick(const std::vector<Hit>& hits, Mono& out);
void renderSnare(const std::vector<Hit>& hits, Stereo& out);
void renderClap(const std::vector<Hit>& hits, Stereo& out);
// Hats from a metallic square cluster and noise; decay in seconds (closed short, open long).
void renderHat(const std::vector<Hit>& hits, float decay, unsigned seed, Stereo& out);
void renderShaker(const std::vector<Hit>& hits, Stereo& out);
void renderRide(const std::vector<Hit>& hits, Stereo& out);
void renderCrash(const std::vector<Hit>& hits, Stereo& out);
// The low end of a hit: a sub drop and a boom.
void renderImpact(const std::vector<Hit>& hits, Stereo& out);
// A cymbal played backwards: a noise swell of one beat that ends on the hit's beat.
void renderReverseCymbal(const std::vector<Hit>& ends, Stereo& out);
// Noise and a rising tone that sweep up over each span and stop dead at its end; the chopped
// spans are gated in 16ths and 32nds and sweep brighter.
void renderRiser(const std::vector<Span>& spans, const std::vector<Span>& chopped, Stereo& out);
