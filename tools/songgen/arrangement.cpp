// The arrangement: harmony per bar, the melodic phrases, drum patterns, and the tables that say
// which part plays what in which bars. Bars are 4 beats; song position p starts at bar 4p.
#include <cstring>  // strlen

#include "score.h"

// ---------------------------------------------------------------------------------------------
// Harmony. F minor: i - VI - III - VII (Fm Db Ab Eb) one chord per bar, the breakdown on
// VI - VII - v - i, and from 25.5 the lift into G minor before the return to F for the end.

struct Chord {
  int root;     // bass key (around F2)
  int keys[4];  // pad voicing, close around F3 to F4
};

enum { FM, DB, AB, EB, CM, GM, EBG, BB, FMAJ };

static const Chord chords[] = {
    {41, {53, 56, 60, 65}},  // Fm: F3 Ab3 C4 F4
    {37, {53, 56, 61, 65}},  // Db: F3 Ab3 Db4 F4
    {44, {51, 56, 60, 63}},  // Ab: Eb3 Ab3 C4 Eb4
    {39, {51, 55, 58, 63}},  // Eb: Eb3 G3 Bb3 Eb4
    {36, {51, 55, 60, 63}},  // Cm: Eb3 G3 C4 Eb4
    {43, {55, 58, 62, 67}},  // Gm: G3 Bb3 D4 G4
    {39, {55, 58, 63, 67}},  // Eb (in G minor): G3 Bb3 Eb4 G4
    {34, {53, 58, 62, 65}},  // Bb: F3 Bb3 D4 F4
    {41, {53, 57, 60, 65}},  // F: F3 A3 C4 F4
};

struct HarmonySpan {
  int fromBar, toBar;
  int cycle;      // chords in the cycle
  int chord[4];   // the cycle, starting at fromBar
};

static const HarmonySpan harmony[] = {
    {0, 4, 1, {FM}},                    // intro: the drone on F
    {4, 40, 4, {FM, DB, AB, EB}},       // 1 - 10: the main groove
    {40, 56, 4, {DB, EB, CM, FM}},      // 10 - 14: breakdown
    {56, 60, 4, {FM, DB, AB, EB}},      // 14 - 15: the kick returns
    {60, 62, 2, {DB, EB}},              // 15 - 15.5: VI - VII into the drop
    {62, 102, 4, {FM, DB, AB, EB}},     // 15.5 - 25.5: second part and climax
    {102, 104, 2, {BB, FMAJ}},          // 25.5: the new key arrives on its III and VII
    {104, 118, 4, {GM, EBG, BB, FMAJ}}, // 26 - 29.5: G minor
    {118, 120, 2, {DB, EB}},            // back to F minor through VI - VII
    {120, 128, 1, {FM}},                // 30 on: the end on F minor
};

static const Chord& chordAt(int bar) {
  for (const HarmonySpan& h : harmony)
    if (bar >= h.fromBar && bar < h.toBar) return chords[h.chord[(bar - h.fromBar) % h.cycle]];
  return chords[FM];
}

// ---------------------------------------------------------------------------------------------
// Melodic phrases, in 16th steps from the phrase start, keys written in F minor.

struct PhraseNote {
  int step, steps, key;
};

struct Phrase {
  int bars;
  const PhraseNote* notes;
  int count;
};

// The hook: eight bars, a call and its answer over Fm Db Ab Eb.
static const PhraseNote leadNotes[] = {
    {0, 3, 77}, {3, 3, 75}, {6, 4, 72}, {10, 2, 68}, {12, 2, 72}, {14, 2, 75},
    {16, 3, 77}, {19, 3, 75}, {22, 4, 73}, {26, 2, 72}, {28, 2, 73}, {30, 2, 75},
    {32, 3, 75}, {35, 3, 72}, {38, 4, 68}, {42, 2, 72}, {44, 2, 75}, {46, 2, 80},
    {48, 6, 79}, {54, 2, 77}, {56, 4, 75}, {60, 2, 70}, {62, 2, 67},
    {64, 3, 77}, {67, 3, 75}, {70, 4, 72}, {74, 2, 68}, {76, 2, 72}, {78, 2, 75},
    {80, 3, 77}, {83, 3, 80}, {86, 4, 77}, {90, 2, 75}, {92, 2, 73}, {94, 2, 72},
    {96, 3, 75}, {99, 3, 77}, {102, 4, 80}, {106, 2, 79}, {108, 2, 77}, {110, 2, 75},
    {112, 3, 79}, {115, 3, 75}, {118, 2, 70}, {120, 8, 72},
};

