// The desktops' sound layer: stream records, decoding, the mixer and the clock arithmetic. The
// devices only move audio and time.
#include "platform/sound.h"
#include "platform/mixer/sound_backend.h"  // soundMixChannels, soundRunningOn
#include "platform/sound_layer.h"          // soundRun, soundChannels, soundSetError

#include <mpg123.h>

#include <algorithm>  // min, clamp
#include <atomic>
#include <thread>
#include <climits>    // LONG_MAX
#include <cstdio>     // SEEK_SET, snprintf
#include <cstring>    // memcpy
#include <string>
#include <vector>

struct MemoryReader {
    const unsigned char* data;
    long length;
    long offset;
};

// One mix of a stream: it began at frame `start` and advanced `count` frames (unwrapped) over
// `frames` frames of device time (paused, it advances none).
struct MixRecord {
    long start = 0;
    long count = 0;
    long frames = 0;
};
const int MIX_HISTORY = 16;

struct SoundStream {
    std::vector<short> samples;  // interleaved stereo, sized for the whole stream at open
    long frames = 0;
    // The rest of the stream is decoded on a thread of its own after the open: the mixer and the
    // seeks only ever read frames below `decoded`, and wait for them when they are ahead.
    std::atomic<long> decoded{0};
    std::atomic<int> decodeDone{0};
    std::atomic<int> stopDecoding{0};
    std::thread decoderThread;
    std::vector<unsigned char> data;  // the stream's own copy: the caller's block may go at once
    MemoryReader reader = {nullptr, 0, 0};
    mpg123_handle* decoder = nullptr;
    int rate = 0;
    int loop = 0;
    long position = 0;  // next frame the mixer reads
    // The device clock: the latest mixes, newest first. A device may queue mixes ahead of what it
    // plays, so the one being heard can be an earlier one (see soundStreamGetTime).
    MixRecord mixes[MIX_HISTORY];
    int mixesKept = 1;  // a seek keeps only the newest
    int channel = -1;  // -1 = not on a channel
    int paused = 0;
    int endReached = 0;   // the mixer has taken the last frame (a device may not have played it yet)
    SoundStreamEvents events;
};

static void setError(int code, const std::string& detail) { soundSetError(code, detail); }

static void soundLock() {
    if (soundRun.up) soundRun.device->lock();
}

static void soundUnlock() {
    if (soundRun.up) soundRun.device->unlock();
}

int soundRunningOn(const SoundDeviceOps* device) { return soundRun.up && soundRun.device == device; }

int soundInit(int mixRate) { return soundOpenDevice(mixRate, "no usable audio output device") != SOUND_NOT_OPENED; }

void soundClose() {
    if (!soundRun.up) return;
    soundRun.device->close();  // no mix runs after this
    for (SoundStream*& channel : soundChannels) {
        if (channel) channel->channel = -1;
        channel = nullptr;
    }
    soundRun.up = 0;
}

// ---- Decoding ----

static mpg123_ssize_t readMemory(void* handle, void* buffer, size_t bytes) {
    MemoryReader* reader = (MemoryReader*)handle;
    size_t count = std::min(bytes, (size_t)(reader->length - reader->offset));
    memcpy(buffer, reader->data + reader->offset, count);
    reader->offset += (long)count;
    return (mpg123_ssize_t)count;
}

static off_t seekMemory(void* handle, off_t offset, int whence) {
    MemoryReader* reader = (MemoryReader*)handle;
    off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? reader->offset : reader->length;
    off_t target = base + offset;
    if (target < 0 || target > reader->length) return -1;
    reader->offset = (long)target;
    return target;
}

// Gapless (the Info tag's encoder delay and padding are cut off), quiet, and exactly `rate` Hz
// stereo 16-bit out: mono is doubled, other rates resampled by the decoder.
static mpg123_handle* openDecoder(MemoryReader* reader, int rate) {
    mpg123_init();  // required before 1.27, a no-op since
    int error = MPG123_OK;
    mpg123_handle* decoder = mpg123_new(nullptr, &error);
    if (!decoder) return nullptr;
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET | MPG123_FORCE_STEREO, 0.0);
    mpg123_format_none(decoder);
    mpg123_format(decoder, rate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_replace_reader_handle(decoder, readMemory, seekMemory, nullptr) != MPG123_OK ||
        mpg123_open_handle(decoder, reader) != MPG123_OK) {
        mpg123_delete(decoder);
        return nullptr;
    }
    return decoder;
}

