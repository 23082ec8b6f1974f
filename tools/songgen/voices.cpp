#include "voices.h"

#include <cmath>  // exp, pow, sqrt, sin, cos

#include "dsp.h"

const Patch bassPatch = {
    1, 0.0f, 0.0f,                                 // unison, detune, width
    0.7f, 0.35f, 0.0f, 0.0f, 0.0f, 0.5f,            // saw, square, sine, sub, oct, pulse width
    0.0015f, 0.09f, 0.4f, 0.012f,                  // attack, decay, sustain, release
    180.0f, 0.3f, 1900.0f, 0.055f, 1.3f,           // cutoff, key track, env amount, env decay, q
    0.0f, 0.0f, 0.0f,                              // vibrato depth, rate, delay
    1.4f, 0.55f};                                  // drive, gain

const Patch reesePatch = {
    4, 0.32f, 0.5f,                                // unison, detune, width
    1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f,            // saw, square, sine, sub, oct, pulse width
    0.01f, 0.5f, 0.85f, 0.05f,                     // attack, decay, sustain, release
    520.0f, 0.2f, 500.0f, 0.3f, 1.1f,              // cutoff, key track, env amount, env decay, q
    0.0f, 0.0f, 0.0f,                              // vibrato depth, rate, delay
    1.2f, 0.22f};                                  // drive, gain

const Patch subPatch = {
    1, 0.0f, 0.0f,                                 // unison, detune, width
    0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.5f,            // saw, square, sine, sub, oct, pulse width
    0.25f, 1.0f, 1.0f, 0.6f,                       // attack, decay, sustain, release
    20000.0f, 0.0f, 0.0f, 1.0f, 0.7f,              // cutoff, key track, env amount, env decay, q
    0.0f, 0.0f, 0.0f,                              // vibrato depth, rate, delay
    0.0f, 0.5f};                                   // drive, gain

const Patch padPatch = {
    7, 0.34f, 0.85f,                               // unison, detune, width
    1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f,            // saw, square, sine, sub, oct, pulse width
    0.06f, 1.2f, 0.8f, 0.3f,                       // attack, decay, sustain, release
    1500.0f, 0.4f, 900.0f, 0.5f, 0.8f,             // cutoff, key track, env amount, env decay, q
    0.0f, 0.0f, 0.0f,                              // vibrato depth, rate, delay
    0.0f, 0.055f};                                 // drive, gain

const Patch breakPadPatch = {
    7, 0.28f, 0.95f,                               // unison, detune, width
    1.0f, 0.0f, 0.3f, 0.0f, 0.0f, 0.5f,            // saw, square, sine, sub, oct, pulse width
    0.7f, 2.0f, 0.9f, 1.4f,                        // attack, decay, sustain, release
    900.0f, 0.3f, 300.0f, 1.5f, 0.9f,              // cutoff, key track, env amount, env decay, q
    0.08f, 0.3f, 0.0f,                             // vibrato depth, rate, delay
    0.0f, 0.06f};                                  // drive, gain

const Patch stabPatch = {
    6, 0.3f, 0.9f,                                 // unison, detune, width
    1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f,            // saw, square, sine, sub, oct, pulse width
    0.002f, 0.12f, 0.25f, 0.07f,                   // attack, decay, sustain, release
    1800.0f, 0.3f, 6500.0f, 0.1f, 1.1f,            // cutoff, key track, env amount, env decay, q
    0.0f, 0.0f, 0.0f,                              // vibrato depth, rate, delay
    0.0f, 0.075f};                                 // drive, gain

const Patch leadPatch = {
    3, 0.16f, 0.45f,                               // unison, detune, width
    1.0f, 0.45f, 0.0f, 0.0f, 0.0f, 0.5f,           // saw, square, sine, sub, oct, pulse width
    0.003f, 0.22f, 0.7f, 0.11f,                    // attack, decay, sustain, release
    2600.0f, 0.5f, 4200.0f, 0.16f, 1.6f,           // cutoff, key track, env amount, env decay, q
    0.16f, 5.4f, 0.18f,                            // vibrato depth, rate, delay
    1.3f, 0.13f};                                  // drive, gain

const Patch leadHighPatch = {
    3, 0.12f, 0.7f,                                // unison, detune, width
    1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f,            // saw, square, sine, sub, oct, pulse width
    0.004f, 0.2f, 0.6f, 0.12f,                     // attack, decay, sustain, release
    3000.0f, 0.4f, 2500.0f, 0.2f, 1.0f,            // cutoff, key track, env amount, env decay, q
    0.12f, 5.4f, 0.2f,                             // vibrato depth, rate, delay
    0.0f, 0.06f};                                  // drive, gain

