#include "mixdown.h"

#include <algorithm>  // min
#include <atomic>  // the next part to render
#include <cmath>   // sqrt, pow, fabs
#include <cstdio>  // printf
#include <thread>  // one worker per core

#include "crackle.h"
#include "drums.h"
#include "effects.h"
#include "loudness.h"
#include "score.h"
#include "voices.h"

Mono makeMono() { return Mono(SONG_FRAMES, 0.0f); }

Stereo makeStereo() {
  Stereo s;
  s.left.assign(SONG_FRAMES, 0.0f);
  s.right.assign(SONG_FRAMES, 0.0f);
  return s;
}

// The mix bus and the two effect sends.
struct Buses {
  Stereo mix, reverbSend, delaySend;
};

// How one part sits in the mix.
struct PartMix {
  const char* name;
  float gain;
  float duck;    // depth of the kick ducking
  float reverb;  // send levels, relative to the part's gain
  float delay;
};

// Sections the verbose report measures each part in.
static const double reportSections[][2] = {{0.0, 1.0}, {1.0, 4.0}, {4.0, 9.0}, {10.0, 14.0}, {15.5, 23.0}, {23.5, 30.0}};

static double rmsDb(const Stereo& s, double fromPos, double toPos, float gain) {
  double sum = 0.0;
  long from = posFrame(fromPos), to = posFrame(toPos);
  for (long i = from; i < to; ++i) sum += s.left[i] * s.left[i] + s.right[i] * s.right[i];
  return toDecibels(gain * std::sqrt(sum / (2.0 * (to - from))) + 1e-9);
}

// The part's level in the mix (after its gain) in each section, in dB.
static void reportPart(const char* name, const Stereo& part, float gain) {
  std::printf("  %-11s", name);
  for (const auto& section : reportSections) std::printf(" %7.1f", rmsDb(part, section[0], section[1], gain));
  std::printf("\n");
}

// Ducks the rendered part, adds it to the buses and clears it for the next one.
static void addPart(Stereo& part, const PartMix& m, const Mono& duck, bool verbose, Buses& b) {
  if (m.duck > 0.0f) applyDuck(part, duck, m.duck);
  if (verbose) reportPart(m.name, part, m.gain);
  mixInto(b.mix, part, m.gain);
  if (m.reverb > 0.0f) mixInto(b.reverbSend, part, m.gain * m.reverb);
  if (m.delay > 0.0f) mixInto(b.delaySend, part, m.gain * m.delay);
  clearStereo(part);
}

// Every part of the score, in the order they are summed.
enum PartId {
  KICK, SNARE, CLAP, CLOSED_HAT, OPEN_HAT, SHAKER, RIDE, CRASH, IMPACT, REVERSE, RISER, CRACKLE, DRONE,
  BASS, REESE, SUB, PAD, BREAK_PAD, STAB, ARP, LEAD, LEAD_HIGH, COUNTER, BELL, PART_COUNT
};

// How each part sits in the mix, in the order of the parts above.
static const PartMix partMixes[PART_COUNT] = {
    // name         gain   duck   reverb delay
    {"kick",       0.55f, 0.0f,  0.0f,  0.0f},
    {"snare",      0.55f, 0.0f,  0.25f, 0.0f},
    {"clap",       1.5f,  0.0f,  0.3f,  0.0f},
    {"closed hat", 0.8f,  0.0f,  0.05f, 0.0f},
    {"open hat",   0.35f, 0.3f,  0.08f, 0.0f},
    {"shaker",     0.55f, 0.2f,  0.05f, 0.0f},
    {"ride",       0.55f, 0.2f,  0.1f,  0.0f},
    {"crash",      0.48f, 0.0f,  0.25f, 0.0f},
    {"impact",     0.6f,  0.85f, 0.35f, 0.0f},
    {"reverse",    0.28f, 0.0f,  0.2f,  0.0f},
    {"riser",      0.3f,  0.0f,  0.3f,  0.1f},
    {"crackle",    5.5f,  0.6f,  0.05f, 0.0f},
    {"drone",      0.28f, 0.8f,  0.2f,  0.0f},
    {"bass",       0.87f, 0.9f,  0.0f,  0.0f},
    {"reese",      0.7f,  0.85f, 0.0f,  0.0f},
    {"sub",        0.18f, 0.0f,  0.0f,  0.0f},
    {"pad",        1.6f,  0.65f, 0.3f,  0.0f},
    {"break pad",  0.75f, 0.0f,  0.45f, 0.1f},
    {"stab",       2.4f,  0.45f, 0.2f,  0.15f},
    {"arp",        1.5f,  0.35f, 0.25f, 0.3f},
    {"lead",       2.0f,  0.2f,  0.25f, 0.28f},
    {"lead high",  1.2f,  0.2f,  0.3f,  0.3f},
    {"counter",    1.07f, 0.25f, 0.35f, 0.25f},
    {"bell",       0.9f,  0.0f,  0.6f,  0.4f},
};

// The effect returns.
static const PartMix reverbMix = {"reverb", 1.0f, 0.4f, 0.0f, 0.0f};
static const PartMix delayMix = {"delay", 0.8f, 0.35f, 0.0f, 0.0f};

