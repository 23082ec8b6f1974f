/*
 * Each render function turns a list of hits or spans into sound, sample by sample, from
 * oscillators, noise and filters, and adds it to the output so that overlapping voices mix.
 * Oscillators and filters start afresh for each hit, but one seeded noise generator runs through
 * the whole call: output is repeatable, yet adding or lengthening a hit changes the noise of those
 * after it. Decay envelopes give each voice its shape, and edgeRamp takes its final samples down
 * so that its planned end doesn't click. Samples past SONG_FRAMES are not written.
 */
#include "drums.h"

#include <cmath>  // exp, floor, sin, pow, sqrt

#include "dsp.h"

// Frames until the next hit in the list (or a cap), so a voice can end before it.
static long framesToNext(const std::vector<Hit>& hits, size_t i, long cap) {
  // The list must be in beat order. Two hits on the same frame give a gap of 0, so the first is
  // silent and only the second sounds.
  if (i + 1 >= hits.size()) return cap;
  long gap = beatFrame(hits[i + 1].beat) - beatFrame(hits[i].beat);
  return gap < cap ? gap : cap;
}

// Linear ramps of a few samples at both ends of a voice.
static float edgeRamp(long i, long frames, long rampIn, long rampOut) {
  // With rampIn 8 the gain starts at 1/8 and reaches 1 at i = 7; the last frame gets 1 / rampOut.
  // A rampIn of 1 means no fade-in, for voices whose envelope already starts gently.
  float a = i < rampIn ? (float)(i + 1) / (float)rampIn : 1.0f;
  long left = frames - i;
  float b = left < rampOut ? (float)left / (float)rampOut : 1.0f;
  return a * b;
}

void renderKick(const std::vector<Hit>& hits, Mono& out) {
  Noise rng = makeNoise(101);
  for (size_t h = 0; h < hits.size(); ++h) {
    long start = beatFrame(hits[h].beat);
    long frames = framesToNext(hits, h, (long)(0.9 * SONG_RATE));
    Osc body = {0.0};
    Svf click = {0, 0};
    SvfCoefs clickCoefs = svfCoefs(4000.0f, 0.8f);
    for (long i = 0; i < frames && start + i < SONG_FRAMES; ++i) {
      double t = (double)i / SONG_RATE;
      // Pitch: a thump from about 230 Hz down to F1, with a fast chirp on top for the attack.
      double hz = 43.65 + 185.0 * std::exp(-t / 0.03) + 650.0 * std::exp(-t / 0.0022);
      // The oscillator adds up phase from each frame's pitch, so the steep drop from about 879 Hz
      // stays free of jumps.
      float s = oscSine(body, hz / SONG_RATE);
      // Full level is held for 45 ms before the decay, which gives the thump its weight.
      float env = t < 0.045 ? 1.0f : (float)std::exp(-(t - 0.045) / 0.13);
      // The envelope sits inside the clipper, so the drive fades with the level: a peak of 2.2 is
      // squashed to about 0.99 at first, while at env 0.1 the sine passes almost unchanged.
      float tone = softClip(2.2f * s * env) * 0.9f;
      float clickEnv = (float)std::exp(-t / 0.0035);
      float c = svfRun(click, noiseWhite(rng), clickCoefs).band * clickEnv * 0.5f;
      out[start + i] += (tone + c) * hits[h].velocity * edgeRamp(i, frames, 8, 220);
    }
  }
}

// The pitched body is the same in both channels and sits in the centre; separate noise for left
// and right gives the width. The noise decays more slowly than the body (120 ms against 70 ms), so
// the tail is mostly noise.
void renderSnare(const std::vector<Hit>& hits, Stereo& out) {
  Noise rng = makeNoise(202);
  for (const Hit& hit : hits) {
    long start = beatFrame(hit.beat);
    long frames = (long)(0.4 * SONG_RATE);
    Osc tone = {0.0};
    Svf bandL = {0, 0}, bandR = {0, 0};
    SvfCoefs bandCoefs = svfCoefs(3800.0f, 0.7f);
    for (long i = 0; i < frames && start + i < SONG_FRAMES; ++i) {
      double t = (double)i / SONG_RATE;
      double hz = 178.0 + 90.0 * std::exp(-t / 0.012);
      float body = oscSine(tone, hz / SONG_RATE) * (float)std::exp(-t / 0.07);
      float noiseEnv = (float)std::exp(-t / 0.12);
      float nl = svfRun(bandL, noiseWhite(rng), bandCoefs).high;
      float nr = svfRun(bandR, noiseWhite(rng), bandCoefs).high;
      float ramp = edgeRamp(i, frames, 12, 400) * hit.velocity;
      out.left[start + i] += (0.55f * body + 0.5f * nl * noiseEnv) * ramp;
      out.right[start + i] += (0.55f * body + 0.5f * nr * noiseEnv) * ramp;
    }
  }
}

