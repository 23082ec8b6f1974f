// Effects on whole buffers: mixing, the stereo delay, the reverb, kick ducking and the
// master limiter.
#pragma once
#include "score.h"
#include "song.h"

void mixInto(Stereo& dst, const Stereo& src, float gain);
void mixMonoInto(Stereo& dst, const Mono& src, float gain);
void clearStereo(Stereo& s);

// Ping-pong delay of the given length in beats; returns only the echoes.
void pingPongDelay(const Stereo& in, double beats, float feedback, float dampHz, Stereo& out);

// A plate-like reverb (parallel combs into allpasses, decorrelated per side); only the tail.
void reverb(const Stereo& in, float roomSize, float damp, Stereo& out);

// The gain a kick leaves behind: 0 right at the kick, back to 1 over about half a beat.
Mono duckCurve(const std::vector<Hit>& kicks);
// Ducks the buffer by depth (0 none, 1 to silence at the kick).
void applyDuck(Stereo& s, const Mono& curve, float depth);

// Second-order high pass at the given frequency, in place.
void highPass(Stereo& s, double hz);

// Lookahead peak limiter: peaks is the 4x oversampled peak envelope of s (truePeakEnvelope);
// the output stays at or below ceiling (linear), with gain changes ramped over the lookahead
// and a smooth release. Returns the fraction of frames whose gain was reduced by more than
// 3 dB, and sets *deepest to the smallest gain applied.
double limit(Stereo& s, const std::vector<float>& peaks, float ceiling, float* deepest);
