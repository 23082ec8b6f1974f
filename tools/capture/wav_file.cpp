/*
 * Builds a 44-byte header in memory and writes it, then the samples, with each number put into
 * bytes by shifts so the result does not depend on the machine's byte order. The header's sizes
 * come from the frame count, so it needs no patching after the samples are written.
 */
#include "wav_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>  // strerror

// RIFF is little-endian whatever the machine.
static void put32(unsigned char* at, uint32_t value) {
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; i++) at[i] = (unsigned char)(value >> (8 * i));
}

static void put16(unsigned char* at, uint16_t value) {
    at[0] = (unsigned char)value;
    at[1] = (unsigned char)(value >> 8);
}

static void makeHeader(unsigned char header[44], long frames, int rate) {
    const int channels = 2, bytesPerSample = 2;
    uint32_t dataBytes = (uint32_t)(frames * channels * bytesPerSample);
    memcpy(header, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so it is the other 36 header bytes plus the
    // data: 1000 frames are 4000 data bytes and give 4036.
    put32(header + 4, 36 + dataBytes);
    memcpy(header + 8, "WAVEfmt ", 8);
    put32(header + 16, 16);  // the plain PCM format block
    put16(header + 20, 1);   // PCM
    put16(header + 22, channels);
    put32(header + 24, (uint32_t)rate);
    // Bytes per second: 44100 frames of 4 bytes make 176400.
    put32(header + 28, (uint32_t)(rate * channels * bytesPerSample));
    put16(header + 32, channels * bytesPerSample);
    put16(header + 34, 8 * bytesPerSample);
    memcpy(header + 36, "data", 4);
    put32(header + 40, dataBytes);
}

static int writeSamples(FILE* file, const short* samples, long count) {
    unsigned char chunk[8192];
    long done = 0;
    while (done < count) {
        // The chunk holds 4096 samples of 2 bytes, so 10000 samples go out as 4096, 4096 and 1808.
        long n = count - done < 4096 ? count - done : 4096;
        for (long i = 0; i < n; i++) put16(chunk + 2 * i, (uint16_t)samples[done + i]);
        if (fwrite(chunk, 2, (size_t)n, file) != (size_t)n) return 0;
        done += n;
    }
    return 1;
}

int writeWav(const char* path, const short* samples, long frames, int rate) {
    FILE* file = fopen(path, "wb");
    if (!file) {
        fprintf(stderr, "tvl02-capture: cannot write %s: %s\n", path, strerror(errno));
        return 0;
    }
    unsigned char header[44];
    makeHeader(header, frames, rate);
    // A frame is a left and a right sample, so the sample count is twice the frame count.
    int ok = fwrite(header, 1, sizeof header, file) == sizeof header && writeSamples(file, samples, frames * 2);
    if (fclose(file) != 0) ok = 0;
    if (!ok) fprintf(stderr, "tvl02-capture: writing %s failed: %s\n", path, strerror(errno));
    return ok;
}
