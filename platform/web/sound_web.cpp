// The sound layer on Web Audio. The browser decodes a stream (decodeAudioData, on an offline
// context at the mix rate, so the frames are those of the file) and plays it from an
// AudioBufferSourceNode; pausing and seeking stop the node and start a new one at the offset. A
// stream's position is an anchor (a frame, and the device time at which that frame is heard)
// plus the device time since: the output device's time is the context time being heard now
// (getOutputTimestamp carried forward to this moment), the caller clock's is the frames the caller
// has advanced. Until the browser has decoded a stream it stays at its anchor.
//
// The samples stay in the browser, so the caller clock moves time only: its mix is silence.
#include <emscripten.h>

#include <algorithm>  // min, max
#include <climits>    // LONG_MAX
#include <cstring>    // memset
#include <string>
#include <vector>

#include "platform/errors.h"  // fatalErrorf
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/sound_layer.h"  // soundRun, soundChannels, soundSetError

// ---- The browser's side ----

EM_JS(int, webAudioOpen, (int rate), {
    var audio = Module.webAudio || (Module.webAudio = {context: null, buffers: {}, sources: {}, decoded: {}});
    if (!audio.context) {
        audio.context = Module.page.audioContext;
        if (!audio.context) {
            try {
                audio.context = new AudioContext({sampleRate: rate});
            } catch (e) {
                return 0;
            }
        }
    }
    if (audio.context.state === "closed") return 0;
    audio.context.resume();
    return 1;
});

EM_JS(void, webAudioDecode, (int id, const void* data, int length, int rate), {
    var audio = Module.webAudio || (Module.webAudio = {context: null, buffers: {}, sources: {}, decoded: {}});
    audio.decoded[id] = {state: 0};
    var bytes = HEAPU8.slice(data, data + length);
    var decoder = new OfflineAudioContext(2, 1, rate);
    decoder.decodeAudioData(bytes.buffer).then(function(buffer) {
        audio.buffers[id] = buffer;
        audio.decoded[id] = {state: 1, frames: buffer.length};
    }, function(error) {
        audio.decoded[id] = {state: -1, error: String((error && error.message) || error || "unknown")};
    });
});

// 0 while decoding, else the frames decoded; -1 when the browser could not decode it.
EM_JS(double, webAudioDecoded, (int id), {
    var d = Module.webAudio.decoded[id];
    return d.state === 0 ? 0 : d.state < 0 ? -1 : d.frames;
});

EM_JS(const char*, webAudioDecodeError, (int id), {
    return stringToNewUTF8(Module.webAudio.decoded[id].error || "");
});

// Context seconds being heard now: the output's timestamp carried forward to this moment.
EM_JS(double, webAudioHeardTime, (), {
    var context = Module.webAudio.context;
    var stamp = context.getOutputTimestamp ? context.getOutputTimestamp() : null;
    if (!stamp || !stamp.performanceTime) return context.currentTime - (context.outputLatency || 0);
    return stamp.contextTime + (performance.now() - stamp.performanceTime) / 1000;
});

EM_JS(void, webAudioStop, (int id), {
    var source = Module.webAudio.sources[id];
    if (!source) return;
    source.onended = null;
    source.stop();
    source.disconnect();
    delete Module.webAudio.sources[id];
});

// Starts the stream at an offset (seconds) now; returns the context time its first frame plays at.
EM_JS(double, webAudioStart, (int id, double offset, int loop), {
    var audio = Module.webAudio;
    var source = audio.context.createBufferSource();
    source.buffer = audio.buffers[id];
    source.loop = loop != 0;
    source.connect(audio.context.destination);
    var at = audio.context.currentTime;
    source.start(at, offset);
    audio.sources[id] = source;
    return at;
});

EM_JS(void, webAudioForget, (int id), {
    delete Module.webAudio.buffers[id];
    delete Module.webAudio.decoded[id];
});

// ---- Streams ----