void renderClap(const std::vector<Hit>& hits, Stereo& out) {
  Noise rng = makeNoise(303);
  for (const Hit& hit : hits) {
    long start = beatFrame(hit.beat);
    long frames = (long)(0.45 * SONG_RATE);
    Svf bandL = {0, 0}, bandR = {0, 0};
    SvfCoefs coefs = svfCoefs(1350.0f, 1.4f);
    for (long i = 0; i < frames && start + i < SONG_FRAMES; ++i) {
      double t = (double)i / SONG_RATE;
      // Three short slaps 9 ms apart, then the room tail.
      float env = 0.0f;
      for (int k = 0; k < 3; ++k) {
        double tk = t - 0.009 * k;
        // Each slap has its own 0.5 ms rise. The previous one has fallen to exp(-2), about 0.14,
        // when the next starts, so the three stay distinct.
        if (tk >= 0.0) env += (float)std::exp(-tk / 0.0045) * (tk < 0.0005 ? (float)(tk / 0.0005) : 1.0f);
      }
      double tail = t - 0.027;
      if (tail >= 0.0) env += 0.8f * (float)std::exp(-tail / 0.11) * (tail < 0.001 ? (float)(tail / 0.001) : 1.0f);
      float nl = svfRun(bandL, noiseWhite(rng), coefs).band;
      float nr = svfRun(bandR, noiseWhite(rng), coefs).band;
      float g = env * hit.velocity * edgeRamp(i, frames, 1, 400) * 1.1f;
      out.left[start + i] += nl * g;
      out.right[start + i] += nr * g;
    }
  }
}

// Six square waves at inharmonic ratios: the metallic core of hats, rides and crashes.
static const double metalHz[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};

// Moves all six phases on by one frame, so call it once per frame and share the result between the
// channels. The osc array must hold six entries; scale shifts the whole cluster without changing
// its ratios.
static float metalSample(Osc* osc, double scale) {
  float s = 0.0f;
  for (int k = 0; k < 6; ++k) s += oscSquare(osc[k], metalHz[k] * scale / SONG_RATE, 0.5);
  return s / 6.0f;
}

void renderHat(const std::vector<Hit>& hits, float decay, unsigned seed, Stereo& out) {
  Noise rng = makeNoise(seed);
  for (size_t h = 0; h < hits.size(); ++h) {
    const Hit& hit = hits[h];
    long start = beatFrame(hit.beat);
    // Five decay times bring the envelope below 0.01 before the voice ends. decay must be above 0,
    // as the envelope divides by it.
    long frames = (long)((decay * 5.0f + 0.005f) * SONG_RATE);
    Osc osc[6] = {};
    Svf high = {0, 0}, highR = {0, 0}, air = {0, 0}, airR = {0, 0};
    SvfCoefs coefs = svfCoefs(8500.0f, 0.9f), top = svfCoefs(13000.0f, 0.7f);
    for (long i = 0; i < frames && start + i < SONG_FRAMES; ++i) {
      double t = (double)i / SONG_RATE;
      float env = (float)std::exp(-t / decay);
      // At scale 1.7 the highest fundamental is 1360 Hz, far below the 8.5 kHz high pass, so what
      // is heard of the squares is their upper harmonics.
      float m = metalSample(osc, 1.7);
      float nl = 0.55f * m + 0.6f * noiseWhite(rng);
      float nr = 0.55f * m + 0.6f * noiseWhite(rng);
      float g = env * hit.velocity * edgeRamp(i, frames, 3, 64);
      // Band limited to 8.5 - 13 kHz: bright but without the hiss above it.
      out.left[start + i] += svfRun(air, svfRun(high, nl, coefs).high, top).low * g;
      out.right[start + i] += svfRun(airR, svfRun(highR, nr, coefs).high, top).low * g;
    }
  }
}

