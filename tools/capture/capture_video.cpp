// The show as a file: a still, a video with its sound through ffmpeg, or numbered PNGs. Every
// frame from song position 0 on is drawn at its own sample frame of the song; only the frames of
// the asked range are read back.
#include <signal.h>    // signal, sigaction, SIGPIPE, SIGINT
#include <sys/stat.h>  // stat, mkdir
#include <unistd.h>    // unlink

#include <cerrno>
#include <cstdio>
#include <cstring>  // strerror
#include <string>
#include <vector>

#include "capture_runs.h"
#include "capture_show.h"
#include "core/demo.h"   // showTempo
#include "core/music.h"  // musicSeek
#include "encoder.h"
#include "output_guard.h"
#include "png_file.h"
#include "progress.h"
#include "wav_file.h"

int runStill(const CaptureOptions& options) {
    if (!openShow(options)) return 1;
    musicSeek(options.still);
    drawShowFrame();
    std::vector<unsigned char> rgba;
    readFrameRgba(options.width, options.height, &rgba);
    int saved = writePng(options.out, options.width, options.height, rgba.data());
    closeShow();
    return saved ? 0 : 1;
}

static int isFolder(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// The frames to write, or none with a message when the range lies outside the song.
static FrameRange planFrames(const CaptureOptions& options) {
    FrameRate fps = {options.fpsNum, options.fpsDen};
    long songFrames = songLengthFrames();
    FrameRange range = framesOfRange(fps, showTempo, options.from, options.to, songFrames);
    if (range.first == range.end)
        fprintf(stderr, "tvl02-capture: no frame of the song lies in %g <= p < %g (the song ends at %.3f)\n",
                options.from, options.to, songPosAtSample(songFrames, showTempo));
    return range;
}

// What a frame handler does with the frames of the range, k from range.first on.
typedef int (*FrameSink)(long k, void* context);

enum StepResult { STEP_DONE, STEP_FAILED, STEP_INTERRUPTED };

static volatile sig_atomic_t interrupted = 0;

static void noteInterrupt(int) { interrupted = 1; }

// An interrupt ends the run between two frames, so the encoder and the files are closed in order.
static void catchInterrupts() {
    struct sigaction action = {};
    action.sa_handler = noteInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

static const int EXIT_INTERRUPTED = 130;

// Steps every frame from 0 to the end of the range through the frame loop's drawing, with the
// progress bar, until the sink fails or an interrupt comes.
static StepResult stepFrames(const CaptureOptions& options, FrameRange range, FrameSink sink, void* context) {
    ShowClock clock = {{options.fpsNum, options.fpsDen}, 0};
    Progress progress;
    progressStart(&progress, range.end);
    StepResult result = STEP_DONE;
    for (long k = 0; k < range.end && result == STEP_DONE; k++) {
        advanceClock(&clock, k);
        drawShowFrame();
        if (k >= range.first && !sink(k, context)) result = STEP_FAILED;
        if (interrupted) result = STEP_INTERRUPTED;
        progressUpdate(&progress, k + 1, songPosAtSample(sampleFrameOf(k, clock.fps), showTempo));
    }
    progressFinish(&progress);
    if (result == STEP_INTERRUPTED) fprintf(stderr, "tvl02-capture: interrupted\n");
    return result;
}

static void printSummary(const CaptureOptions& options, FrameRange range, double seconds, const char* what) {
    FrameRate fps = {options.fpsNum, options.fpsDen};
    long frames = range.end - range.first;
    char took[32];
    formatDuration(seconds, took, sizeof took);
    fprintf(stderr,
            "tvl02-capture: %s: %ld frames (%.3f s at %ld/%ld fps) of song positions %.3f to %.3f; "
            "%ld frames drawn in %s, %.1f fps\n",
            what, frames, (double)frames * fps.den / fps.num, fps.num, fps.den,
            songPosAtSample(sampleFrameOf(range.first, fps), showTempo),
            songPosAtSample(sampleFrameOf(range.end - 1, fps), showTempo), range.end, took,
            seconds > 0 ? range.end / seconds : 0.0);
}

// ---- video

struct VideoSink {
    const CaptureOptions* options;
    Encoder* encoder;
    std::vector<unsigned char> rgba, rgb;
};

static int sendFrame(long, void* context) {
    VideoSink* sink = (VideoSink*)context;
    readFrameRgba(sink->options->width, sink->options->height, &sink->rgba);
    rgbaToRgb(sink->rgba, &sink->rgb);
    return encoderWrite(sink->encoder, sink->rgb.data(), sink->rgb.size());
}

// The range's sound for the encoder, mixed by the caller clock from the first frame's sample on.
static int writeRangeSound(const CaptureOptions& options, FrameRange range, const std::string& wav) {
    FrameRate fps = {options.fpsNum, options.fpsDen};
    long from = sampleFrameOf(range.first, fps), to = sampleFrameOf(range.end, fps);
    std::vector<short> samples = mixSong(from, to);
    return writeWav(wav.c_str(), samples.data(), to - from, SONG_SAMPLE_RATE);
}

// Runs in the supervised worker: the temporaries exist, the final name is not touched until the
// encoder has finished well.
static int encodeShow(const CaptureOptions& options, const std::string& ffmpeg, const std::string& partial,
                      const std::string& wav) {
    signal(SIGPIPE, SIG_IGN);  // a failed encoder shows as a failed write, then by its exit code
    catchInterrupts();
    if (!openShow(options)) return 1;
    FrameRange range = planFrames(options);
    if (range.first == range.end || !writeRangeSound(options, range, wav)) return 1;
    EncoderSettings settings = {options.width, options.height, options.fpsNum, options.fpsDen, options.lossless,
                                wav, partial, options.out};
    Encoder encoder;
    if (!encoderStart(encoderArguments(ffmpeg, settings), &encoder)) return 1;
    VideoSink sink = {&options, &encoder, {}, {}};
    double start = monotonicSeconds();
    StepResult stepped = stepFrames(options, range, sendFrame, &sink);
    int code = encoderFinish(&encoder);
    unlink(wav.c_str());
    if (stepped == STEP_INTERRUPTED) return EXIT_INTERRUPTED;
    if (stepped == STEP_FAILED || code != 0) {
        fprintf(stderr, "tvl02-capture: ffmpeg failed (%s %d); %s was not written\n",
                code < 0 ? "stopped, status" : "exit code", code, options.out);
        return 1;
    }
    if (!moveIntoPlace(partial, options.out)) return 1;
    printSummary(options, range, monotonicSeconds() - start, options.out);
    closeShow();
    return 0;
}

int runVideo(const CaptureOptions& options) {
    std::string ffmpeg = findOnPath("ffmpeg");
    if (ffmpeg.empty()) {
        fprintf(stderr,
                "tvl02-capture: ffmpeg is not installed (not found on PATH); install it (apt-get install ffmpeg), "
                "or write numbered PNGs with --frames DIR\n");
        return 1;
    }
    if (isFolder(options.out)) {
        fprintf(stderr, "tvl02-capture: cannot write %s: it is a folder\n", options.out);
        return 1;
    }
    std::string partial = temporaryBeside(options.out, "part"), wav = temporaryBeside(options.out, "wav");
    if (!claimTemporary(partial, options.out)) return 1;
    if (!claimTemporary(wav, options.out) || !superviseRun({partial, wav})) {
        unlink(partial.c_str());
        unlink(wav.c_str());
        return 1;
    }
    return encodeShow(options, ffmpeg, partial, wav);
}

// ---- numbered PNGs

struct PngSink {
    const CaptureOptions* options;
    std::string partial;
    std::vector<unsigned char> rgba;
};

// Each frame is written under a temporary name and renamed, so every numbered file is whole.
static int savePngFrame(long k, void* context) {
    PngSink* sink = (PngSink*)context;
    readFrameRgba(sink->options->width, sink->options->height, &sink->rgba);
    if (!writePng(sink->partial.c_str(), sink->options->width, sink->options->height, sink->rgba.data())) return 0;
    char name[32];
    snprintf(name, sizeof name, "/%06ld.png", k);
    return moveIntoPlace(sink->partial, std::string(sink->options->framesDir) + name);
}

static int makeFolder(const char* path) {
    if (mkdir(path, 0755) == 0 || (errno == EEXIST && isFolder(path))) return 1;
    fprintf(stderr, "tvl02-capture: cannot make the folder %s: %s\n", path,
            errno == EEXIST ? "a file of that name exists" : strerror(errno));
    return 0;
}

int runFrames(const CaptureOptions& options) {
    if (!makeFolder(options.framesDir)) return 1;
    PngSink sink = {&options, temporaryBeside(std::string(options.framesDir) + "/frame", "part"), {}};
    if (!claimTemporary(sink.partial, options.framesDir)) return 1;
    if (!superviseRun({sink.partial})) {
        unlink(sink.partial.c_str());
        return 1;
    }
    catchInterrupts();
    if (!openShow(options)) return 1;
    FrameRange range = planFrames(options);
    if (range.first == range.end) return 1;
    double start = monotonicSeconds();
    StepResult stepped = stepFrames(options, range, savePngFrame, &sink);
    if (stepped != STEP_DONE) return stepped == STEP_INTERRUPTED ? EXIT_INTERRUPTED : 1;
    char what[300];
    snprintf(what, sizeof what, "%s/%06ld.png to %06ld.png", options.framesDir, range.first, range.end - 1);
    printSummary(options, range, monotonicSeconds() - start, what);
    closeShow();
    return 0;
}