struct SoundStream {
    int id = 0;
    int loop = 0;
    long frames = 0;  // 0 until decoded
    int decoded = 0;
    int channel = -1;
    int paused = 1;
    int sounding = 0;         // a source node plays it
    long anchorFrame = 0;     // unwrapped
    double anchorTime = 0;    // device seconds at which the anchor frame is heard
    long serviced = 0;        // the frame heard when it was last looked at, for sync points
    SoundStreamEvents events;
};

static int nextStreamId = 1;
static long callerFrames = 0;

static void setError(int code, const std::string& detail) { soundSetError(code, detail); }

static int openWebAudio(int rate) { return webAudioOpen(rate); }
static int openCallerClock(int) { return 1; }
static void nothing() {}
static long noMixQueued() { return 0; }
static long everyMixHeard() { return LONG_MAX; }

const SoundDeviceOps outputDevice = {openWebAudio, nothing, nothing, nothing, noMixQueued};
const SoundDeviceOps callerClock = {openCallerClock, nothing, nothing, nothing, everyMixHeard};

static int onOutputDevice() { return soundRun.up && soundRun.device == &outputDevice; }

static double deviceNow() {
    if (onOutputDevice()) return webAudioHeardTime();
    return (double)callerFrames / soundRun.rate;
}

static long heardUnwrapped(const SoundStream* stream) {
    if (stream->paused || stream->channel < 0 || (onOutputDevice() && !stream->sounding)) return stream->anchorFrame;
    double since = std::max(0.0, deviceNow() - stream->anchorTime);
    return stream->anchorFrame + (long)(since * soundRun.rate);
}

static long wrapped(const SoundStream* stream, long frame) {
    if (!stream->decoded) return frame;
    return stream->loop ? frame % stream->frames : std::min(frame, stream->frames);
}

// Moves the anchor to the frame heard now, so that the next change starts from it.
static void reanchor(SoundStream* stream, long frame) {
    stream->anchorFrame = frame;
    stream->anchorTime = deviceNow();
}

static void startSounding(SoundStream* stream) {
    if (!onOutputDevice() || !stream->decoded || stream->paused || stream->channel < 0) return;
    long from = wrapped(stream, stream->anchorFrame);
    if (!stream->loop && from >= stream->frames) return;
    webAudioStop(stream->id);
    stream->anchorFrame = from;
    stream->anchorTime = webAudioStart(stream->id, (double)from / soundRun.rate, stream->loop);
    stream->sounding = 1;
}

static void stopSounding(SoundStream* stream) {
    if (stream->sounding) webAudioStop(stream->id);
    stream->sounding = 0;
}

static void notifySyncPoints(SoundStream* stream, long from, long to) {
    soundNotifySyncPoints(stream, stream->events, from, to);
}

static void takeDecoded(SoundStream* stream) {
    if (stream->decoded) return;
    double frames = webAudioDecoded(stream->id);
    if (frames == 0) return;
    if (frames < 0) {
        const char* why = webAudioDecodeError(stream->id);
        fatalErrorf("error decoding the song: the browser could not decode it (%s)", why);
    }
    stream->frames = (long)frames;
    stream->decoded = 1;
    startSounding(stream);  // the output device's time for it starts now; the caller's clock ran on
}

// What has happened since the stream was last looked at: its decoding, sync points, its end.
static void service(SoundStream* stream) {
    takeDecoded(stream);
    if (!stream->decoded) return;
    long heard = heardUnwrapped(stream);
    if (heard > stream->serviced) {
        long from = stream->serviced, to = heard;
        if (stream->loop) {
            for (long lap = from / stream->frames; lap <= (to - 1) / stream->frames; lap++) {
                long start = lap * stream->frames;
                notifySyncPoints(stream, std::max(from, start) - start, std::min(to, start + stream->frames) - start);
            }
        } else {
            notifySyncPoints(stream, from, std::min(to, stream->frames));
        }
    }
    stream->serviced = heard;
    if (!stream->loop && heard >= stream->frames && !stream->events.endNotified) {
        stopSounding(stream);
        stream->anchorFrame = stream->frames;  // it stays at its end
        soundNotifyEnd(stream, &stream->events);
    }
}

