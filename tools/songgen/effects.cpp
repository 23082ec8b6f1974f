#include "effects.h"

#include <algorithm>  // min, fill
#include <cmath>      // exp, tan
#include <deque>      // the limiter's sliding minimum

#include "dsp.h"

void mixInto(Stereo& dst, const Stereo& src, float gain) {
  for (long i = 0; i < SONG_FRAMES; ++i) {
    dst.left[i] += src.left[i] * gain;
    dst.right[i] += src.right[i] * gain;
  }
}

void mixMonoInto(Stereo& dst, const Mono& src, float gain) {
  for (long i = 0; i < SONG_FRAMES; ++i) {
    dst.left[i] += src[i] * gain;
    dst.right[i] += src[i] * gain;
  }
}

void clearStereo(Stereo& s) {
  std::fill(s.left.begin(), s.left.end(), 0.0f);
  std::fill(s.right.begin(), s.right.end(), 0.0f);
}

void pingPongDelay(const Stereo& in, double beats, float feedback, float dampHz, Stereo& out) {
  long d = beatFrame(beats);
  float coef = onePoleCoef(dampHz);
  OnePole dampL = {0}, dampR = {0};
  // The lines hold what goes into each side; the left line feeds the right and back.
  Mono lineL(SONG_FRAMES, 0.0f), lineR(SONG_FRAMES, 0.0f);
  for (long i = 0; i < SONG_FRAMES; ++i) {
    float fromL = i >= d ? lineL[i - d] : 0.0f;
    float fromR = i >= d ? lineR[i - d] : 0.0f;
    float input = 0.5f * (in.left[i] + in.right[i]);
    lineL[i] = input + feedback * onePoleLow(dampR, fromR, coef);
    lineR[i] = feedback * onePoleLow(dampL, fromL, coef);
    out.left[i] = fromL;
    out.right[i] = fromR;
  }
}

