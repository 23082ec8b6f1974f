// The pitched instruments: one subtractive voice driven by a patch record, and the intro's
// drone, each rendering a whole part of the score into a stereo buffer.
#pragma once
#include <cstdint>  // uint32_t

#include "score.h"
#include "song.h"

// A subtractive synth voice: unison oscillators, a resonant low pass with its own envelope,
// an amplitude envelope. Times in seconds, levels linear.
struct Patch {
  int unison;          // oscillators per note
  float detune;        // spread of the unison in semitones (outermost to outermost)
  float width;         // stereo spread of the unison, 0 mono .. 1 hard left/right
  float saw, square, sine, subSine, octSine;  // oscillator mix (sub and oct: sines -12, +12)
  float pulseWidth;
  float attack, decay, sustain, release;
  float cutoff;      // filter base in Hz at key 60
  float keyTrack;    // 0 fixed, 1 follows the key fully
  float envAmount;   // Hz added at note start
  float envDecay;    // seconds
  float q;
  float vibratoDepth, vibratoRate, vibratoDelay;  // semitones, Hz, seconds
  float drive;       // soft clip drive after the filter, 0 = none
  float gain;
};

extern const Patch bassPatch, reesePatch, subPatch, padPatch, breakPadPatch, stabPatch;
extern const Patch leadPatch, leadHighPatch, counterPatch, arpPatch, bellPatch;

// Renders every note with the patch and adds it into out; the cutoff is scaled by the curve
// (null: no automation). The seed fixes the unison start phases.
void renderNotes(const std::vector<Note>& notes, const Patch& patch, const Curve* cutoffCurve,
                 uint32_t seed, Stereo& out);

// A low drone on F with a slowly breathing filter, for each span (strength = level).
void renderDrone(const std::vector<Span>& spans, Stereo& out);
