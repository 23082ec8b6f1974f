#include "plot.h"

#include <fftw3.h>
#include <png.h>

#include <cmath>   // log10, cos, pow, fmin
#include <cstdio>  // fopen, fclose
#include <vector>

#include "assets/show_timing.h"  // flashBreakpoints
#include "dsp.h"

constexpr int HOP = 4410;  // one column per 100 ms
constexpr int FFT_SIZE = 4096;
constexpr int SPECTRUM_ROWS = 240;
constexpr int LEVEL_ROWS = 180;
constexpr double LOW_HZ = 30.0, HIGH_HZ = 18000.0;


struct Image {
  int width, height;
  std::vector<unsigned char> rgb;
};

static void setPixel(Image& im, int x, int y, unsigned char r, unsigned char g, unsigned char b) {
  // Callers rely on this clipping. A silent column has a level of -120 dB, which puts its curve at
  // row 598 of an image 420 rows high.
  if (x < 0 || y < 0 || x >= im.width || y >= im.height) return;
  unsigned char* p = &im.rgb[(size_t)(y * im.width + x) * 3];
  p[0] = r;
  p[1] = g;
  p[2] = b;
}

// A dark-blue to yellow heat scale for 0..1.
static void heat(float v, unsigned char* rgb) {
  // The ends of the scale are (0, 0, 89) and (255, 255, 40); red is already full at 0.625.
  if (v < 0.0f) v = 0.0f;
  if (v > 1.0f) v = 1.0f;
  rgb[0] = (unsigned char)(255.0f * std::fmin(1.0f, v * 1.6f));
  rgb[1] = (unsigned char)(255.0f * v * v);
  rgb[2] = (unsigned char)(255.0f * (0.35f + 0.65f * v) * (1.0f - v) + 40.0f * v);
}

static void drawSpectrogram(Image& im, const Stereo& song) {
  float* in = fftwf_alloc_real(FFT_SIZE);
  fftwf_complex* out = fftwf_alloc_complex(FFT_SIZE / 2 + 1);
  // The plan is bound to these two arrays, so each column refills the input in place and runs the
  // same plan. Real input needs only FFT_SIZE / 2 + 1 bins, as the rest mirror them.
  fftwf_plan plan = fftwf_plan_dft_r2c_1d(FFT_SIZE, in, out, FFTW_ESTIMATE);
  std::vector<float> power(FFT_SIZE / 2 + 1);
  for (int x = 0; x < im.width; ++x) {
    // The window is centred in the column and is shorter than it, so 157 frames at either end of a
    // column do not show in the spectrogram.
    long centre = (long)x * HOP + HOP / 2;
    for (int i = 0; i < FFT_SIZE; ++i) {
      long f = centre - FFT_SIZE / 2 + i;
      float v = f >= 0 && f < SONG_FRAMES ? 0.5f * (song.left[f] + song.right[f]) : 0.0f;
      // The Hann window fades the slice to zero at its edges, which limits the smearing of strong
      // tones into other bins.
      in[i] = v * (float)(0.5 - 0.5 * std::cos(TWO_PI * i / FFT_SIZE));
    }
    fftwf_execute(plan);
    for (int k = 0; k <= FFT_SIZE / 2; ++k) power[k] = out[k][0] * out[k][0] + out[k][1] * out[k][1];
    for (int y = 0; y < SPECTRUM_ROWS; ++y) {
      // Row y covers a slice of a logarithmic frequency axis, high frequencies at the top.
      double lo = LOW_HZ * std::pow(HIGH_HZ / LOW_HZ, (double)(SPECTRUM_ROWS - 1 - y) / SPECTRUM_ROWS);
      double hi = LOW_HZ * std::pow(HIGH_HZ / LOW_HZ, (double)(SPECTRUM_ROWS - y) / SPECTRUM_ROWS);
      int k0 = (int)(lo * FFT_SIZE / SONG_RATE), k1 = (int)(hi * FFT_SIZE / SONG_RATE);
      // Low rows are narrower than a bin. At 44.1 kHz the bottom row spans 30 to 30.8 Hz, both in
      // bin 2, so it is widened to that one bin and neighbouring rows repeat it.
      if (k1 < k0 + 1) k1 = k0 + 1;
      double sum = 0.0;
      for (int k = k0; k < k1; ++k) sum += power[k];
      // The mean over the bins, rather than their sum, keeps the wide upper rows from looking
      // brighter. The small offset avoids the logarithm of zero.
      double db = 10.0 * std::log10(sum / (k1 - k0) + 1e-12);
      unsigned char rgb[3];
      // Maps -20 dB to 0 and 50 dB to 1, on the scale of the unnormalised transform.
      heat((float)((db + 20.0) / 70.0), rgb);
      setPixel(im, x, y, rgb[0], rgb[1], rgb[2]);
    }
  }
  fftwf_destroy_plan(plan);
  fftwf_free(in);
  fftwf_free(out);
}

