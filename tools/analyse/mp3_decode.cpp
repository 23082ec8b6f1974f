/*
 * Turns an MP3 file into mono float samples through libmpg123. decodeMp3 owns the handle: it
 * limits the output to 32-bit float before opening the file, and closes and deletes the handle
 * whether decoding works or not. In between, decodeAll asks for the stream's real rate and channel
 * count, fixes them, and averages the channels chunk by chunk into the caller's Pcm.
 */
#include "mp3_decode.h"

#include <mpg123.h>

// Decodes everything after the open handle's format is fixed; stereo is mixed to mono.
static bool decodeAll(mpg123_handle* mh, Pcm& pcm, std::string& error) {
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK) {
        error = mpg123_strerror(mh);
        return false;
    }
    // The rate must split into a whole number of samples per table frame: 44100 Hz gives 1764 for
    // 40 ms.
    if (encoding != MPG123_ENC_FLOAT_32 || rate % FRAMES_PER_SECOND != 0) {
        error = "unsupported output format";
        return false;
    }
    mpg123_format_none(mh);  // keep this format for the rest of the stream
    mpg123_format(mh, rate, channels, encoding);
    pcm.rate = (int)rate;
    pcm.samples.clear();
    float buffer[16384];
    for (;;) {
        size_t done = 0;
        int result = mpg123_read(mh, (unsigned char*)buffer, sizeof buffer, &done);
        size_t count = done / sizeof(float);
        for (size_t i = 0; i + channels <= count; i += channels) {
            float sum = 0.0f;
            for (int c = 0; c < channels; c++) sum += buffer[i + c];
            pcm.samples.push_back(sum / channels);
        }
        // The result is checked after the samples are stored, because the last read may deliver
        // data too. A format notice is not an error, so reading goes on.
        if (result == MPG123_DONE) return true;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
            error = mpg123_plain_strerror(result);
            return false;
        }
    }
}

bool decodeMp3(const std::string& path, Pcm& pcm, std::string& error) {
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) {
        error = mpg123_plain_strerror(err);
        return false;
    }
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    // Float output at whatever rate and channel count the stream has.
    mpg123_format_none(mh);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; i++) mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);

    bool ok = false;
    if (mpg123_open(mh, path.c_str()) != MPG123_OK) error = mpg123_strerror(mh);
    else ok = decodeAll(mh, pcm, error);
    mpg123_close(mh);
    mpg123_delete(mh);
    return ok;
}