const Patch counterPatch = {
    2, 0.08f, 0.6f,                                // unison, detune, width
    0.0f, 0.8f, 0.0f, 0.0f, 0.35f, 0.3f,           // saw, square, sine, sub, oct, pulse width
    0.005f, 0.35f, 0.45f, 0.22f,                   // attack, decay, sustain, release
    2300.0f, 0.5f, 2200.0f, 0.12f, 1.0f,           // cutoff, key track, env amount, env decay, q
    0.1f, 4.8f, 0.25f,                             // vibrato depth, rate, delay
    0.0f, 0.11f};                                  // drive, gain

const Patch arpPatch = {
    2, 0.1f, 0.5f,                                 // unison, detune, width
    1.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.5f,            // saw, square, sine, sub, oct, pulse width
    0.001f, 0.11f, 0.0f, 0.06f,                    // attack, decay, sustain, release
    700.0f, 0.6f, 4200.0f, 0.08f, 2.2f,            // cutoff, key track, env amount, env decay, q
    0.0f, 0.0f, 0.0f,                              // vibrato depth, rate, delay
    0.0f, 0.1f};                                   // drive, gain

const Patch bellPatch = {
    1, 0.0f, 0.0f,                                 // unison, detune, width
    0.0f, 0.0f, 0.8f, 0.0f, 0.45f, 0.5f,           // saw, square, sine, sub, oct, pulse width
    0.004f, 0.7f, 0.15f, 0.9f,                     // attack, decay, sustain, release
    20000.0f, 0.0f, 0.0f, 1.0f, 0.7f,              // cutoff, key track, env amount, env decay, q
    0.0f, 0.0f, 0.0f,                              // vibrato depth, rate, delay
    0.0f, 0.16f};                                  // drive, gain

// How many samples share one set of filter coefficients (the cutoff moves slowly).
constexpr int CONTROL_BLOCK = 16;

struct UnisonVoice {
  Osc saw, square, sine, sub, oct;
  float offset;  // semitones
  float gainLeft, gainRight;
  double dt;     // phase step, updated once per control block
};

static void setupUnison(const Patch& p, Noise& rng, UnisonVoice* voices) {
  for (int i = 0; i < p.unison; ++i) {
    UnisonVoice& v = voices[i];
    float spread = p.unison > 1 ? (float)i / (float)(p.unison - 1) * 2.0f - 1.0f : 0.0f;
    v.offset = 0.5f * p.detune * spread;
    v.saw.phase = noiseUnit(rng);
    v.square.phase = noiseUnit(rng);
    v.sine.phase = 0.0;
    v.sub.phase = 0.0;
    v.oct.phase = 0.0;
    // Equal-power pan, alternating sides so neighbours in pitch sit apart.
    float pan = p.width * spread * (i % 2 == 0 ? 1.0f : -1.0f);
    float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
    float norm = 1.0f / std::sqrt((float)p.unison);
    v.gainLeft = std::cos(angle) * 1.41421356f * norm;
    v.gainRight = std::sin(angle) * 1.41421356f * norm;
  }
}

static float unisonSample(const Patch& p, UnisonVoice& v) {
  double dt = v.dt;
  float s = 0.0f;
  if (p.saw > 0.0f) s += p.saw * oscSaw(v.saw, dt);
  if (p.square > 0.0f) s += p.square * oscSquare(v.square, dt, p.pulseWidth);
  if (p.sine > 0.0f) s += p.sine * oscSine(v.sine, dt);
  if (p.subSine > 0.0f) s += p.subSine * oscSine(v.sub, dt * 0.5);
  if (p.octSine > 0.0f) s += p.octSine * oscSine(v.oct, dt * 2.0);
  return s;
}