// RMS in dB of one column, full band and above about 2 kHz (a first difference as high pass).
static void columnLevels(const Stereo& song, long from, double* full, double* high) {
  double sum = 0.0, sumHigh = 0.0;
  float prev = 0.0f;
  for (long f = from; f < from + HOP && f < SONG_FRAMES; ++f) {
    float v = 0.5f * (song.left[f] + song.right[f]);
    sum += v * v;
    // The difference has gain 2 sin(pi f / rate): at 44.1 kHz about 0.014 for 100 Hz and 1 for
    // 7350 Hz.
    sumHigh += (v - prev) * (v - prev);
    prev = v;
  }
  *full = 10.0 * std::log10(sum / HOP + 1e-12);
  *high = 10.0 * std::log10(sumHigh / HOP + 1e-12);
}

static void drawLevels(Image& im, const Stereo& song) {
  int top = SPECTRUM_ROWS;
  for (int x = 0; x < im.width; ++x) {
    double full, high;
    columnLevels(song, (long)x * HOP, &full, &high);
    // -60 dB at the bottom, 0 dB at the top.
    int yFull = top + (int)((-full / 60.0) * (LEVEL_ROWS - 1));
    int yHigh = top + (int)((-high / 60.0) * (LEVEL_ROWS - 1));
    for (int y = yFull; y < top + LEVEL_ROWS; ++y) setPixel(im, x, y, 70, 120, 200);
    setPixel(im, x, yHigh, 255, 170, 40);
    setPixel(im, x, yHigh + 1, 255, 170, 40);
  }
  // Grid: every 10 dB, every pattern; flash positions in red.
  for (int db = 10; db < 60; db += 10)
    for (int x = 0; x < im.width; x += 3) setPixel(im, x, top + db * (LEVEL_ROWS - 1) / 60, 90, 90, 90);
  for (int p = 0; p <= 31; ++p) {
    int x = (int)(posFrame(p) / HOP);
    for (int y = top; y < top + (p % 4 == 0 ? 24 : 10); ++y) setPixel(im, x, y, 220, 220, 220);
  }
  for (int i = 0; i + 1 < FLASH_BREAKPOINTS; i++) {  // the last only closes the list
    double p = flashBreakpoints[i];
    int x = (int)(posFrame(p) / HOP);
    for (int y = 0; y < im.height; y += 2) setPixel(im, x, y, 255, 40, 40);
  }
}

bool writePlot(const std::string& path, const Stereo& song) {
  Image im;
  // The division drops a last partial column, so each column drawn has HOP real frames.
  im.width = (int)(SONG_FRAMES / HOP);
  im.height = SPECTRUM_ROWS + LEVEL_ROWS;
  im.rgb.assign((size_t)im.width * im.height * 3, 0);
  drawSpectrogram(im, song);
  drawLevels(im, song);

  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error in the calls below by jumping back here, where both its structures and
  // the file are released. A partly written file stays on disk.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, im.width, im.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < im.height; ++y) png_write_row(png, &im.rgb[(size_t)y * im.width * 3]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The last buffered bytes are written by fclose, so its result decides success.
  return std::fclose(f) == 0;
}