// The counter-line: dotted quarters under the hook, falling through each chord.
static const PhraseNote counterNotes[] = {
    {0, 6, 72}, {6, 6, 68}, {12, 4, 65}, {16, 6, 68}, {22, 6, 65}, {28, 4, 61},
    {32, 6, 63}, {38, 6, 68}, {44, 4, 72}, {48, 6, 70}, {54, 6, 67}, {60, 4, 63},
};

// The breakdown's song over Db Eb Cm Fm: long notes for the bell.
static const PhraseNote breakNotes[] = {
    {0, 12, 77}, {12, 4, 80}, {16, 12, 79}, {28, 4, 75}, {32, 8, 75}, {40, 8, 72}, {48, 14, 77},
};

// The variation for the last lift: the hook's shape held longer and higher, above the hook.
static const PhraseNote variationNotes[] = {
    {0, 6, 80}, {6, 6, 79}, {12, 4, 77}, {16, 6, 77}, {22, 6, 80}, {28, 4, 80},
    {32, 6, 84}, {38, 6, 80}, {44, 4, 75}, {48, 6, 79}, {54, 6, 82}, {60, 4, 79},
};

static const Phrase leadPhrase = {8, leadNotes, (int)(sizeof leadNotes / sizeof leadNotes[0])};
static const Phrase counterPhrase = {4, counterNotes, (int)(sizeof counterNotes / sizeof counterNotes[0])};
static const Phrase variationPhrase = {4, variationNotes, (int)(sizeof variationNotes / sizeof variationNotes[0])};
static const Phrase breakPhrase = {4, breakNotes, (int)(sizeof breakNotes / sizeof breakNotes[0])};

// A phrase played in bars [fromBar, toBar), bar anchorBar being its first bar, transposed.
struct PhraseUse {
  int fromBar, toBar, anchorBar;
  const Phrase* phrase;
  int transpose;
  float velocity;
};

static const PhraseUse leadUses[] = {
    {16, 37, 16, &leadPhrase, 0, 0.9f},   // 4: the lead enters
    {38, 40, 16, &leadPhrase, 0, 0.9f},   // after the stop at 9.25
    {78, 93, 78, &leadPhrase, 0, 0.95f},  // 19.5: back in the second part
    {94, 102, 94, &leadPhrase, 0, 1.0f},  // 23.5: climax
    {102, 118, 104, &leadPhrase, 2, 1.0f},  // 25.5: in G minor
    {118, 119, 117, &leadPhrase, 0, 1.0f},  // bar 1 of the hook over Db
    {119, 120, 116, &leadPhrase, 0, 1.0f},  // bar 3 over Eb
    {120, 121, 120, &leadPhrase, 0, 0.9f},  // 30: one last bar
};

static const PhraseUse leadHighUses[] = {
    {94, 102, 94, &leadPhrase, 12, 0.9f},
    {102, 112, 104, &leadPhrase, 14, 0.9f},
    {112, 118, 112, &variationPhrase, 2, 1.0f},  // 28: the variation
    {118, 119, 117, &leadPhrase, 12, 0.9f},
    {119, 120, 116, &leadPhrase, 12, 0.9f},
};

static const PhraseUse counterUses[] = {
    {24, 37, 24, &counterPhrase, 0, 0.8f},  // 6: the counter-line
    {38, 40, 24, &counterPhrase, 0, 0.8f},
    {86, 93, 86, &counterPhrase, 12, 0.75f},  // 21.5: an octave up
    {94, 102, 94, &counterPhrase, 12, 0.8f},
    {102, 118, 104, &counterPhrase, 14, 0.8f},
    {118, 119, 117, &counterPhrase, 12, 0.8f},
    {119, 121, 116, &counterPhrase, 12, 0.8f},
};

static const PhraseUse bellUses[] = {
    {48, 56, 48, &breakPhrase, 0, 0.9f},  // 12 - 14: over the breakdown pads
};