// The side is picked by position in the list, not by beat: leaving out one hit swaps the sides of
// all that follow.
void renderShaker(const std::vector<Hit>& hits, Stereo& out) {
  Noise rng = makeNoise(404);
  for (size_t h = 0; h < hits.size(); ++h) {
    const Hit& hit = hits[h];
    long start = beatFrame(hit.beat);
    long frames = (long)(0.09 * SONG_RATE);
    Svf bandL = {0, 0}, bandR = {0, 0};
    SvfCoefs coefs = svfCoefs(7200.0f, 1.3f);
    // Alternate slightly left and right so the 16ths move.
    float panL = h % 2 == 0 ? 1.0f : 0.6f, panR = h % 2 == 0 ? 0.6f : 1.0f;
    for (long i = 0; i < frames && start + i < SONG_FRAMES; ++i) {
      double t = (double)i / SONG_RATE;
      float env = t < 0.006 ? (float)(t / 0.006) : (float)std::exp(-(t - 0.006) / 0.022);
      float g = env * hit.velocity * edgeRamp(i, frames, 1, 64);
      out.left[start + i] += svfRun(bandL, noiseWhite(rng), coefs).band * g * panL;
      out.right[start + i] += svfRun(bandR, noiseWhite(rng), coefs).band * g * panR;
    }
  }
}

void renderRide(const std::vector<Hit>& hits, Stereo& out) {
  Noise rng = makeNoise(505);
  for (const Hit& hit : hits) {
    long start = beatFrame(hit.beat);
    long frames = (long)(1.2 * SONG_RATE);
    Osc osc[6] = {};
    Svf fl = {0, 0}, fr = {0, 0}, tl = {0, 0}, tr = {0, 0};
    SvfCoefs coefs = svfCoefs(5200.0f, 1.1f), top = svfCoefs(12000.0f, 0.7f);
    for (long i = 0; i < frames && start + i < SONG_FRAMES; ++i) {
      double t = (double)i / SONG_RATE;
      // A quick ping over a long ring: after 0.2 s the 50 ms part has nearly gone and the ring is
      // still near 0.23. About 0.03 is left at 1.2 s, hence the long 2000 frame fade at the end.
      float env = 0.35f * (float)std::exp(-t / 0.5) + 0.65f * (float)std::exp(-t / 0.05);
      float m = metalSample(osc, 3.1);
      float g = env * hit.velocity * edgeRamp(i, frames, 2, 2000);
      out.left[start + i] += svfRun(tl, svfRun(fl, m + 0.25f * noiseWhite(rng), coefs).high, top).low * g;
      out.right[start + i] += svfRun(tr, svfRun(fr, m + 0.25f * noiseWhite(rng), coefs).high, top).low * g;
    }
  }
}

void renderCrash(const std::vector<Hit>& hits, Stereo& out) {
  Noise rng = makeNoise(606);
  for (const Hit& hit : hits) {
    long start = beatFrame(hit.beat);
    long frames = (long)(3.5 * SONG_RATE);
    Osc osc[6] = {};
    Svf hl = {0, 0}, hr = {0, 0}, ll = {0, 0}, lr = {0, 0};
    SvfCoefs high = svfCoefs(3200.0f, 0.7f);
    SvfCoefs low = svfCoefs(15000.0f, 0.7f);
    for (long i = 0; i < frames && start + i < SONG_FRAMES; ++i) {
      double t = (double)i / SONG_RATE;
      // The top closes from 16 kHz towards 6 kHz as the crash dies away. Coefficients are renewed
      // every 32 frames to save the cost of a tangent per sample; i = 0 sets them before their
      // first use.
      if (i % 32 == 0) low = svfCoefs(6000.0f + 10000.0f * (float)std::exp(-t / 0.4), 0.7f);
      float env = 0.7f * (float)std::exp(-t / 0.75) + 0.3f * (float)std::exp(-t / 0.08);
      float m = metalSample(osc, 2.3 + 0.4 * std::exp(-t / 0.3));
      float nl = 0.4f * m + noiseWhite(rng);
      float nr = 0.4f * m + noiseWhite(rng);
      float g = env * hit.velocity * edgeRamp(i, frames, 3, 6000) * 0.8f;
      out.left[start + i] += svfRun(ll, svfRun(hl, nl, high).high, low).low * g;
      out.right[start + i] += svfRun(lr, svfRun(hr, nr, high).high, low).low * g;
    }
  }
}