static void renderPart(int id, const Score& s, Stereo& out) {
  switch (id) {
    case KICK: {
      Mono kick = makeMono();
      renderKick(s.kick, kick);
      mixMonoInto(out, kick, 1.0f);
      break;
    }
    case SNARE: renderSnare(s.snare, out); break;
    case CLAP: renderClap(s.clap, out); break;
    case CLOSED_HAT: renderHat(s.closedHat, 0.035f, 11, out); break;
    case OPEN_HAT: renderHat(s.openHat, 0.16f, 12, out); break;
    case SHAKER: renderShaker(s.shaker, out); break;
    case RIDE: renderRide(s.ride, out); break;
    case CRASH: renderCrash(s.crash, out); break;
    case IMPACT: renderImpact(s.impact, out); break;
    case REVERSE: renderReverseCymbal(s.reverseCymbal, out); break;
    case RISER: renderRiser(s.risers, s.choppedRisers, out); break;
    case CRACKLE: renderCrackle(s.crackle, out); break;
    case DRONE: renderDrone(s.drone, out); break;
    case BASS: renderNotes(s.bass, bassPatch, &bassCutoff, 21, out); break;
    case REESE: renderNotes(s.reese, reesePatch, nullptr, 22, out); break;
    case SUB: renderNotes(s.sub, subPatch, nullptr, 23, out); break;
    case PAD: renderNotes(s.pad, padPatch, &padCutoff, 24, out); break;
    case BREAK_PAD: renderNotes(s.breakPad, breakPadPatch, &breakPadCutoff, 25, out); break;
    case STAB: renderNotes(s.stab, stabPatch, &padCutoff, 26, out); break;
    case ARP: renderNotes(s.arp, arpPatch, &arpCutoff, 27, out); break;
    case LEAD: renderNotes(s.lead, leadPatch, nullptr, 28, out); break;
    case LEAD_HIGH: renderNotes(s.leadHigh, leadHighPatch, nullptr, 29, out); break;
    case COUNTER: renderNotes(s.counter, counterPatch, nullptr, 30, out); break;
    case BELL: renderNotes(s.bell, bellPatch, nullptr, 31, out); break;
  }
}

// The parts are independent, so they render on all cores, each into its own buffer; they are
// summed afterwards in their fixed order, which keeps the result the same on every machine.
static void renderParts(const Score& s, const Mono& duck, bool verbose, Buses& b) {
  if (verbose) std::printf("  part        0-1     1-4     4-9     10-14   15.5-23 23.5-30 (dB, before master gain)\n");
  std::vector<Stereo> parts(PART_COUNT);
  std::atomic<int> next(0);
  auto worker = [&]() {
    for (int id = next++; id < PART_COUNT; id = next++) {
      parts[id] = makeStereo();
      renderPart(id, s, parts[id]);
    }
  };
  unsigned cores = std::thread::hardware_concurrency();
  int threads = (int)std::min(cores == 0 ? 1u : cores, 8u);
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
  for (int id = 0; id < PART_COUNT; ++id) {
    addPart(parts[id], partMixes[id], duck, verbose, b);
    parts[id] = Stereo();
  }
}

// The effect returns: the delay's echoes also feed the reverb.
static void renderReturns(const Mono& duck, bool verbose, Buses& b) {
  Stereo part = makeStereo();
  pingPongDelay(b.delaySend, 0.75, 0.38f, 3800.0f, part);
  mixInto(b.reverbSend, part, 0.3f);
  addPart(part, delayMix, duck, verbose, b);
  highPass(b.reverbSend, 180.0);
  reverb(b.reverbSend, 0.86f, 0.35f, part);
  addPart(part, reverbMix, duck, verbose, b);
}

// The last hit decays into silence: a fade from 31.05 to 31.5, then nothing.
static void fadeEnd(Stereo& s) {
  long from = posFrame(31.05), to = posFrame(31.5);
  for (long i = from; i < SONG_FRAMES; ++i) {
    float u = i >= to ? 1.0f : (float)(i - from) / (float)(to - from);
    float g = (1.0f - u) * (1.0f - u);
    s.left[i] *= g;
    s.right[i] *= g;
  }
}

// Finds the gain before the limiter that lands the limited mix on the target loudness.
static void master(Stereo& mix, MixReport* report) {
  std::vector<float> peaks = truePeakEnvelope(mix.left.data(), mix.right.data(), SONG_FRAMES);
  const float ceiling = (float)std::pow(10.0, PEAK_CEILING_DB / 20.0);
  double gainDb = 0.0, loudness = 0.0;
  Stereo out;
  for (int iteration = 0; iteration < 8; ++iteration) {
    float gain = (float)std::pow(10.0, gainDb / 20.0);
    out = mix;
    std::vector<float> scaled(peaks);
    for (long i = 0; i < SONG_FRAMES; ++i) {
      out.left[i] *= gain;
      out.right[i] *= gain;
      scaled[i] *= gain;
    }
    float deepest = 1.0f;
    report->limitedShare = limit(out, scaled, ceiling, &deepest);
    report->deepestLimitDb = toDecibels(deepest);
    loudness = integratedLoudness(out.left.data(), out.right.data(), SONG_FRAMES);
    if (std::fabs(loudness - TARGET_LOUDNESS) < 0.02) break;
    gainDb += TARGET_LOUDNESS - loudness;
  }
  mix = out;
  report->loudness = loudness;
  report->masterGainDb = gainDb;
  report->truePeakDb = toDecibels(truePeak(mix.left.data(), mix.right.data(), SONG_FRAMES));
}

Stereo renderSong(bool verbose, MixReport* report) {
  Score score = buildScore();
  Mono duck = duckCurve(score.kick);
  Buses b = {makeStereo(), makeStereo(), makeStereo()};
  renderParts(score, duck, verbose, b);
  renderReturns(duck, verbose, b);
  highPass(b.mix, 22.0);
  fadeEnd(b.mix);
  master(b.mix, report);
  return b.mix;
}
