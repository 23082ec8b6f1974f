#include "mixdown.h"

#include <cmath>   // sqrt, pow, fabs
#include <cstdio>  // printf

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

static void reportPart(const char* name, const Stereo& part) {
  double sum = 0.0;
  float peak = 0.0f;
  for (long i = 0; i < SONG_FRAMES; ++i) {
    sum += part.left[i] * part.left[i] + part.right[i] * part.right[i];
    peak = std::fmax(peak, std::fmax(std::fabs(part.left[i]), std::fabs(part.right[i])));
  }
  std::printf("  %-14s rms %7.1f dB  peak %6.1f dB\n", name, toDecibels(std::sqrt(sum / (2.0 * SONG_FRAMES)) + 1e-12),
              toDecibels(peak + 1e-12));
}

// Ducks the rendered part, adds it to the buses and clears it for the next one.
static void addPart(Stereo& part, const PartMix& m, const Mono& duck, bool verbose, Buses& b) {
  if (m.duck > 0.0f) applyDuck(part, duck, m.duck);
  if (verbose) reportPart(m.name, part);
  mixInto(b.mix, part, m.gain);
  if (m.reverb > 0.0f) mixInto(b.reverbSend, part, m.gain * m.reverb);
  if (m.delay > 0.0f) mixInto(b.delaySend, part, m.gain * m.delay);
  clearStereo(part);
}

//                                  name            gain   duck  reverb delay
static const PartMix kickMix = {"kick", 0.95f, 0.0f, 0.0f, 0.0f};
static const PartMix snareMix = {"snare", 0.5f, 0.0f, 0.25f, 0.0f};
static const PartMix clapMix = {"clap", 0.55f, 0.0f, 0.3f, 0.0f};
static const PartMix closedHatMix = {"closed hat", 0.32f, 0.0f, 0.05f, 0.0f};
static const PartMix openHatMix = {"open hat", 0.22f, 0.3f, 0.08f, 0.0f};
static const PartMix shakerMix = {"shaker", 0.16f, 0.2f, 0.05f, 0.0f};
static const PartMix rideMix = {"ride", 0.12f, 0.2f, 0.1f, 0.0f};
static const PartMix crashMix = {"crash", 0.34f, 0.0f, 0.25f, 0.0f};
static const PartMix impactMix = {"impact", 0.6f, 0.85f, 0.35f, 0.0f};
static const PartMix reverseMix = {"reverse", 0.28f, 0.0f, 0.2f, 0.0f};
static const PartMix riserMix = {"riser", 0.3f, 0.0f, 0.3f, 0.1f};
static const PartMix crackleMix = {"crackle", 0.5f, 0.0f, 0.35f, 0.25f};
static const PartMix droneMix = {"drone", 0.9f, 0.8f, 0.2f, 0.0f};
static const PartMix bassMix = {"bass", 0.7f, 0.9f, 0.0f, 0.0f};
static const PartMix reeseMix = {"reese", 0.45f, 0.85f, 0.0f, 0.0f};
static const PartMix subMix = {"sub", 0.5f, 0.0f, 0.0f, 0.0f};
static const PartMix padMix = {"pad", 0.55f, 0.65f, 0.3f, 0.0f};
static const PartMix breakPadMix = {"break pad", 0.6f, 0.0f, 0.45f, 0.1f};
static const PartMix stabMix = {"stab", 0.5f, 0.45f, 0.2f, 0.15f};
static const PartMix arpMix = {"arp", 0.38f, 0.35f, 0.25f, 0.3f};
static const PartMix leadMix = {"lead", 0.5f, 0.2f, 0.25f, 0.28f};
static const PartMix leadHighMix = {"lead high", 0.35f, 0.2f, 0.3f, 0.3f};
static const PartMix counterMix = {"counter", 0.38f, 0.25f, 0.35f, 0.25f};
static const PartMix bellMix = {"bell", 0.45f, 0.0f, 0.6f, 0.4f};
static const PartMix reverbMix = {"reverb", 1.0f, 0.4f, 0.0f, 0.0f};
static const PartMix delayMix = {"delay", 0.8f, 0.35f, 0.0f, 0.0f};

static void renderParts(const Score& s, const Mono& duck, bool verbose, Buses& b) {
  Stereo part = makeStereo();
  Mono kick = makeMono();
  renderKick(s.kick, kick);
  mixMonoInto(part, kick, 1.0f);
  addPart(part, kickMix, duck, verbose, b);
  renderSnare(s.snare, part);
  addPart(part, snareMix, duck, verbose, b);
  renderClap(s.clap, part);
  addPart(part, clapMix, duck, verbose, b);
  renderHat(s.closedHat, 0.035f, 11, part);
  addPart(part, closedHatMix, duck, verbose, b);
  renderHat(s.openHat, 0.16f, 12, part);
  addPart(part, openHatMix, duck, verbose, b);
  renderShaker(s.shaker, part);
  addPart(part, shakerMix, duck, verbose, b);
  renderRide(s.ride, part);
  addPart(part, rideMix, duck, verbose, b);
  renderCrash(s.crash, part);
  addPart(part, crashMix, duck, verbose, b);
  renderImpact(s.impact, part);
  addPart(part, impactMix, duck, verbose, b);
  renderReverseCymbal(s.reverseCymbal, part);
  addPart(part, reverseMix, duck, verbose, b);
  renderRiser(s.risers, part);
  addPart(part, riserMix, duck, verbose, b);
  renderCrackle(s.crackle, part);
  addPart(part, crackleMix, duck, verbose, b);
  renderDrone(s.drone, part);
  addPart(part, droneMix, duck, verbose, b);
  renderNotes(s.bass, bassPatch, &bassCutoff, 21, part);
  addPart(part, bassMix, duck, verbose, b);
  renderNotes(s.reese, reesePatch, nullptr, 22, part);
  addPart(part, reeseMix, duck, verbose, b);
  renderNotes(s.sub, subPatch, nullptr, 23, part);
  addPart(part, subMix, duck, verbose, b);
  renderNotes(s.pad, padPatch, &padCutoff, 24, part);
  addPart(part, padMix, duck, verbose, b);
  renderNotes(s.breakPad, breakPadPatch, &breakPadCutoff, 25, part);
  addPart(part, breakPadMix, duck, verbose, b);
  renderNotes(s.stab, stabPatch, &padCutoff, 26, part);
  addPart(part, stabMix, duck, verbose, b);
  renderNotes(s.arp, arpPatch, &arpCutoff, 27, part);
  addPart(part, arpMix, duck, verbose, b);
  renderNotes(s.lead, leadPatch, nullptr, 28, part);
  addPart(part, leadMix, duck, verbose, b);
  renderNotes(s.leadHigh, leadHighPatch, nullptr, 29, part);
  addPart(part, leadHighMix, duck, verbose, b);
  renderNotes(s.counter, counterPatch, nullptr, 30, part);
  addPart(part, counterMix, duck, verbose, b);
  renderNotes(s.bell, bellPatch, nullptr, 31, part);
  addPart(part, bellMix, duck, verbose, b);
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
    limit(out, scaled, ceiling);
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