int soundInit(int mixRate) {
    SoundOpened opened = soundOpenDevice(mixRate, "the browser offers no audio output");
    if (opened == SOUND_OPENED) callerFrames = 0;
    return opened != SOUND_NOT_OPENED;
}

void soundClose() {
    if (!soundRun.up) return;
    for (SoundStream*& channel : soundChannels) {
        if (!channel) continue;
        stopSounding(channel);
        channel->channel = -1;
        channel = nullptr;
    }
    soundRun.device->close();
    soundRun.up = 0;
}

SoundStream* soundStreamOpen(const void* data, int length, int loop) {
    if (!soundCanOpen(data, length)) return nullptr;
    SoundStream* stream = new SoundStream;
    stream->id = nextStreamId++;
    stream->loop = loop != 0;
    webAudioDecode(stream->id, data, length, soundRun.rate);
    setError(0, "");
    return stream;
}

void soundStreamSetEndCallback(SoundStream* stream, SoundStreamCallback callback, int user) {
    if (!stream) return;
    stream->events.endCallback = callback;
    stream->events.endUser = user;
}

void soundStreamSetSyncCallback(SoundStream* stream, SoundStreamCallback callback, int user) {
    if (!stream) return;
    stream->events.syncCallback = callback;
    stream->events.syncUser = user;
}

static long frameAtMs(int ms) { return (long)(((long long)ms * soundRun.rate + 999) / 1000); }
static int msAtFrame(long frame) { return (int)((long long)frame * 1000 / soundRun.rate); }

int soundStreamAddSyncPoint(SoundStream* stream, int ms, const char* name) {
    if (!stream || ms < 0 || (stream->decoded && frameAtMs(ms) >= stream->frames)) return 0;
    stream->events.syncPoints.push_back({frameAtMs(ms), name ? name : ""});
    return 1;
}

int soundStreamPlayPaused(SoundStream* stream) {
    if (!soundCanPlay(stream)) return -1;
    int channel = soundTakeChannel(stream, stream->channel);
    if (channel < 0) return -1;
    stream->channel = channel;
    stream->paused = 1;
    return channel;
}

void soundSetPaused(int channel, int paused) {
    if (!soundRun.up || channel < 0 || channel >= SOUND_CHANNELS || !soundChannels[channel]) return;
    SoundStream* stream = soundChannels[channel];
    service(stream);
    if ((paused != 0) == (stream->paused != 0)) return;
    reanchor(stream, wrapped(stream, heardUnwrapped(stream)));
    stopSounding(stream);
    stream->paused = paused != 0;
    stream->serviced = stream->anchorFrame;
    startSounding(stream);
}

int soundStreamGetTime(SoundStream* stream) {
    if (!stream) return 0;
    service(stream);
    return msAtFrame(wrapped(stream, heardUnwrapped(stream)));
}

void soundStreamSetTime(SoundStream* stream, int ms) {
    if (!stream) return;
    service(stream);
    long frame = wrapped(stream, frameAtMs(std::max(ms, 0)));
    stopSounding(stream);
    reanchor(stream, frame);
    stream->serviced = frame;
    if (!stream->decoded || frame < stream->frames) stream->events.endNotified = 0;
    startSounding(stream);
}

void soundStreamClose(SoundStream* stream) {
    if (!stream) return;
    stopSounding(stream);
    if (stream->channel >= 0) soundChannels[stream->channel] = nullptr;
    webAudioForget(stream->id);
    delete stream;
}

// 0 until the browser has decoded the stream.
long soundStreamLengthFrames(SoundStream* stream) {
    if (!stream) return 0;
    takeDecoded(stream);
    return stream->frames;
}

int soundStreamLengthMs(SoundStream* stream) { return msAtFrame(soundStreamLengthFrames(stream)); }

void soundCallerAdvance(long frames, short* out) {
    if (frames <= 0) return;
    if (out) memset(out, 0, (size_t)frames * 2 * sizeof(short));
    if (!soundRun.up || soundRun.device != &callerClock) return;
    callerFrames += frames;
    for (SoundStream* stream : soundChannels)
        if (stream) service(stream);
}
