#include "crackle.h"

#include <cmath>  // pow, sin, sqrt

#include "dsp.h"

// One snap: a few milliseconds of band-passed noise with a sharp edge.
struct Snap {
  long left;  // samples remaining
  long length;
  float amp, panLeft, panRight;
  SvfCoefs coefs;
  Svf filter;
};

// A discharge: while it lasts the snaps come densely, loud and bright, from one side.
struct Discharge {
  long left;
  long length;
  long wait;  // samples until the next one strikes
  float intensity, pan;
};

constexpr int SNAP_VOICES = 48;
// Discharges a second at the start and the end of a span: a few every beat, never far apart but
// with gaps between them, so the crackle flickers rather than hisses.
constexpr double DISCHARGE_RATE_START = 12.0, DISCHARGE_RATE_END = 14.0;
constexpr double SNAPS_IN_DISCHARGE = 1500.0;  // a second, at full intensity
constexpr double SNAPS_BETWEEN = 8.0;

static float clampUnit(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

static void startSnap(Snap* snaps, float amp, float hz, float pan, long length) {
  for (int k = 0; k < SNAP_VOICES; ++k) {
    Snap& s = snaps[k];
    if (s.left > 0) continue;
    s.length = length;
    s.left = length;
    s.amp = amp;
    s.panLeft = std::sqrt(1.0f - pan);
    s.panRight = std::sqrt(pan);
    s.coefs = svfCoefs(hz, 2.5f);
    s.filter = Svf{0, 0};
    return;
  }
}

// A snap inside a discharge: 0.9 to 13.5 kHz, near the discharge's side.
static void dischargeSnap(Snap* snaps, const Discharge& d, Noise& rng) {
  float hz = 900.0f * std::pow(15.0f, noiseUnit(rng));
  float a = noiseUnit(rng);
  float pan = clampUnit(d.pan + 0.5f * (noiseUnit(rng) - 0.5f));
  long length = 15 + (long)(noiseUnit(rng) * 140.0f);
  float fade = (float)d.left / (float)d.length;  // a discharge is loudest as it strikes
  // Equal power in every octave: a band pass lets through noise power in proportion to its pitch.
  float octaveLevel = std::sqrt(900.0f / hz);
  startSnap(snaps, d.intensity * (0.45f + 0.55f * a) * (0.4f + 0.6f * fade) * octaveLevel, hz, pan, length);
}

// A lone snap between the discharges: quieter, lower and anywhere.
static void loneSnap(Snap* snaps, Noise& rng) {
  float hz = 900.0f * std::pow(9.0f, noiseUnit(rng));
  float a = noiseUnit(rng);
  float pan = noiseUnit(rng);
  long length = 20 + (long)(noiseUnit(rng) * 260.0f);
  startSnap(snaps, 0.1f + 0.3f * a * a, hz, pan, length);
}

static void maybeStartDischarge(Discharge& d, double progress, Noise& rng) {
  if (d.wait-- > 0) return;
  double rate = DISCHARGE_RATE_START + (DISCHARGE_RATE_END - DISCHARGE_RATE_START) * progress;
  float u = noiseUnit(rng);
  d.wait = (long)((0.75 + 0.35 * noiseUnit(rng)) * SONG_RATE / rate);
  d.length = (long)((0.012 + 0.02 * u) * SONG_RATE);
  d.left = d.length;
  float strength = noiseUnit(rng);
  d.intensity = 0.55f + 0.45f * strength;
  d.pan = noiseUnit(rng);
}

static void runSnaps(Snap* snaps, Noise& rng, float& left, float& right) {
  for (int k = 0; k < SNAP_VOICES; ++k) {
    Snap& s = snaps[k];
    if (s.left <= 0) continue;
    float u = (float)s.left / (float)s.length;  // 1 -> 0: a sharp edge, then decay
    float env = u * u * (s.left > s.length - 4 ? (float)(s.length - s.left + 1) / 5.0f : 1.0f);
    float v = svfRun(s.filter, noiseWhite(rng), s.coefs).band * s.coefs.k * s.amp * env * 3.0f;
    left += v * s.panLeft;
    right += v * s.panRight;
    --s.left;
  }
}

static float spanFade(double t, double length, double fadeIn, double fadeOut) {
  float a = t < fadeIn ? (float)(t / fadeIn) : 1.0f;
  float b = t > length - fadeOut ? (float)((length - t) / fadeOut) : 1.0f;
  if (b < 0.0f) b = 0.0f;
  return a * b;
}

void renderCrackle(const std::vector<Span>& spans, Stereo& out) {
  Noise rng = makeNoise(4711);
  for (const Span& span : spans) {
    long start = posFrame(span.from), end = posFrame(span.to);
    if (end > SONG_FRAMES) end = SONG_FRAMES;
    double length = (double)(end - start) / SONG_RATE;
    Snap snaps[SNAP_VOICES] = {};
    Discharge discharge = {0, 1, 0, 0.0f, 0.5f};
    Svf hissL = {0, 0}, hissR = {0, 0};
    OnePole flicker = {0};
    SvfCoefs hissCoefs = svfCoefs(3000.0f, 1.2f);
    float flickerCoef = onePoleCoef(18.0f);
    for (long f = start; f < end; ++f) {
      double t = (double)(f - start) / SONG_RATE;
      maybeStartDischarge(discharge, t / length, rng);
      if (discharge.left > 0) {
        if (noiseUnit(rng) < SNAPS_IN_DISCHARGE * discharge.intensity / SONG_RATE) dischargeSnap(snaps, discharge, rng);
        --discharge.left;
      } else if (noiseUnit(rng) < SNAPS_BETWEEN / SONG_RATE) {
        loneSnap(snaps, rng);
      }
      float left = 0.0f, right = 0.0f;
      runSnaps(snaps, rng, left, right);
      if ((f - start) % 16 == 0) hissCoefs = svfCoefs(2500.0f + 1500.0f * (float)std::sin(TWO_PI * 0.17 * t), 1.2f);
      // The hiss flickers: its level follows smoothed noise, squared for a spiky edge.
      float fl = onePoleLow(flicker, noiseUnit(rng), flickerCoef);
      float hissLevel = 0.01f + 0.06f * fl * fl;
      left += svfRun(hissL, noiseWhite(rng), hissCoefs).band * hissLevel;
      right += svfRun(hissR, noiseWhite(rng), hissCoefs).band * hissLevel;
      float g = span.strength * spanFade(t, length, 0.01, 0.3);
      out.left[f] += left * g;
      out.right[f] += right * g;
    }
  }
}
