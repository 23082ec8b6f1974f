// The produced song: decoded gaplessly it lines up with the synthesis to the sample, stays under
// the peak ceiling, sits at the target loudness, has a kick on every beat where the drums play,
// and comes out byte for byte the same on every run (the tool's and the test setup's).
#include <gtest/gtest.h>
#include <mpg123.h>

#include <cmath>   // sqrt, fmax
#include <cstdio>  // printf
#include <string>
#include <vector>

#include "dsp.h"
#include "loudness.h"
#include "mixdown.h"
#include "score.h"
#include "song_artefacts.h"

struct Decoded {
  long rate = 0;
  int channels = 0;
  std::vector<float> left, right;
};

static Decoded decodeMp3(const std::string& path) {
  Decoded d;
  mpg123_handle* mh = mpg123_new(nullptr, nullptr);
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS, 0.0);
  mpg123_format_none(mh);
  mpg123_format(mh, 44100, MPG123_STEREO, MPG123_ENC_FLOAT_32);
  if (mpg123_open(mh, path.c_str()) != MPG123_OK) {
    mpg123_delete(mh);
    return d;
  }
  int encoding = 0;
  mpg123_getformat(mh, &d.rate, &d.channels, &encoding);
  std::vector<unsigned char> buffer(1 << 16);
  for (;;) {
    size_t done = 0;
    int err = mpg123_read(mh, buffer.data(), buffer.size(), &done);
    const float* samples = reinterpret_cast<const float*>(buffer.data());
    for (size_t i = 0; i + 1 < done / sizeof(float); i += 2) {
      d.left.push_back(samples[i]);
      d.right.push_back(samples[i + 1]);
    }
    if (err != MPG123_OK) break;
  }
  mpg123_close(mh);
  mpg123_delete(mh);
  return d;
}

// The song comes from the suite's setup entry, made once for all the tests' processes.
class SongTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    artefacts = new SongArtefacts;
    if (!readSongArtefacts(SONGGEN_ARTEFACTS, *artefacts, problem)) return;
    song = &artefacts->song;
    report = artefacts->report;
    mp3 = &artefacts->mp3;
    decoded = new Decoded(decodeMp3(songMp3Path(SONGGEN_ARTEFACTS)));
  }
  static void TearDownTestSuite() {
    delete artefacts;
    delete decoded;
    artefacts = nullptr;
    song = nullptr;
    mp3 = nullptr;
    decoded = nullptr;
    problem.clear();
  }
  void SetUp() override { ASSERT_TRUE(decoded) << problem; }
  static SongArtefacts* artefacts;
  static std::string problem;
  static Stereo* song;
  static MixReport report;
  static std::vector<unsigned char>* mp3;
  static Decoded* decoded;
};

SongArtefacts* SongTest::artefacts = nullptr;
std::string SongTest::problem;
Stereo* SongTest::song = nullptr;
MixReport SongTest::report;
std::vector<unsigned char>* SongTest::mp3 = nullptr;
Decoded* SongTest::decoded = nullptr;

TEST_F(SongTest, DecodesToTheExactLengthAndFormat) {
  EXPECT_EQ(decoded->rate, 44100);
  EXPECT_EQ(decoded->channels, 2);
  EXPECT_EQ((long)decoded->left.size(), SONG_FRAMES);
  EXPECT_EQ((long)decoded->right.size(), SONG_FRAMES);
}

// Cross-correlation of decoded against synthesised (mono sums) over a window, at one lag.
static double correlation(const Decoded& d, const Stereo& s, long from, long length, long lag) {
  double sum = 0.0;
  for (long i = from; i < from + length; ++i) {
    long j = i + lag;
    if (j < 0 || j >= (long)d.left.size()) continue;
    sum += (double)(d.left[j] + d.right[j]) * (s.left[i] + s.right[i]);
  }
  return sum;
}

// Around hits and drops the decoded audio matches the synthesis best at lag 0, and closely.
TEST_F(SongTest, LinesUpWithTheSynthesisAtLagZero) {
  ASSERT_EQ((long)decoded->left.size(), SONG_FRAMES);
  const double positions[] = {1.0, 4.0, 9.5, 15.5, 23.5, 28.0};
  for (double p : positions) {
    long from = posFrame(p) - SONG_RATE / 2, length = SONG_RATE * 2;
    long bestLag = 9999;
    double best = -1e300;
    for (long lag = -48; lag <= 48; ++lag) {
      double c = correlation(*decoded, *song, from, length, lag);
      if (c > best) {
        best = c;
        bestLag = lag;
      }
    }
    EXPECT_EQ(bestLag, 0) << "at song position " << p;
    // At lag 0 the two are nearly the same signal (normalised correlation).
    double self = correlation(*decoded, *song, from, length, 0);
    double energySynth = 0.0, energyDecoded = 0.0;
    for (long i = from; i < from + length; ++i) {
      double a = song->left[i] + song->right[i], b = decoded->left[i] + decoded->right[i];
      energySynth += a * a;
      energyDecoded += b * b;
    }
    EXPECT_GT(self / std::sqrt(energySynth * energyDecoded), 0.95) << "at song position " << p;
  }
}