// The fewest bytes a frame of this stream can have: a frame at the lowest bit rate its version
// and layer allow (Layer I counts in 4-byte slots), or a free-format frame's own size, less its
// padding byte.
static long smallestFrameBytes(const mpg123_frameinfo& info) {
    bool mpeg1 = info.version == MPG123_1_0;
    long kbps = mpeg1 || info.layer == 1 ? 32 : 8;
    long bytes = info.layer == 1 ? 12 * kbps * 1000 / info.rate * 4
                                 : (info.layer == 3 && !mpeg1 ? 72 : 144) * kbps * 1000 / info.rate;
    return std::max(1L, std::min(bytes, (long)info.framesize - 1));
}

// An Info (or Xing) tag's frame count that the stream's bytes cannot hold is a damaged header:
// trusting it would not only misstate the length, the decoder's resampler converts the count
// one frame at a time when it is opened, minutes for a count in the billions. So the tag is read
// first at the stream's own rate, where nothing is converted. 0 with the error set when the
// count cannot be true; 1 otherwise (also when the data is not MPEG audio: the open tells).
static int tagFitsStream(const MemoryReader& data) {
    MemoryReader reader = data;
    int error = MPG123_OK;
    mpg123_handle* probe = mpg123_new(nullptr, &error);
    if (!probe) return 1;
    mpg123_param(probe, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    long rate = 0;
    int channels = 0, encoding = 0;
    mpg123_frameinfo info = {};
    long claimed = 0, most = 0;
    if (mpg123_replace_reader_handle(probe, readMemory, seekMemory, nullptr) == MPG123_OK &&
        mpg123_open_handle(probe, &reader) == MPG123_OK &&
        mpg123_getformat(probe, &rate, &channels, &encoding) == MPG123_OK &&  // reads the tag
        mpg123_info(probe, &info) == MPG123_OK && info.rate > 0) {
        claimed = (long)mpg123_framelength(probe);
        most = data.length / smallestFrameBytes(info) + 1;
    }
    mpg123_delete(probe);
    if (claimed <= most) return 1;
    char text[160];
    snprintf(text, sizeof text, "damaged: its header claims %ld MPEG frames, but %ld bytes hold at most %ld",
             claimed, data.length, most);
    setError(11, text);
    return 0;
}

// With an Info tag the decoder knows the exact length; fewer frames means the data is cut short.
// Without one nothing tells a short file from a whole one.
static long expectedFrames(mpg123_handle* decoder) {
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(decoder, &rate, &channels, &encoding) != MPG123_OK) return -1;  // reads the tag
    long delay = -1;
    if (mpg123_getstate(decoder, MPG123_ENC_DELAY, &delay, nullptr) != MPG123_OK || delay < 0) return -1;
    return (long)mpg123_length(decoder);
}

// 0 with the error set when the stream's first frame is at a sample rate the decoder cannot turn
// into `rate`; 1 otherwise (also for data that is not MPEG audio: the scan below tells that).
static int outputRateReachable(mpg123_handle* decoder, int rate) {
    long outRate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(decoder, &outRate, &channels, &encoding) == MPG123_OK ||
        mpg123_errcode(decoder) != MPG123_BAD_OUTFORMAT)
        return 1;
    mpg123_frameinfo info = {};
    mpg123_info(decoder, &info);
    char text[120];
    snprintf(text, sizeof text, "sampled at %ld Hz, which cannot be played at %d Hz", info.rate, rate);
    setError(10, text);
    return 0;
}

// Runs on the stream's decoder thread: fills the samples in order and publishes how far it got.
static void decodeRest(SoundStream* stream) {
    long total = stream->frames;
    long done = 0;
    while (done < total && !stream->stopDecoding) {
        size_t bytes = 0;
        size_t room = (size_t)std::min(total - done, 8192L) * 2 * sizeof(short);
        int result = mpg123_read(stream->decoder, &stream->samples[2 * done], room, &bytes);
        done += (long)(bytes / (2 * sizeof(short)));
        stream->decoded.store(done, std::memory_order_release);
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;  // the rest stays silent
    }
    stream->decoded.store(total, std::memory_order_release);
    stream->decodeDone = 1;
}

