// tvl02-songgen: synthesises the show's song and writes it as MPEG audio.
//   tvl02-songgen --out PATH.mp3 [--wav PATH.wav] [--plot PATH.png] [--verbose]
#include <chrono>  // steady_clock, for the timing report only
#include <cstdio>  // printf, fprintf
#include <cstring>  // strcmp
#include <string>

#include "mixdown.h"
#include "output.h"
#include "plot.h"

// The steady clock cannot jump when the system time is adjusted.
static double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Status 2 marks a bad command line, apart from the 1 returned for a failed write.
static int usage() {
  std::fprintf(stderr, "usage: tvl02-songgen --out PATH.mp3 [--wav PATH.wav] [--plot PATH.png] [--verbose]\n");
  return 2;
}

int main(int argc, char** argv) {
  std::string out, wav, plot;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    // The ++i consumes the value, so it is not read as an option. An option that ends the line
    // without its value fails the range test, matches no branch and leads to the usage text.
    if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
    else if (!std::strcmp(argv[i], "--wav") && i + 1 < argc) wav = argv[++i];
    else if (!std::strcmp(argv[i], "--plot") && i + 1 < argc) plot = argv[++i];
    else if (!std::strcmp(argv[i], "--verbose")) verbose = true;
    else return usage();
  }
  // Checked before the rendering, so that a missing path costs no synthesis time.
  if (out.empty()) return usage();

  auto start = std::chrono::steady_clock::now();
  MixReport report;
  Stereo song = renderSong(verbose, &report);
  double synthSeconds = secondsSince(start);
  std::vector<unsigned char> mp3 = encodeMp3(song);
  // Taken before any file is written, so disk time counts neither as synthesis nor as encoding.
  double totalSeconds = secondsSince(start);
  if (!writeFile(out, mp3)) {
    std::fprintf(stderr, "tvl02-songgen: cannot write %s\n", out.c_str());
    return 1;
  }
  // The WAV is encoded only if a path was given. The MP3 is already on disk here and stays there
  // if this or the plot fails.
  if (!wav.empty() && !writeFile(wav, encodeWav(song))) {
    std::fprintf(stderr, "tvl02-songgen: cannot write %s\n", wav.c_str());
    return 1;
  }
  if (!plot.empty() && !writePlot(plot, song)) {
    std::fprintf(stderr, "tvl02-songgen: cannot write %s\n", plot.c_str());
    return 1;
  }
  std::printf("song: %ld frames at %d Hz, %.2f s\n", SONG_FRAMES, SONG_RATE, (double)SONG_FRAMES / SONG_RATE);
  std::printf("mix: %.2f LUFS, true peak %.2f dBTP, master gain %.2f dB\n", report.loudness, report.truePeakDb,
              report.masterGainDb);
  std::printf("limiter: deepest %.1f dB, %.1f %% of the song limited by more than 3 dB\n", report.deepestLimitDb,
              100.0 * report.limitedShare);
  std::printf("mp3: %zu bytes; synthesis %.1f s, encoding %.1f s\n", mp3.size(), synthSeconds,
              totalSeconds - synthSeconds);
  return 0;
}