// Comb and allpass lengths (samples at 44.1 kHz); the right side is offset to decorrelate.
static const int combLength[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
static const int allpassLength[4] = {556, 441, 341, 225};
constexpr int STEREO_SPREAD = 23;

struct Comb {
  std::vector<float> line;
  int pos;
  float store;
};

struct Allpass {
  std::vector<float> line;
  int pos;
};

static float combStep(Comb& c, float in, float feedback, float damp) {
  float out = c.line[c.pos];
  c.store = out * (1.0f - damp) + c.store * damp;
  c.line[c.pos] = in + c.store * feedback;
  if (++c.pos == (int)c.line.size()) c.pos = 0;
  return out;
}

static float allpassStep(Allpass& a, float in) {
  float buffered = a.line[a.pos];
  float out = buffered - in;
  a.line[a.pos] = in + buffered * 0.5f;
  if (++a.pos == (int)a.line.size()) a.pos = 0;
  return out;
}

static void reverbSide(const Stereo& in, int spread, float roomSize, float damp, Mono& out) {
  Comb combs[8];
  Allpass allpasses[4];
  for (int k = 0; k < 8; ++k) combs[k] = Comb{std::vector<float>(combLength[k] + spread, 0.0f), 0, 0.0f};
  for (int k = 0; k < 4; ++k) allpasses[k] = Allpass{std::vector<float>(allpassLength[k] + spread, 0.0f), 0};
  // 25 ms of pre-delay keeps the attack of the dry sound clear.
  const long preDelay = (long)(0.025 * SONG_RATE);
  for (long i = 0; i < SONG_FRAMES; ++i) {
    float input = i >= preDelay ? 0.015f * (in.left[i - preDelay] + in.right[i - preDelay]) : 0.0f;
    float acc = 0.0f;
    for (Comb& c : combs) acc += combStep(c, input, roomSize, damp);
    for (Allpass& a : allpasses) acc = allpassStep(a, acc);
    out[i] = acc;
  }
}

void reverb(const Stereo& in, float roomSize, float damp, Stereo& out) {
  reverbSide(in, 0, roomSize, damp, out.left);
  reverbSide(in, STEREO_SPREAD, roomSize, damp, out.right);
}

Mono duckCurve(const std::vector<Hit>& kicks) {
  Mono curve(SONG_FRAMES, 1.0f);
  const long pre = 132;  // 3 ms ramp down ahead of the kick, so the duck itself cannot click
  const long recover = (long)(0.5 * SAMPLES_PER_BEAT);
  for (const Hit& k : kicks) {
    long at = beatFrame(k.beat);
    for (long i = -pre; i < recover; ++i) {
      long f = at + i;
      if (f < 0 || f >= SONG_FRAMES) continue;
      float g;
      if (i < 0)
        g = (float)(-i) / (float)pre;
      else
        g = smoothStep(0.0f, 1.0f, (float)i / (float)recover);
      // Depth follows the kick's velocity; overlapping ducks keep the deeper one.
      g = 1.0f - k.velocity * (1.0f - g);
      curve[f] = std::min(curve[f], g);
    }
  }
  return curve;
}

void applyDuck(Stereo& s, const Mono& curve, float depth) {
  for (long i = 0; i < SONG_FRAMES; ++i) {
    float g = 1.0f - depth * (1.0f - curve[i]);
    s.left[i] *= g;
    s.right[i] *= g;
  }
}

static void highPassSide(Mono& x, double hz) {
  double k = std::tan(3.141592653589793 * hz / SONG_RATE);
  double q = 0.7071067811865476;
  double norm = 1.0 / (1.0 + k / q + k * k);
  Biquad f = {norm, -2.0 * norm, norm, 2.0 * (k * k - 1.0) * norm, (1.0 - k / q + k * k) * norm, 0, 0, 0, 0};
  for (long i = 0; i < SONG_FRAMES; ++i) x[i] = (float)biquadStep(f, x[i]);
}

void highPass(Stereo& s, double hz) {
  highPassSide(s.left, hz);
  highPassSide(s.right, hz);
}

// Sliding minimum over the window [i, i + span] (the lookahead), by a monotonic deque.
static std::vector<float> futureMinimum(const std::vector<float>& x, long span) {
  long n = (long)x.size();
  std::vector<float> out(n);
  std::deque<long> q;
  long next = 0;
  for (long i = 0; i < n; ++i) {
    while (next < n && next <= i + span) {
      while (!q.empty() && x[q.back()] >= x[next]) q.pop_back();
      q.push_back(next++);
    }
    while (q.front() < i) q.pop_front();
    out[i] = x[q.front()];
  }
  return out;
}

double limit(Stereo& s, const std::vector<float>& peaks, float ceiling, float* deepest) {
  const long lookahead = 96;  // about 2.2 ms
  const float release = 1.0f - (float)std::exp(-1.0 / (0.08 * SONG_RATE));
  std::vector<float> target(SONG_FRAMES);
  for (long i = 0; i < SONG_FRAMES; ++i) target[i] = peaks[i] > ceiling ? ceiling / peaks[i] : 1.0f;
  std::vector<float> held = futureMinimum(target, lookahead);
  // Release: the gain may only recover slowly; it may fall at once (the ramp comes next).
  float g = 1.0f;
  for (long i = 0; i < SONG_FRAMES; ++i) {
    g = std::min(held[i], g + (1.0f - g) * release);
    held[i] = g;
  }
  // Attack: a moving average over the lookahead turns the steps into ramps that are done
  // by the time the peak arrives (the average of values each at or below the peak's gain).
  double sum = 0.0;
  long reduced = 0;
  *deepest = 1.0f;
  for (long i = 0; i < SONG_FRAMES; ++i) {
    sum += held[i];
    if (i > lookahead) sum -= held[i - lookahead - 1];
    long count = i < lookahead ? i + 1 : lookahead + 1;
    float gain = (float)(sum / (double)count);
    s.left[i] *= gain;
    s.right[i] *= gain;
    if (gain < 0.7079f) ++reduced;
    *deepest = std::min(*deepest, gain);
  }
  return (double)reduced / SONG_FRAMES;
}