// Frames up to `frame` are decoded; the decoder runs hundreds of times faster than real time, so
// only a seek far ahead right after the open ever waits here.
static void waitDecoded(const SoundStream* stream, long frame) {
    while (!stream->decodeDone && stream->decoded.load(std::memory_order_acquire) < frame)
        std::this_thread::yield();
}

// Checks the data and measures the stream by scanning its frame headers (no decoding), then
// starts the decoder thread; 0 with the error set when the data is not whole MPEG audio. A whole
// file scans to exactly the length its Info tag gives; one cut short, even inside its last frame,
// scans to another length (the decoder then no longer trims the padding either).
static int decodeStream(const void* data, int length, SoundStream* stream) {
    const unsigned char* bytes = (const unsigned char*)data;
    stream->data.assign(bytes, bytes + length);
    stream->reader = {stream->data.data(), length, 0};
    if (!tagFitsStream(stream->reader)) return 0;
    mpg123_handle* decoder = openDecoder(&stream->reader, stream->rate);
    if (!decoder) {
        setError(10, "the MPEG decoder could not be set up");
        return 0;
    }
    // The decoder brings every rate it knows to the mix rate; one it cannot bring there would
    // leave it without an output format, so that the length asked for below divides by zero.
    if (!outputRateReachable(decoder, stream->rate)) {
        mpg123_delete(decoder);
        return 0;
    }
    // Asked before the scan: once it has met the end, the decoder reports what it found instead.
    long expected = expectedFrames(decoder);
    long scanned = mpg123_scan(decoder) == MPG123_OK ? (long)mpg123_length(decoder) : 0;
    char text[160];
    if (expected < 0 && scanned <= 0) {
        mpg123_delete(decoder);
        setError(10, "not MPEG audio");
        return 0;
    }
    long whole = expected > 0 ? expected : scanned;
    if (scanned <= 0 || scanned != whole) {
        mpg123_delete(decoder);
        snprintf(text, sizeof text, "cut short or damaged: %ld sample frames found where the tag gives %ld",
                 scanned > 0 ? scanned : 0, whole);
        setError(11, text);
        return 0;
    }
    stream->frames = whole;
    stream->samples.assign((size_t)whole * 2, 0);
    stream->decoder = decoder;
    stream->decoderThread = std::thread(decodeRest, stream);
    return 1;
}

static void stopDecoder(SoundStream* stream) {
    stream->stopDecoding = 1;
    if (stream->decoderThread.joinable()) stream->decoderThread.join();
    if (stream->decoder) mpg123_delete(stream->decoder);
    stream->decoder = nullptr;
}

// ---- Streams ----

static long frameAtMs(const SoundStream* stream, int ms) {
    return (long)(((long long)ms * stream->rate + 999) / 1000);  // the first frame at or after ms
}

static int msAtFrame(const SoundStream* stream, long frame) {
    return (int)((long long)frame * 1000 / stream->rate);
}

SoundStream* soundStreamOpen(const void* data, int length, int loop) {
    if (!soundCanOpen(data, length)) return nullptr;
    SoundStream* stream = new SoundStream;
    stream->rate = soundRun.rate;
    stream->loop = loop != 0;
    if (!decodeStream(data, length, stream)) {
        delete stream;
        return nullptr;
    }
    setError(0, "");
    return stream;
}

void soundStreamSetEndCallback(SoundStream* stream, SoundStreamCallback callback, int user) {
    if (!stream) return;
    soundLock();
    stream->events.endCallback = callback;
    stream->events.endUser = user;
    soundUnlock();
}

void soundStreamSetSyncCallback(SoundStream* stream, SoundStreamCallback callback, int user) {
    if (!stream) return;
    soundLock();
    stream->events.syncCallback = callback;
    stream->events.syncUser = user;
    soundUnlock();
}

int soundStreamAddSyncPoint(SoundStream* stream, int ms, const char* name) {
    if (!stream || ms < 0 || frameAtMs(stream, ms) >= stream->frames) return 0;
    soundLock();
    stream->events.syncPoints.push_back({frameAtMs(stream, ms), name ? name : ""});
    soundUnlock();
    return 1;
}

int soundStreamPlayPaused(SoundStream* stream) {
    if (!soundCanPlay(stream)) return -1;
    soundLock();
    int channel = soundTakeChannel(stream, stream->channel);
    if (channel >= 0) {
        stream->channel = channel;
        stream->paused = 1;
    }
    soundUnlock();
    return channel;
}

