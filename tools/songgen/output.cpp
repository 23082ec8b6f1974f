/*
 * Turns the finished stereo buffer into a complete file image in memory, as MP3 or WAV, and writes
 * such images to disk. Encoding is separate from writing, so a file is opened only once all its
 * bytes exist. Both encoders read SONG_FRAMES frames from each channel, so the buffers must be
 * that long. The WAV fields go through byte-wise helpers, which makes them little-endian on every
 * host.
 */
#include "output.h"

#include <lame/lame.h>

#include <cmath>   // lround
#include <cstdio>  // fopen, fwrite, fclose
#include <cstring>  // memcpy

std::vector<unsigned char> encodeMp3(const Stereo& song) {
  lame_global_flags* lame = lame_init();
  lame_set_in_samplerate(lame, SONG_RATE);
  lame_set_out_samplerate(lame, SONG_RATE);
  lame_set_num_channels(lame, 2);
  lame_set_mode(lame, JOINT_STEREO);
  lame_set_VBR(lame, vbr_off);
  lame_set_brate(lame, 192);
  lame_set_quality(lame, 2);
  lame_set_bWriteVbrTag(lame, 1);
  // The settings are applied here, so each lame_set call has to come earlier.
  lame_init_params(lame);

  std::vector<unsigned char> file;
  const int chunk = 8192;
  // LAME's worst case for one call is 1.25 times the samples plus 7200 bytes: 17440 for a chunk of
  // 8192.
  std::vector<unsigned char> buffer(chunk * 5 / 4 + 7200);
  for (long at = 0; at < SONG_FRAMES; at += chunk) {
    int n = (int)(SONG_FRAMES - at < chunk ? SONG_FRAMES - at : chunk);
    int bytes = lame_encode_buffer_ieee_float(lame, song.left.data() + at, song.right.data() + at, n,
                                              buffer.data(), (int)buffer.size());
    if (bytes > 0) file.insert(file.end(), buffer.begin(), buffer.begin() + bytes);
  }
  // Emits the frames still held in the encoder; the padding is known only after this, so the tag
  // must be fetched later.
  int bytes = lame_encode_flush(lame, buffer.data(), (int)buffer.size());
  if (bytes > 0) file.insert(file.end(), buffer.begin(), buffer.begin() + bytes);

  // The encoder left room for the tag in the first frame; now that it knows the padding, the
  // tag goes there.
  unsigned char tag[2880];
  size_t tagBytes = lame_get_lametag_frame(lame, tag, sizeof tag);
  // Overwrites the reserved frame instead of inserting, so the audio after it does not move.
  if (tagBytes > 0 && tagBytes <= file.size()) std::memcpy(file.data(), tag, tagBytes);
  lame_close(lame);
  return file;
}

static void put16(std::vector<unsigned char>& b, unsigned v) {
  b.push_back((unsigned char)(v & 0xff));
  b.push_back((unsigned char)((v >> 8) & 0xff));
}

static void put32(std::vector<unsigned char>& b, unsigned v) {
  put16(b, v & 0xffff);
  put16(b, v >> 16);
}

static short toPcm16(float v) {
  // Full scale maps to 32767 either way, and 0.5 becomes 16384. Only input below -1 can reach
  // -32768: -1.2 gives -39320 and is clamped.
  long s = std::lround(v * 32767.0f);
  if (s > 32767) s = 32767;
  if (s < -32768) s = -32768;
  return (short)s;
}

std::vector<unsigned char> encodeWav(const Stereo& song) {
  std::vector<unsigned char> b;
  unsigned dataBytes = (unsigned)(SONG_FRAMES * 4);
  b.reserve(44 + dataBytes);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36.
  put32(b, 36 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, 2);
  put32(b, SONG_RATE);
  put32(b, SONG_RATE * 4);
  put16(b, 4);
  put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put32(b, dataBytes);
  for (long i = 0; i < SONG_FRAMES; ++i) {
    put16(b, (unsigned short)toPcm16(song.left[i]));
    put16(b, (unsigned short)toPcm16(song.right[i]));
  }
  return b;
}

bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  size_t written = std::fwrite(bytes.data(), 1, bytes.size(), f);
  // The file is closed even after a short write. The result of fclose matters because buffered
  // bytes may fail only when they are flushed.
  bool ok = std::fclose(f) == 0 && written == bytes.size();
  return ok;
}