static void renderNote(const Note& n, const Patch& p, const Curve* cutoffCurve, Noise& rng,
                       Stereo& out) {
  UnisonVoice voices[8];
  setupUnison(p, rng, voices);
  long start = beatFrame(n.beat);
  double gate = n.length * SECONDS_PER_BEAT;
  long frames = (long)((gate + p.release) * SONG_RATE) + 1;
  double keyHz = keyToHz(n.key);
  float keyScale = (float)std::pow(keyHz / 261.6256, p.keyTrack);
  Svf filterLeft = {0, 0}, filterRight = {0, 0};
  SvfCoefs coefs = svfCoefs(1000.0f, p.q);
  for (long i = 0; i < frames && start + i < SONG_FRAMES; ++i) {
    long frame = start + i;
    if (frame < 0) continue;
    double t = (double)i / SONG_RATE;
    if (i % CONTROL_BLOCK == 0) {
      float cutoff = p.cutoff * keyScale + p.envAmount * n.velocity * (float)std::exp(-t / p.envDecay);
      if (cutoffCurve) cutoff *= curveAt(*cutoffCurve, (double)frame / SONG_RATE / SECONDS_PER_BEAT / 16.0);
      coefs = svfCoefs(cutoff, p.q);
      double key = n.key;
      if (p.vibratoDepth > 0.0f && t > p.vibratoDelay) {
        float fadeIn = smoothStep(0.0f, 0.3f, (float)(t - p.vibratoDelay));
        key += p.vibratoDepth * fadeIn * std::sin(TWO_PI * p.vibratoRate * t);
      }
      for (int u = 0; u < p.unison; ++u) voices[u].dt = keyToHz(key + voices[u].offset) / SONG_RATE;
    }
    float left = 0.0f, right = 0.0f;
    for (int u = 0; u < p.unison; ++u) {
      float s = unisonSample(p, voices[u]);
      left += s * voices[u].gainLeft;
      right += s * voices[u].gainRight;
    }
    left = svfRun(filterLeft, left, coefs).low;
    right = svfRun(filterRight, right, coefs).low;
    if (p.drive > 0.0f) {
      left = softClip(left * p.drive) / p.drive;
      right = softClip(right * p.drive) / p.drive;
    }
    float env = adsr(t, gate, p.attack, p.decay, p.sustain, p.release) * n.velocity * p.gain;
    out.left[frame] += left * env;
    out.right[frame] += right * env;
  }
}

void renderNotes(const std::vector<Note>& notes, const Patch& patch, const Curve* cutoffCurve,
                 uint32_t seed, Stereo& out) {
  Noise rng = makeNoise(seed);
  for (const Note& n : notes) renderNote(n, patch, cutoffCurve, rng, out);
}

// Fade in and out at a span's ends so nothing starts or stops with a click.
static float spanFade(double t, double length, double fadeIn, double fadeOut) {
  float a = t < fadeIn ? (float)(t / fadeIn) : 1.0f;
  float b = t > length - fadeOut ? (float)((length - t) / fadeOut) : 1.0f;
  if (b < 0.0f) b = 0.0f;
  return a * b;
}

void renderDrone(const std::vector<Span>& spans, Stereo& out) {
  // F1, F2, C3 and F3: the open fifth keeps it dark without naming a chord.
  const double keys[4] = {29.0, 41.0, 48.0, 53.0};
  const float levels[4] = {0.5f, 0.45f, 0.22f, 0.12f};
  const float detune[3] = {-0.11f, 0.0f, 0.13f};
  for (const Span& s : spans) {
    long start = posFrame(s.from), end = posFrame(s.to);
    if (end > SONG_FRAMES) end = SONG_FRAMES;
    double length = (double)(end - start) / SONG_RATE;
    Osc osc[4][3] = {};
    double dt[4][3];
    for (int k = 0; k < 4; ++k)
      for (int d = 0; d < 3; ++d) dt[k][d] = keyToHz(keys[k] + detune[d]) / SONG_RATE;
    Svf fl = {0, 0}, fr = {0, 0};
    SvfCoefs coefs = svfCoefs(300.0f, 1.6f);
    for (long f = start; f < end; ++f) {
      double t = (double)(f - start) / SONG_RATE;
      if ((f - start) % CONTROL_BLOCK == 0) {
        // A slow breath of the filter that opens over the span.
        float open = (float)(t / length);
        float cutoff = 320.0f + 520.0f * open * open + 160.0f * (float)std::sin(TWO_PI * 0.23 * t);
        coefs = svfCoefs(cutoff, 1.6f);
      }
      float left = 0.0f, right = 0.0f;
      for (int k = 0; k < 4; ++k)
        for (int d = 0; d < 3; ++d) {
          float v = levels[k] * oscSaw(osc[k][d], dt[k][d]);
          if (d == 0) left += v;
          else if (d == 2) right += v;
          else {
            left += 0.7f * v;
            right += 0.7f * v;
          }
        }
      left = svfRun(fl, left, coefs).low;
      right = svfRun(fr, right, coefs).low;
      float tremble = 1.0f + 0.12f * (float)std::sin(TWO_PI * 0.37 * t + 1.0);
      float g = s.strength * tremble * spanFade(t, length, 0.01, 0.25) * 0.35f;
      out.left[f] += softClip(left * 1.5f) * g;
      out.right[f] += softClip(right * 1.5f) * g;
    }
  }
}