TEST_F(SongTest, TruePeakStaysBelowTheCeilingAfterDecoding) {
  ASSERT_EQ((long)decoded->left.size(), SONG_FRAMES);
  std::vector<float> env = truePeakEnvelope(decoded->left.data(), decoded->right.data(), SONG_FRAMES);
  long at = 0;
  for (long i = 0; i < SONG_FRAMES; ++i)
    if (env[i] > env[at]) at = i;
  double peakDb = toDecibels(env[at]);
  std::printf("decoded true peak %.2f dBTP at song position %.3f (mix %.2f dBTP)\n", peakDb,
              (double)at / posFrame(1.0), report.truePeakDb);
  EXPECT_LT(peakDb, -0.3);
  // The mix itself was limited below the encoder's headroom.
  EXPECT_LE(report.truePeakDb, PEAK_CEILING_DB + 0.05);
}

TEST_F(SongTest, IntegratedLoudnessIsNearTheTarget) {
  ASSERT_EQ((long)decoded->left.size(), SONG_FRAMES);
  double lufs = integratedLoudness(decoded->left.data(), decoded->right.data(), SONG_FRAMES);
  std::printf("decoded loudness %.2f LUFS (mix %.2f LUFS)\n", lufs, report.loudness);
  EXPECT_GE(lufs, -15.0);
  EXPECT_LE(lufs, -13.0);
}

// Low-band energy (below about 150 Hz) in 5 ms hops of the decoded mono signal.
constexpr long HOP = 220;

static std::vector<double> lowBandEnergy(const Decoded& d) {
  Svf a = {0, 0}, b = {0, 0};
  SvfCoefs coefs = svfCoefs(150.0f, 0.7f);
  std::vector<double> energy(d.left.size() / HOP + 1, 0.0);
  for (size_t i = 0; i < d.left.size(); ++i) {
    float v = svfRun(b, svfRun(a, 0.5f * (d.left[i] + d.right[i]), coefs).low, coefs).low;
    energy[i / HOP] += (double)v * v / HOP;
  }
  return energy;
}

// A kick onset near a frame: within 40 ms of it the low band jumps well above what it was just
// before (45 to 100 ms earlier, where the rolling bass plays), and is loud in absolute terms.
static bool kickOnsetNear(const std::vector<double>& energy, long frame) {
  long at = frame / HOP, reach = (long)(0.04 * SONG_RATE) / HOP;
  long preFrom = at - (long)(0.1 * SONG_RATE) / HOP, preTo = at - (long)(0.045 * SONG_RATE) / HOP;
  double before = 0.0;
  for (long h = preFrom; h < preTo; ++h) before += energy[h];
  before /= (double)(preTo - preFrom);
  double peak = 0.0;
  for (long h = at - reach; h <= at + reach; ++h) peak = std::fmax(peak, energy[h]);
  return peak > 2.5 * before && peak > 1e-3;
}

TEST_F(SongTest, KickOnEveryBeatWhereTheDrumsPlay) {
  ASSERT_EQ((long)decoded->left.size(), SONG_FRAMES);
  std::vector<double> energy = lowBandEnergy(*decoded);
  int checked = 0;
  for (int beat = 16; beat < 31.5 * 16; ++beat) {
    if (!drumsPlayAt(beat)) continue;
    ++checked;
    EXPECT_TRUE(kickOnsetNear(energy, beatFrame(beat))) << "no kick at beat " << beat << " (song position "
                                                         << beat / 16.0 << ")";
  }
  EXPECT_GT(checked, 0);
  // In the breakdown the drums are out and the detector finds nothing.
  for (int beat = 10.25 * 16; beat < 11.75 * 16; ++beat) {
    EXPECT_FALSE(drumsPlayAt(beat));
    EXPECT_FALSE(kickOnsetNear(energy, beatFrame(beat))) << "a kick-like onset at beat " << beat;
  }
}

// The picture needs the intro clearly above silence, the breakdown below the drops.
static double rmsDb(const Stereo& s, double fromPos, double toPos) {
  double sum = 0.0;
  long from = posFrame(fromPos), to = posFrame(toPos);
  for (long i = from; i < to; ++i) sum += s.left[i] * s.left[i] + s.right[i] * s.right[i];
  return toDecibels(std::sqrt(sum / (2.0 * (to - from))));
}

TEST_F(SongTest, LevelFollowsTheArrangement) {
  double intro = rmsDb(*song, 0.0, 1.0), introStart = rmsDb(*song, 0.0, 0.05);
  double drop = rmsDb(*song, 15.5, 17.5), climax = rmsDb(*song, 23.5, 25.5);
  double breakdown = rmsDb(*song, 10.25, 11.75);
  EXPECT_GT(introStart, -40.0);
  EXPECT_GT(intro, -32.0);
  EXPECT_LT(intro, drop - 6.0);
  EXPECT_LT(breakdown, drop - 6.0);
  EXPECT_GE(climax, drop - 1.0);
  // Silence by the end of the song.
  EXPECT_LT(rmsDb(*song, 31.5, 31.51), -90.0);
}

// The tool's run of the song, made by a setup entry of its own, against this suite's run.
TEST_F(SongTest, TwoRunsGiveIdenticalBytes) {
  std::vector<unsigned char> toolMp3;
  std::string error;
  ASSERT_TRUE(readToolSong(SONGGEN_TOOL_SONG, SONGGEN_TOOL, toolMp3, error)) << error;
  ASSERT_EQ(toolMp3.size(), mp3->size());
  EXPECT_TRUE(toolMp3 == *mp3);
}
