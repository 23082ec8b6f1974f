/*
 * Measures the loudness of a stereo signal and the height its peaks reach between samples. For
 * loudness, each channel runs through two biquads in series, its squares are averaged over 100 ms
 * steps, and four steps at a time form the overlapping blocks that two gates then select from. For
 * peaks, windowed-sinc filters estimate three points after a frame, and both channels raise one
 * shared envelope. Filter state is local to each call, so no measurement affects the next.
 */
#include "loudness.h"

#include <cmath>  // tan, pow, log10, sin, cos, fabs

#include "dsp.h"

// The K-weighting filter's two stages for a given rate, from their analogue definitions.
static Biquad kShelf(double rate) {
  const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
  double k = std::tan(3.141592653589793 * f0 / rate);
  // The linear gain of the shelf at high frequencies: 3.9998 dB gives about 1.585, while the gain
  // at DC stays 1.
  double vh = std::pow(10.0, gainDb / 20.0);
  double vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1.0 + k / q + k * k;
  Biquad f = {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
              2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0, 0, 0, 0, 0};
  return f;
}

static Biquad kHighPass(double rate) {
  const double f0 = 38.13547087602444, q = 0.5003270373238773;
  double k = std::tan(3.141592653589793 * f0 / rate);
  double a0 = 1.0 + k / q + k * k;
  // The numerator sums to zero, which blocks DC. It is not divided by a0, so the gain far above
  // the corner is a0, about 1.005.
  Biquad f = {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0, 0, 0, 0, 0};
  return f;
}

// Mean square of the K-weighted signal in each 100 ms step, both channels summed.
static std::vector<double> stepPowers(const float* left, const float* right, long frames) {
  const long step = 4410;
  std::vector<double> powers;
  const float* channels[2] = {left, right};
  // The extra slot takes the frames after the last whole step, so i / step stays in range. Of
  // 10000 frames, the last 1180 land there and are left out of the result.
  std::vector<double> sums(frames / step + 1, 0.0);
  for (int c = 0; c < 2; ++c) {
    Biquad shelf = kShelf(44100.0), high = kHighPass(44100.0);
    for (long i = 0; i < frames; ++i) {
      double y = biquadStep(high, biquadStep(shelf, channels[c][i]));
      sums[i / step] += y * y;
    }
  }
  for (long s = 0; s < frames / step; ++s) powers.push_back(sums[s] / step);
  return powers;
}

static double powerToLufs(double power) { return -0.691 + 10.0 * std::log10(power); }

double integratedLoudness(const float* left, const float* right, long frames) {
  std::vector<double> steps = stepPowers(left, right, frames);
  std::vector<double> blocks;
  // Writing b + 4 on the left avoids an unsigned wrap when there are fewer than four steps; no
  // block is formed then.
  for (size_t b = 0; b + 4 <= steps.size(); ++b)
    blocks.push_back(0.25 * (steps[b] + steps[b + 1] + steps[b + 2] + steps[b + 3]));
  // Absolute gate at -70 LUFS, then the relative gate 10 LU below the loudness of what passed.
  double sum = 0.0;
  long count = 0;
  for (double p : blocks)
    if (p > 0.0 && powerToLufs(p) > -70.0) {
      sum += p;
      ++count;
    }
  if (count == 0) return -70.0;
  // The mean is taken over powers, not decibels. Powers 1 and 0.01 average 0.505, or -3.66 LUFS,
  // so the gate is -13.66 and the second block, at -20.69, drops out. The loudest block is never
  // below the mean, so gatedCount cannot be zero.
  double relativeGate = powerToLufs(sum / count) - 10.0;
  double gatedSum = 0.0;
  long gatedCount = 0;
  for (double p : blocks)
    if (p > 0.0 && powerToLufs(p) > -70.0 && powerToLufs(p) > relativeGate) {
      gatedSum += p;
      ++gatedCount;
    }
  return powerToLufs(gatedSum / gatedCount);
}

// The interpolation filter: a Blackman-windowed sinc, 32 taps per phase, for the phases 1/4,
// 2/4 and 3/4 between two frames.
constexpr int HALF_TAPS = 16;

struct Interpolator {
  float taps[3][2 * HALF_TAPS];
};

static Interpolator makeInterpolator() {
  Interpolator it;
  for (int p = 0; p < 3; ++p) {
    double frac = (p + 1) / 4.0;
    double sum = 0.0;
    for (int j = 0; j < 2 * HALF_TAPS; ++j) {
      // Since frac is 1/4, 2/4 or 3/4, x is never zero and the sinc needs no special case.
      double x = (j - HALF_TAPS + 1) - frac;  // offset of tap j from the interpolated point
      double sinc = std::sin(3.141592653589793 * x) / (3.141592653589793 * x);
      double w = (x + HALF_TAPS) / (2.0 * HALF_TAPS);
      double window = 0.42 - 0.5 * std::cos(TWO_PI * w) + 0.08 * std::cos(2.0 * TWO_PI * w);
      it.taps[p][j] = (float)(sinc * window);
      sum += sinc * window;
    }
    // Taps that add up to one let a constant signal through at its own level in each phase.
    for (int j = 0; j < 2 * HALF_TAPS; ++j) it.taps[p][j] = (float)(it.taps[p][j] / sum);
  }
  return it;
}

static void channelPeaks(const float* x, long frames, const Interpolator& it, std::vector<float>& env) {
  for (long i = 0; i < frames; ++i) {
    float peak = std::fabs(x[i]);
    // Tap 15 sits on frame i and tap 16 on the next, so a frame needs 15 neighbours before it and
    // 16 after. Nearer the ends only the sample itself counts.
    if (i >= HALF_TAPS - 1 && i + HALF_TAPS < frames) {
      const float* window = x + i - (HALF_TAPS - 1);
      for (int p = 0; p < 3; ++p) {
        float y = 0.0f;
        for (int j = 0; j < 2 * HALF_TAPS; ++j) y += window[j] * it.taps[p][j];
        if (std::fabs(y) > peak) peak = std::fabs(y);
      }
    }
    if (peak > env[i]) env[i] = peak;
  }
}

std::vector<float> truePeakEnvelope(const float* left, const float* right, long frames) {
  Interpolator it = makeInterpolator();
  std::vector<float> env(frames, 0.0f);
  channelPeaks(left, frames, it, env);
  channelPeaks(right, frames, it, env);
  return env;
}

float truePeak(const float* left, const float* right, long frames) {
  std::vector<float> env = truePeakEnvelope(left, right, frames);
  float peak = 0.0f;
  for (float v : env)
    if (v > peak) peak = v;
  return peak;
}

// The argument is an amplitude, hence the factor 20; zero gives minus infinity.
double toDecibels(double linear) { return 20.0 * std::log10(linear); }