void renderImpact(const std::vector<Hit>& hits, Stereo& out) {
  Noise rng = makeNoise(707);
  for (const Hit& hit : hits) {
    long start = beatFrame(hit.beat);
    long frames = (long)(2.6 * SONG_RATE);
    Osc sub = {0.0};
    Svf boom = {0, 0};
    SvfCoefs boomCoefs = svfCoefs(170.0f, 0.9f);
    for (long i = 0; i < frames && start + i < SONG_FRAMES; ++i) {
      double t = (double)i / SONG_RATE;
      // The sub drop: from about 100 Hz down to 35 Hz, gone by the next beat so the kick that
      // follows the hit stands clear.
      double hz = 35.0 + 65.0 * std::exp(-t / 0.12);
      // The edges are given in reverse, so smoothStep falls: 1 up to 0.2 s, 0.5 at 0.29 s and 0 at
      // 0.38 s.
      float subEnv = t < 0.38 ? (float)std::exp(-t / 0.2) * smoothStep(0.38f, 0.2f, (float)t) : 0.0f;
      float s = oscSine(sub, hz / SONG_RATE) * subEnv;
      float b = svfRun(boom, noiseWhite(rng), boomCoefs).low * (float)std::exp(-t / 0.09) * 2.5f;
      float v = (softClip(1.6f * s) + b) * hit.velocity * edgeRamp(i, frames, 16, 20000);
      out.left[start + i] += v;
      out.right[start + i] += v;
    }
  }
}

// The voice is placed backwards from the hit: its last frame is the one just before the beat.
void renderReverseCymbal(const std::vector<Hit>& ends, Stereo& out) {
  Noise rng = makeNoise(808);
  for (const Hit& hit : ends) {
    long end = beatFrame(hit.beat);
    long frames = (long)(2.0 * SAMPLES_PER_BEAT);
    long start = end - frames;
    Osc osc[6] = {};
    Svf fl = {0, 0}, fr = {0, 0};
    SvfCoefs coefs = svfCoefs(4000.0f, 0.7f);
    for (long i = 0; i < frames; ++i) {
      // Skips rather than stops, because a swell that begins before the song can still have frames
      // inside it. The envelope follows i, so the peak stays at the hit.
      if (start + i < 0 || start + i >= SONG_FRAMES) continue;
      float u = (float)(i + 1) / (float)frames;
      // The fourth power keeps the swell low until late: halfway through it is only 1/16.
      float env = u * u * u * u;
      float m = metalSample(osc, 2.3);
      float g = env * hit.velocity * edgeRamp(i, frames, 1, 90) * 0.6f;
      out.left[start + i] += svfRun(fl, 0.4f * m + noiseWhite(rng), coefs).high * g;
      out.right[start + i] += svfRun(fr, 0.4f * m + noiseWhite(rng), coefs).high * g;
    }
  }
}

// The intro's sweep is chopped: a gate in 16ths that tightens to 32nds halfway, each step
// opening sharply and closing after a little over half of it, so the sweep crackles as it rises.
static float chopGate(double pos, bool chopped) {
  if (!chopped) return 1.0f;
  double steps = pos * BEATS_PER_PATTERN * 4.0;  // 16ths since the song start
  // u runs from 0 to 2 over a 16th. At steps = 3.75 it is 1.5: before pos 0.5 that halves to 0.75
  // and the gate is shut; from there on it wraps to 0.5, inside the second 32nd, and the gate is
  // open at about 0.58.
  double u = (steps - std::floor(steps)) * 2.0;
  if (pos >= 0.5) u = u - std::floor(u);  // 32nds
  else u *= 0.5;
  if (u >= 0.6) return 0.0f;
  return u < 0.02 ? (float)(u / 0.02) : 1.0f - (float)(u / 0.6) * 0.5f;
}

