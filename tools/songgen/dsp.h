// Small signal-processing pieces shared by the instruments: noise, band-limited oscillators,
// filters and envelopes. Everything is plain state records stepped one sample at a time.
#pragma once
#include <cstdint>  // uint32_t

constexpr double TWO_PI = 6.283185307179586;

// A seeded noise source (xorshift32); each instrument owns one so the song is reproducible.
struct Noise {
  uint32_t state;
};
Noise makeNoise(uint32_t seed);
float noiseWhite(Noise& n);  // uniform in [-1, 1)
float noiseUnit(Noise& n);   // uniform in [0, 1)

double keyToHz(double key);  // MIDI key number to frequency (69 = 440 Hz)

// Phase in [0, 1); the oscillators advance it by dt = frequency / rate.
struct Osc {
  double phase;
};
float oscSaw(Osc& o, double dt);                 // polyBLEP saw
float oscSquare(Osc& o, double dt, double width);  // polyBLEP pulse of the given duty cycle
float oscSine(Osc& o, double dt);

// Trapezoidal state-variable filter (low, band and high pass from one state).
struct Svf {
  float ic1, ic2;
};
struct SvfOut {
  float low, band, high;
};
// Its coefficients are computed once for a block of samples (the cutoff moves slowly).
struct SvfCoefs {
  float k, a1, a2, a3;
};
SvfCoefs svfCoefs(float cutoffHz, float q);
SvfOut svfRun(Svf& f, float in, const SvfCoefs& c);

// One-pole low pass; coefficient from onePoleCoef(cutoffHz).
struct OnePole {
  float z;
};
float onePoleCoef(float cutoffHz);
float onePoleLow(OnePole& f, float in, float coef);

// Biquad in direct form I with double state (used where the response must be exact).
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1, x2, y1, y2;
};
double biquadStep(Biquad& f, double in);

// Envelope helpers; t is seconds since the note started.
float adsr(double t, double gate, double attack, double decay, double sustain, double release);
float softClip(float x);  // smooth saturation, unity slope at 0, limit +-1
float smoothStep(float a, float b, float x);
