/*
 * Small sound building blocks that handle one sample per call and keep their history in a struct
 * owned by the caller, so each voice and channel needs its own. Oscillator phase is counted in
 * cycles and dt is cycles per sample, that is, pitch divided by sample rate. Filter coefficients
 * are worked out apart from the filter state, so a cutoff can move while the sound runs on; they
 * assume 44100 samples a second.
 */
#include "dsp.h"

#include <cmath>  // sin, tan, pow, exp, floor

Noise makeNoise(uint32_t seed) {
  Noise n;
  n.state = seed * 2654435761u + 0x9e3779b9u;
  // Zero must be avoided: the shifts and xors would return 0 for ever.
  if (n.state == 0) n.state = 1;
  return n;
}

static uint32_t noiseNext(Noise& n) {
  uint32_t x = n.state;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  n.state = x;
  return x;
}

// The top 24 bits fit a float exactly, so the result reaches -1 but stays below 1.
float noiseWhite(Noise& n) { return (float)((noiseNext(n) >> 8) * (2.0 / 16777216.0) - 1.0); }

float noiseUnit(Noise& n) { return (float)((noiseNext(n) >> 8) * (1.0 / 16777216.0)); }

double keyToHz(double key) { return 440.0 * std::pow(2.0, (key - 69.0) / 12.0); }

// The polyBLEP residual that rounds off a unit step at phase 0 (t in [0, 1), dt = step).
static double blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

static void oscAdvance(Osc& o, double dt) {
  o.phase += dt;
  if (o.phase >= 1.0) o.phase -= std::floor(o.phase);
}

float oscSaw(Osc& o, double dt) {
  double v = 2.0 * o.phase - 1.0 - blep(o.phase, dt);
  oscAdvance(o, dt);
  return (float)v;
}

float oscSquare(Osc& o, double dt, double width) {
  double v = o.phase < width ? 1.0 : -1.0;
  v += blep(o.phase, dt);
  // Shifts the phase so that the falling edge lands on 0, where blep expects its step: width 0.5
  // and phase 0.5 give 1, wrapped to 0.
  double falling = o.phase + 1.0 - width;
  if (falling >= 1.0) falling -= 1.0;
  v -= blep(falling, dt);
  oscAdvance(o, dt);
  return (float)v;
}

float oscSine(Osc& o, double dt) {
  double v = std::sin(TWO_PI * o.phase);
  oscAdvance(o, dt);
  return (float)v;
}

SvfCoefs svfCoefs(float cutoffHz, float q) {
  float fc = cutoffHz;
  if (fc < 10.0f) fc = 10.0f;
  // Keeps the tangent away from its pole at half the sample rate.
  if (fc > 0.45f * 44100.0f) fc = 0.45f * 44100.0f;
  float g = (float)std::tan(3.141592653589793 * fc / 44100.0);
  SvfCoefs c;
  c.k = 1.0f / q;
  c.a1 = 1.0f / (1.0f + g * (g + c.k));
  c.a2 = g * c.a1;
  c.a3 = g * c.a2;
  return c;
}

SvfOut svfRun(Svf& f, float in, const SvfCoefs& c) {
  float k = c.k;
  float v3 = in - f.ic2;
  float v1 = c.a1 * f.ic1 + c.a2 * v3;
  float v2 = f.ic2 + c.a2 * f.ic1 + c.a3 * v3;
  // Both outputs must be computed from the old state before either half of it is updated.
  f.ic1 = 2.0f * v1 - f.ic1;
  f.ic2 = 2.0f * v2 - f.ic2;
  SvfOut out;
  out.low = v2;
  out.band = v1;
  out.high = in - k * v1 - v2;
  return out;
}

float onePoleCoef(float cutoffHz) { return 1.0f - (float)std::exp(-TWO_PI * cutoffHz / 44100.0); }

float onePoleLow(OnePole& f, float in, float coef) {
  f.z += coef * (in - f.z);
  return f.z;
}

double biquadStep(Biquad& f, double in) {
  double y = f.b0 * in + f.b1 * f.x1 + f.b2 * f.x2 - f.a1 * f.y1 - f.a2 * f.y2;
  f.x2 = f.x1;
  f.x1 = in;
  f.y2 = f.y1;
  f.y1 = y;
  return y;
}

// Linear attack, exponential decay towards the sustain level, quadratic release to exactly 0.
float adsr(double t, double gate, double attack, double decay, double sustain, double release) {
  if (t < 0.0) return 0.0f;
  // Time stops at the gate, so release starts from the level reached: a gate at half the attack
  // releases from 0.5.
  double held = t < gate ? t : gate;
  double level;
  if (held < attack)
    level = held / attack;
  else
    level = sustain + (1.0 - sustain) * std::exp(-(held - attack) / decay);
  if (t >= gate) {
    double u = (t - gate) / release;
    if (u >= 1.0) return 0.0f;
    level *= (1.0 - u) * (1.0 - u);
  }
  return (float)level;
}

float softClip(float x) {
  if (x > 3.0f) return 1.0f;
  if (x < -3.0f) return -1.0f;
  // A Pade fit of tanh: smooth, odd, exactly +-1 at +-3.
  return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
}

float smoothStep(float a, float b, float x) {
  // a may be above b, which gives a falling step, but they must differ.
  float u = (x - a) / (b - a);
  if (u <= 0.0f) return 0.0f;
  if (u >= 1.0f) return 1.0f;
  return u * u * (3.0f - 2.0f * u);
}
