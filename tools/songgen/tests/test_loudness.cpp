// The measurement code on signals whose loudness and peak are known.
#include <gtest/gtest.h>

#include <cmath>  // sin, pow, fabs, fmax
#include <vector>

#include "dsp.h"
#include "effects.h"
#include "loudness.h"
#include "song.h"

static std::vector<float> sine(double hz, double amplitudeDb, double seconds, double phase = 0.0) {
  std::vector<float> v((size_t)(seconds * 44100.0));
  double a = std::pow(10.0, amplitudeDb / 20.0);
  for (size_t i = 0; i < v.size(); ++i) v[i] = (float)(a * std::sin(TWO_PI * hz * i / 44100.0 + phase));
  return v;
}

struct LoudnessCase {
  double amplitudeDb;
  bool bothChannels;
  double expectedLufs;
};

// A 997 Hz tone passes K-weighting at about unity: a full-scale tone in one channel reads
// -3.01 LUFS, in both 0 LUFS.
TEST(Loudness, SineTonesReadTheirKnownLoudness) {
  const LoudnessCase cases[] = {
      {0.0, false, -3.01}, {0.0, true, 0.0}, {-20.0, true, -20.0}, {-23.0, false, -26.01}, {-40.0, true, -40.0},
  };
  for (const LoudnessCase& c : cases) {
    std::vector<float> tone = sine(997.0, c.amplitudeDb, 5.0);
    std::vector<float> silent(tone.size(), 0.0f);
    double lufs = integratedLoudness(tone.data(), c.bothChannels ? tone.data() : silent.data(), (long)tone.size());
    EXPECT_NEAR(lufs, c.expectedLufs, 0.1) << c.amplitudeDb << " dB, both " << c.bothChannels;
  }
}

// The gates: silence is ignored (absolute gate) and a part more than 10 LU below the rest does
// not pull the result down (relative gate); a part within 10 LU does.
TEST(Loudness, GatesLeaveOutSilenceAndQuietParts) {
  struct GateCase {
    double quietDb;  // level of the second half (-200: silence)
    double expected;
  };
  const GateCase cases[] = {{-200.0, -20.0}, {-45.0, -20.0}, {-25.0, -21.82}};
  for (const GateCase& c : cases) {
    std::vector<float> signal = sine(997.0, -20.0, 10.0);
    std::vector<float> quiet = sine(997.0, c.quietDb, 10.0);
    if (c.quietDb < -150.0) quiet.assign(quiet.size(), 0.0f);
    signal.insert(signal.end(), quiet.begin(), quiet.end());
    double lufs = integratedLoudness(signal.data(), signal.data(), (long)signal.size());
    EXPECT_NEAR(lufs, c.expected, 0.1) << "second half at " << c.quietDb << " dB";
  }
}

TEST(Loudness, SilenceReadsAsTheAbsoluteGate) {
  std::vector<float> silent(44100 * 3, 0.0f);
  EXPECT_LE(integratedLoudness(silent.data(), silent.data(), (long)silent.size()), -70.0);
}

// A tone at a quarter of the rate, sampled 45 degrees off its crests: every sample is at 0.707
// but the wave between them reaches 1.
TEST(TruePeak, FindsThePeakBetweenSamples) {
  std::vector<float> tone = sine(11025.0, 0.0, 1.0, 3.141592653589793 / 4.0);
  float samplePeak = 0.0f;
  for (float v : tone) samplePeak = std::fmax(samplePeak, std::fabs(v));
  EXPECT_NEAR(samplePeak, 0.7071f, 0.001f);
  EXPECT_NEAR(truePeak(tone.data(), tone.data(), (long)tone.size()), 1.0f, 0.02f);
}

TEST(TruePeak, ReadsALowToneAtItsAmplitude) {
  std::vector<float> tone = sine(440.0, -6.0, 1.0);
  EXPECT_NEAR(toDecibels(truePeak(tone.data(), tone.data(), (long)tone.size())), -6.0, 0.05);
}

// The limiter holds a loud burst under the ceiling without touching the quiet signal around it.
TEST(Limiter, HoldsLoudPartsUnderTheCeiling) {
  Stereo s = makeStereo();
  long burstFrom = 44100 * 10, burstTo = 44100 * 11;
  for (long i = 0; i < 44100 * 20; ++i) {
    float a = i >= burstFrom && i < burstTo ? 2.0f : 0.1f;
    s.left[i] = a * (float)std::sin(TWO_PI * 220.0 * i / 44100.0);
    s.right[i] = s.left[i];
  }
  std::vector<float> peaks = truePeakEnvelope(s.left.data(), s.right.data(), SONG_FRAMES);
  float deepest = 1.0f;
  limit(s, peaks, 0.5f, &deepest);
  EXPECT_NEAR(toDecibels(deepest), toDecibels(0.5 / 2.0), 0.3);
  EXPECT_LE(truePeak(s.left.data(), s.right.data(), SONG_FRAMES), 0.505f);
  // Well before the burst and after its release the quiet tone is untouched.
  EXPECT_NEAR(truePeak(s.left.data() + 44100 * 2, s.right.data() + 44100 * 2, 44100 * 5), 0.1f, 0.002f);
  EXPECT_NEAR(truePeak(s.left.data() + 44100 * 13, s.right.data() + 44100 * 13, 44100 * 5), 0.1f, 0.002f);
}
