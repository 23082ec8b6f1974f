// The score: what every instrument plays, as plain event lists in beats.
#pragma once
#include <vector>

// A pitched note: start and length in beats from the song start, MIDI key, velocity 0..1.
struct Note {
  double beat;
  double length;
  int key;
  float velocity;
};

// An unpitched hit at a beat.
struct Hit {
  double beat;
  float velocity;
};

// A stretch of song positions (patterns), half open, with a strength.
struct Span {
  double from, to;
  float strength;
};

// Piecewise-linear automation over song positions; held flat outside its points.
struct CurvePoint {
  double pos;
  float value;
};
struct Curve {
  const CurvePoint* points;
  int count;
};
float curveAt(const Curve& c, double pos);

struct Score {
  std::vector<Hit> kick, snare, clap, closedHat, openHat, shaker, ride, crash, impact;
  std::vector<Hit> reverseCymbal;  // the beat at which the swell ends
  std::vector<Note> bass, reese, sub, pad, breakPad, stab, lead, leadHigh, counter, arp, bell;
  std::vector<Span> risers, choppedRisers, crackle, drone;
};

Score buildScore();

// The stretches of song positions in which the drums play (a kick on every beat).
extern const Span drumSpans[];
extern const int drumSpanCount;
// Whether the drums play at the given beat (from the table above).
bool drumsPlayAt(double beat);

// Automation curves the mixdown applies (filter openings, swells).
extern const Curve padCutoff, arpCutoff, bassCutoff, breakPadCutoff;