// Renders one span. Level, filter sweep, pitch and pan all follow u, so a longer span stretches
// the same gesture.
static void renderRiserSpan(const Span& s, bool chopped, Noise& rng, Stereo& out) {
  long start = posFrame(s.from), end = posFrame(s.to);
  long frames = end - start;
  Svf nl = {0, 0}, nr = {0, 0}, tl = {0, 0}, tr = {0, 0};
  Osc saws[4] = {{0.0}, {0.25}, {0.5}, {0.75}};
  double sawDt[4] = {0, 0, 0, 0};
  SvfCoefs noiseCoefs = svfCoefs(300.0f, 2.0f), toneCoefs = svfCoefs(300.0f, 1.5f);
  // A chopped sweep starts higher and opens wider, into the mid and high band.
  const float sweepFrom = chopped ? 700.0f : 250.0f, sweepRange = chopped ? 16.0f : 36.0f;
  const float noiseQ = chopped ? 0.9f : 2.0f;
  for (long i = 0; i < frames && start + i < SONG_FRAMES; ++i) {
    float u = (float)i / (float)frames;  // 0 -> 1 over the span
    if (i % 16 == 0) {
      // An exponential sweep covers equal octaves in equal time: the plain one goes from 250 Hz
      // through 1500 Hz halfway to nearly 9 kHz.
      float sweep = sweepFrom * std::pow(sweepRange, u);
      noiseCoefs = svfCoefs(sweep, noiseQ + 2.0f * u);
      toneCoefs = svfCoefs(sweep * 1.5f, 1.2f);
    }
    // The tone rises two octaves from F2, detuned saws beating faster as it climbs.
    if (i % 16 == 0) {
      double key = 41.0 + 24.0 * u * u;
      // The outer saws lie 0.18 semitones from the centre at the start and 0.54 at the end.
      for (int k = 0; k < 4; ++k) sawDt[k] = keyToHz(key + 0.12 * (k - 1.5) * (1.0 + 2.0 * u)) / SONG_RATE;
    }
    float tone = 0.0f;
    for (int k = 0; k < 4; ++k) tone += oscSaw(saws[k], sawDt[k]);
    float swell = u * u * s.strength * edgeRamp(i, frames, 64, 180);
    // The gate needs a position in the song, not in the span, so that its steps stay on the beat
    // grid wherever the span starts.
    swell *= chopGate(s.from + (s.to - s.from) * u, chopped);
    // A slow pan that speeds up with the sweep.
    float pan = 0.5f + 0.35f * (float)std::sin(TWO_PI * (0.5 * u + 2.5 * u * u));
    // Multiplying by k cancels the band pass's peak gain of q, so the rising resonance narrows the
    // noise without lifting its peak.
    float left = svfRun(nl, noiseWhite(rng), noiseCoefs).band * noiseCoefs.k * 1.6f +
                 svfRun(tl, tone * 0.25f, toneCoefs).low * 0.5f;
    float right = svfRun(nr, noiseWhite(rng), noiseCoefs).band * noiseCoefs.k * 1.6f +
                  svfRun(tr, tone * 0.25f, toneCoefs).low * 0.5f;
    // Equal power panning; 1.41 brings each channel back to about 1 at the centre. pan stays
    // within 0.15 to 0.85, so neither root goes negative.
    out.left[start + i] += left * swell * std::sqrt(1.0f - pan) * 1.41f;
    out.right[start + i] += right * swell * std::sqrt(pan) * 1.41f;
  }
}

// Both lists draw on one generator, chopped spans first, so a change to those also changes the
// noise in the plain ones.
void renderRiser(const std::vector<Span>& spans, const std::vector<Span>& chopped, Stereo& out) {
  Noise rng = makeNoise(909);
  for (const Span& s : chopped) renderRiserSpan(s, true, rng, out);
  for (const Span& s : spans) renderRiserSpan(s, false, rng, out);
}