void soundSetPaused(int channel, int paused) {
    if (!soundRun.up || channel < 0 || channel >= SOUND_CHANNELS) return;
    soundLock();
    if (soundChannels[channel]) soundChannels[channel]->paused = paused != 0;
    soundUnlock();
}

// The caller clock counts every mixed frame as heard at once; a device hears its buffer as it plays.
static long framesHeardSinceMix() { return soundRun.up ? soundRun.device->framesSinceMix() : LONG_MAX; }

// The frame being heard, unwrapped; under the device lock (or on the audio thread, which holds it).
static long heardFrame(const SoundStream* stream) {
    // Negative: the newest mix is still queued at the device; step back to the one being heard.
    long since = framesHeardSinceMix();
    int i = 0;
    while (since < 0 && i + 1 < stream->mixesKept) since += stream->mixes[++i].frames;
    const MixRecord& mix = stream->mixes[i];
    return mix.start + std::clamp(since, 0L, mix.count);
}

int soundStreamGetTime(SoundStream* stream) {
    if (!stream) return 0;
    soundLock();
    long heard = heardFrame(stream);
    soundUnlock();
    heard = stream->loop ? heard % stream->frames : std::min(heard, stream->frames);
    return msAtFrame(stream, heard);
}

void soundStreamSetTime(SoundStream* stream, int ms) {
    if (!stream) return;
    long frame = frameAtMs(stream, std::max(ms, 0));
    frame = stream->loop ? frame % stream->frames : std::min(frame, stream->frames);
    waitDecoded(stream, std::min(frame + 44100, stream->frames));  // a second ahead of the seek
    soundLock();
    stream->position = frame;
    stream->mixes[0] = MixRecord{frame, 0, 0};
    stream->mixesKept = 1;  // what was queued before the seek no longer counts
    if (frame < stream->frames) stream->endReached = stream->events.endNotified = 0;
    soundUnlock();
}

void soundStreamClose(SoundStream* stream) {
    if (!stream) return;
    soundLock();
    if (stream->channel >= 0) soundChannels[stream->channel] = nullptr;
    soundUnlock();
    stopDecoder(stream);
    delete stream;
}

int soundStreamLengthMs(SoundStream* stream) { return stream ? msAtFrame(stream, stream->frames) : 0; }

long soundStreamLengthFrames(SoundStream* stream) { return stream ? stream->frames : 0; }

// ---- Mixing ----

static void addSamples(short* out, const short* in, long frames) {
    for (long i = 0; i < frames * 2; i++) out[i] = (short)std::clamp(out[i] + in[i], -32768, 32767);
}

static void notifySyncPoints(SoundStream* stream, long from, long to) {
    soundNotifySyncPoints(stream, stream->events, from, to);
}


// Plays up to `frames` frames of one stream into out (may be null) from its position.
static void mixStream(SoundStream* stream, long frames, short* out) {
    for (int i = MIX_HISTORY - 1; i > 0; i--) stream->mixes[i] = stream->mixes[i - 1];
    stream->mixes[0] = MixRecord{stream->position, 0, frames};
    stream->mixesKept = std::min(stream->mixesKept + 1, MIX_HISTORY);
    if (stream->paused) return;
    long done = 0;
    while (done < frames) {
        if (stream->position >= stream->frames) {
            if (!stream->loop) {
                stream->endReached = 1;  // asked for frames past the last one
                break;
            }
            stream->position = 0;
        }
        long run = std::min(frames - done, stream->frames - stream->position);
        waitDecoded(stream, stream->position + run);
        if (out) addSamples(out + 2 * done, &stream->samples[2 * stream->position], run);
        notifySyncPoints(stream, stream->position, stream->position + run);
        stream->position += run;
        done += run;
    }
    stream->mixes[0].count = done;
}

// A stream has played to its end when its last frame is heard: at once on the caller clock, and
// as much later on a device as it had queued (waveOut's queue is about 0.19 s).
void soundMixChannels(long frames, short* out) {
    for (SoundStream* stream : soundChannels) {
        if (!stream) continue;
        mixStream(stream, frames, out);
        if (stream->endReached && heardFrame(stream) >= stream->frames) soundNotifyEnd(stream, &stream->events);
    }
}