// Notes of each use, cut at the use's end; gate shortens every note a little.
static void placePhrases(const PhraseUse* uses, int count, double gate, std::vector<Note>& out) {
  for (int u = 0; u < count; ++u) {
    const PhraseUse& use = uses[u];
    int length = use.phrase->bars;
    for (int bar = use.fromBar; bar < use.toBar; ++bar) {
      int phraseBar = ((bar - use.anchorBar) % length + length) % length;
      for (int i = 0; i < use.phrase->count; ++i) {
        const PhraseNote& n = use.phrase->notes[i];
        if (n.step / 16 != phraseBar) continue;
        double beat = bar * 4.0 + (n.step - phraseBar * 16) / 4.0;
        double len = n.steps / 4.0 * gate;
        double end = use.toBar * 4.0;
        if (beat + len > end) len = end - beat - 0.05;
        out.push_back(Note{beat, len, n.key + use.transpose, use.velocity});
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Chord parts: pads, stabs, arpeggio, bass, reese and sub follow the harmony table.

struct BarSpan {
  int fromBar, toBar;
  float velocity;
};

static const BarSpan padSpans[] = {{8, 40, 0.8f}, {56, 62, 0.8f}, {62, 122, 0.75f}};
static const BarSpan breakPadSpans[] = {{40, 56, 0.9f}, {56, 60, 0.6f}};
static const BarSpan stabSpans[] = {{62, 93, 0.85f}, {94, 121, 1.0f}};
static const BarSpan arpSpans[] = {{32, 37, 0.7f}, {38, 40, 0.7f}, {40, 62, 0.8f}, {70, 93, 0.8f}, {94, 121, 0.9f}};
static const BarSpan bassSpans[] = {{4, 37, 1.0f}, {38, 40, 1.0f}, {56, 62, 0.9f}, {62, 93, 1.0f}, {94, 123, 1.0f}};
static const BarSpan reeseSpans[] = {{62, 93, 0.9f}, {94, 123, 1.0f}};
static const BarSpan subSpans[] = {{48, 56, 0.8f}};

// A chord held over a bar; consecutive bars on the same chord become one note.
static void placeHeldChords(const BarSpan* spans, int count, double overlap, std::vector<Note>& out) {
  for (int s = 0; s < count; ++s) {
    int bar = spans[s].fromBar;
    while (bar < spans[s].toBar) {
      const Chord& c = chordAt(bar);
      int end = bar + 1;
      while (end < spans[s].toBar && &chordAt(end) == &c) ++end;
      for (int k : c.keys) out.push_back(Note{bar * 4.0, (end - bar) * 4.0 + overlap, k, spans[s].velocity});
      bar = end;
    }
  }
}

// One-bar rhythms, 16 steps; a digit is a velocity in ninths, '.' a rest.
static float stepVelocity(char c) { return c >= '1' && c <= '9' ? (c - '0') / 9.0f : 0.0f; }

static const char* stabRhythm[2] = {"..8...7...8..6.7", "..8...7..7..8.6."};

static void placeStabs(std::vector<Note>& out) {
  for (const BarSpan& s : stabSpans)
    for (int bar = s.fromBar; bar < s.toBar; ++bar) {
      const char* rhythm = stabRhythm[bar % 2];
      for (int step = 0; step < 16; ++step) {
        float v = stepVelocity(rhythm[step]);
        if (v == 0.0f) continue;
        for (int k : chordAt(bar).keys) out.push_back(Note{bar * 4.0 + step / 4.0, 0.2, k + 12, v * s.velocity});
      }
    }
}

// The arpeggio walks the chord over two octaves in 16ths.
static const int arpOrder[16] = {0, 1, 2, 4, 3, 2, 1, 2, 0, 1, 2, 4, 5, 4, 2, 1};

static void placeArp(std::vector<Note>& out) {
  for (const BarSpan& s : arpSpans)
    for (int bar = s.fromBar; bar < s.toBar; ++bar) {
      const Chord& c = chordAt(bar);
      int ext[8] = {c.keys[0], c.keys[1], c.keys[2], c.keys[3], c.keys[0] + 12, c.keys[1] + 12, c.keys[2] + 12, c.keys[3] + 12};
      for (int step = 0; step < 16; ++step) {
        float accent = step % 4 == 0 ? 1.0f : (step % 2 == 0 ? 0.8f : 0.65f);
        out.push_back(Note{bar * 4.0 + step / 4.0, 0.2, ext[arpOrder[step]] + 12, accent * s.velocity});
      }
    }
}

// The rolling bass: three 16ths after every kick. 'r' root, 'o' octave, 'f' fifth, upper case
// accented.
static const char* bassRollA = ".Rrr.Rrr.Rrr.Rrr";
static const char* bassRollB[2] = {".Rro.Rrr.Rro.Rrf", ".Rro.Rrr.Rrf.Ror"};

static void placeBass(std::vector<Note>& out) {
  for (const BarSpan& s : bassSpans)
    for (int bar = s.fromBar; bar < s.toBar; ++bar) {
      const char* roll = bar >= 62 ? bassRollB[bar % 2] : bassRollA;
      int root = chordAt(bar).root;
      for (int step = 0; step < 16; ++step) {
        char c = roll[step];
        if (c == '.') continue;
        int key = root;
        if (c == 'o' || c == 'O') key += 12;
        if (c == 'f' || c == 'F') key += 7;
        float v = (c >= 'A' && c <= 'Z') ? 1.0f : 0.8f;
        out.push_back(Note{bar * 4.0 + step / 4.0, 0.19, key, v * s.velocity});
      }
    }
}

static void placeRootNotes(const BarSpan* spans, int count, int transpose, std::vector<Note>& out) {
  for (int s = 0; s < count; ++s)
    for (int bar = spans[s].fromBar; bar < spans[s].toBar; ++bar)
      out.push_back(Note{bar * 4.0, 3.9, chordAt(bar).root + transpose, spans[s].velocity});
}

// ---------------------------------------------------------------------------------------------
// Drums.

const Span drumSpans[] = {{1.0, 9.25, 1.0f}, {9.5, 10.0, 1.0f}, {14.0, 23.25, 1.0f}, {23.5, 31.0625, 1.0f}};
const int drumSpanCount = (int)(sizeof drumSpans / sizeof drumSpans[0]);

bool drumsPlayAt(double beat) {
  for (const Span& s : drumSpans)
    if (beat >= s.from * 16.0 && beat < s.to * 16.0) return true;
  return false;
}

// A pattern (one or more bars of 16 steps) played over bars [fromBar, toBar).
struct DrumUse {
  int fromBar, toBar;
  const char* pattern;
};

// How a drum part is played: the odd 16ths late by swing beats, velocities varied by up to
// spread (a fixed hash of the position, so the same every run).
struct Feel {
  double swing;
  float spread;
};

static const Feel straight = {0.0, 0.0f};
static const Feel hatFeel = {0.035, 0.18f};

static float positionJitter(int bar, int step) {
  unsigned h = (unsigned)(bar * 16 + step) * 2654435761u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return (float)(h & 0xffff) / 65535.0f * 2.0f - 1.0f;
}

static const DrumUse clapUses[] = {
    {8, 15, "....9.......9..."},  {15, 16, "....9..........."}, {16, 37, "....9.......9..."},
    {38, 40, "....9.......9..."}, {62, 93, "....9.......9..."}, {94, 101, "....9.......9..."},
    {101, 102, "....9..........."}, {102, 122, "....9.......9..."},
};

static const DrumUse snareUses[] = {
    {15, 16, "........45678899"},  // the fill into 4
    {23, 24, "............5678"},  // into 6
    {31, 32, "............5678"},  // into 8
    {37, 38, "3.4.5.6.66778899"},  // the stop at 9.25 that resolves on 9.5
    {62, 69, "....6.......6..3"},  // second part: snare under the clap, a ghost before 1
    {69, 70, "....6.......6789"},  // into 17.5
    {70, 77, "....6.......6..3"},
    {77, 78, "....6.......6789"},  // into 19.5
    {78, 85, "....6.......6..3"},
    {85, 86, "....6...6.6.6789"},  // into 21.5
    {86, 93, "....6.......6..3"},
    {93, 94, "4455667788889999"},  // 23.25: into the climax
    {94, 101, "....6.......6..3"},
    {101, 102, "....7...66778899"},  // into 25.5
    {102, 111, "....6.......6..3"},
    {111, 112, "....6...6...6789"},  // into 28
    {112, 119, "....6.......6..3"},
    {119, 120, "....6...6...6789"},  // into 30
    {120, 122, "....6.......6..."},
};

static const DrumUse closedHatUses[] = {
    {4, 16, "4.8.4.8.4.8.4.8."},  {16, 37, "42.542.542.542.5"}, {38, 40, "42.542.542.542.5"},
    {56, 58, "..6...6...6...6."}, {58, 62, "4.6.4.6.4.6.4.6."}, {62, 93, "53.653.653.653.6"},
    {94, 122, "53.653.653.653.6"},
};

static const DrumUse openHatUses[] = {
    {16, 37, "..8...8...8...8."}, {38, 40, "..8...8...8...8."},
    {62, 93, "..9...9...9...9."}, {94, 122, "..9...9...9...9."},
};

static const DrumUse shakerUses[] = {{70, 93, "3635363536353635"}, {94, 121, "3635363536353635"}};
static const DrumUse rideUses[] = {{86, 93, "7...6...7...6..."}, {94, 121, "7...6...7...6..."}};

static void placeDrums(const DrumUse* uses, int count, const Feel& feel, std::vector<Hit>& out) {
  for (int u = 0; u < count; ++u) {
    int steps = (int)std::strlen(uses[u].pattern);
    for (int bar = uses[u].fromBar; bar < uses[u].toBar; ++bar)
      for (int step = 0; step < 16; ++step) {
        char c = uses[u].pattern[((bar - uses[u].fromBar) * 16 + step) % steps];
        float v = stepVelocity(c);
        if (v == 0.0f) continue;
        v *= 1.0f + feel.spread * positionJitter(bar, step);
        double late = step % 2 == 1 ? feel.swing : 0.0;
        out.push_back(Hit{bar * 4.0 + step / 4.0 + late, v});
      }
  }
}

// Snare rolls: hits evenly spaced at perBeat a beat, velocity rising across the roll.
struct Roll {
  double from, to;  // song positions
  int perBeat;
  float v0, v1;
};

static const Roll rolls[] = {
    {14.5, 15.0, 2, 0.3f, 0.55f}, {15.0, 15.25, 4, 0.55f, 0.75f}, {15.25, 15.5, 8, 0.75f, 1.0f},
};

static void placeRolls(std::vector<Hit>& out) {
  for (const Roll& r : rolls) {
    int n = (int)((r.to - r.from) * 16.0 * r.perBeat + 0.5);
    for (int i = 0; i < n; ++i) {
      float u = (float)i / (float)n;
      out.push_back(Hit{r.from * 16.0 + (double)i / r.perBeat, r.v0 + (r.v1 - r.v0) * u});
    }
  }
}

static void placeKicks(std::vector<Hit>& out) {
  for (const Span& s : drumSpans)
    for (int beat = (int)(s.from * 16.0 + 0.5); beat < s.to * 16.0; ++beat) out.push_back(Hit{(double)beat, 1.0f});
}

// ---------------------------------------------------------------------------------------------
// Hits, swells, risers and the noise layers.

struct PosHit {
  double pos;
  float crash, impact;
};

// Every flash of the picture gets a crash and an impact; 9.5, 15.5 and 25.5 are the music's own
// landings, 31.0 the last hit.
static const PosHit hits[] = {
    {1.0, 1.0f, 1.0f},   {4.0, 0.9f, 0.6f},   {6.0, 0.85f, 0.55f}, {8.0, 0.9f, 0.6f},
    {9.5, 0.8f, 0.7f},   {10.0, 0.95f, 0.9f}, {12.0, 0.8f, 0.8f},  {14.0, 0.9f, 0.8f},
    {15.5, 1.0f, 1.0f},  {17.5, 0.9f, 0.7f},  {19.5, 0.9f, 0.7f},  {21.5, 0.9f, 0.7f},
    {23.5, 1.0f, 1.0f},  {25.5, 1.0f, 1.0f},  {26.0, 0.85f, 0.6f}, {28.0, 0.9f, 0.7f},
    {30.0, 1.0f, 1.0f},  {31.0, 0.9f, 1.0f},
};

static const double reverseEnds[] = {4.0, 8.0, 9.5, 12.0, 15.5, 17.5, 19.5, 21.5, 25.5, 28.0, 30.0};

// The intro's sweep into the first hit is chopped, so it crackles with the noise under it.
static const Span choppedRisers[] = {{0.25, 1.0, 1.6f}};
static const Span risers[] = {
    {9.25, 9.5, 0.45f},  {11.5, 12.0, 0.55f}, {13.5, 14.0, 0.4f},
    {14.5, 15.5, 1.0f}, {23.0, 23.5, 1.0f},  {25.25, 25.5, 0.5f}, {29.75, 30.0, 0.5f},
};

static const Span crackleSpans[] = {{0.0, 1.05, 1.0f}, {10.0, 14.0, 0.06f}, {30.0, 31.51, 1.0f}};
static const Span droneSpans[] = {{0.0, 1.06, 1.0f}, {30.0, 31.51, 0.9f}};

// The last hit at 31.0: the chord and the bass held into the fade.
static void placeLastHit(Score& s) {
  const double beat = 31.0 * 16.0;
  for (int k : chords[FM].keys) s.pad.push_back(Note{beat, 6.0, k, 0.9f});
  s.sub.push_back(Note{beat, 6.0, 29, 1.0f});
  s.bell.push_back(Note{beat, 2.0, 77, 0.8f});
}

// ---------------------------------------------------------------------------------------------
// Automation.

static const CurvePoint padCutoffPoints[] = {
    {2.0, 0.45f}, {4.0, 1.0f}, {9.25, 1.0f}, {9.375, 0.3f}, {9.5, 1.1f}, {14.0, 0.5f},
    {15.5, 2.6f}, {15.51, 1.2f}, {23.0, 1.3f}, {23.5, 2.2f}, {30.0, 2.2f}, {30.5, 0.6f},
    {31.0, 0.6f}, {31.01, 2.0f}, {31.5, 0.8f},
};
static const CurvePoint breakPadCutoffPoints[] = {
    {10.0, 0.55f}, {11.5, 1.0f}, {12.0, 4.0f}, {12.5, 2.6f}, {14.0, 3.2f}, {15.0, 1.0f},
};
static const CurvePoint arpCutoffPoints[] = {
    {10.0, 0.35f}, {12.0, 1.6f}, {14.0, 1.8f}, {15.5, 3.5f}, {17.5, 1.0f}, {23.0, 1.8f}, {23.5, 2.2f},
};
static const CurvePoint bassCutoffPoints[] = {
    {1.0, 0.55f}, {2.0, 1.0f}, {9.25, 1.0f}, {14.0, 0.45f}, {15.5, 1.4f}, {15.51, 1.15f}, {23.5, 1.4f},
};

#define CURVE(points) {points, (int)(sizeof points / sizeof points[0])}
const Curve padCutoff = CURVE(padCutoffPoints);
const Curve breakPadCutoff = CURVE(breakPadCutoffPoints);
const Curve arpCutoff = CURVE(arpCutoffPoints);
const Curve bassCutoff = CURVE(bassCutoffPoints);
#undef CURVE

float curveAt(const Curve& c, double pos) {
  if (pos <= c.points[0].pos) return c.points[0].value;
  for (int i = 1; i < c.count; ++i)
    if (pos < c.points[i].pos) {
      double u = (pos - c.points[i - 1].pos) / (c.points[i].pos - c.points[i - 1].pos);
      return (float)(c.points[i - 1].value + u * (c.points[i].value - c.points[i - 1].value));
    }
  return c.points[c.count - 1].value;
}

// ---------------------------------------------------------------------------------------------

#define COUNT(table) (int)(sizeof table / sizeof table[0])

Score buildScore() {
  Score s;
  placeKicks(s.kick);
  placeDrums(clapUses, COUNT(clapUses), straight, s.clap);
  placeDrums(snareUses, COUNT(snareUses), straight, s.snare);
  placeRolls(s.snare);
  placeDrums(closedHatUses, COUNT(closedHatUses), hatFeel, s.closedHat);
  placeDrums(openHatUses, COUNT(openHatUses), straight, s.openHat);
  placeDrums(shakerUses, COUNT(shakerUses), hatFeel, s.shaker);
  placeDrums(rideUses, COUNT(rideUses), straight, s.ride);
  for (const PosHit& h : hits) {
    s.crash.push_back(Hit{h.pos * 16.0, h.crash});
    s.impact.push_back(Hit{h.pos * 16.0, h.impact});
  }
  for (double end : reverseEnds) s.reverseCymbal.push_back(Hit{end * 16.0, 1.0f});
  placeBass(s.bass);
  placeRootNotes(reeseSpans, COUNT(reeseSpans), 12, s.reese);
  placeRootNotes(subSpans, COUNT(subSpans), 0, s.sub);
  placeHeldChords(padSpans, COUNT(padSpans), 0.1, s.pad);
  placeHeldChords(breakPadSpans, COUNT(breakPadSpans), 0.5, s.breakPad);
  placeStabs(s.stab);
  placeArp(s.arp);
  placePhrases(leadUses, COUNT(leadUses), 0.92, s.lead);
  placePhrases(leadHighUses, COUNT(leadHighUses), 0.92, s.leadHigh);
  placePhrases(counterUses, COUNT(counterUses), 0.95, s.counter);
  placePhrases(bellUses, COUNT(bellUses), 1.0, s.bell);
  placeLastHit(s);
  s.risers.assign(risers, risers + COUNT(risers));
  s.choppedRisers.assign(choppedRisers, choppedRisers + COUNT(choppedRisers));
  s.crackle.assign(crackleSpans, crackleSpans + COUNT(crackleSpans));
  s.drone.assign(droneSpans, droneSpans + COUNT(droneSpans));
  return s;
}
