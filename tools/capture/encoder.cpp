/*
 * Locates ffmpeg, composes its command line and runs it as a child process that takes raw RGB
 * frames on its standard input and the sound from a WAV file. The argument list goes to
 * encoderStart, which leaves the child's pid and the pipe's write end in the Encoder. encoderWrite
 * then feeds that pipe, and encoderFinish closes it and collects the exit code. The WAV has to be
 * complete before the start, since ffmpeg opens it by name.
 */
#include "encoder.h"

#include <fcntl.h>     // pipe2, O_CLOEXEC, F_SETPIPE_SZ
#include <signal.h>    // sigset_t, SIGPIPE
#include <spawn.h>
#include <sys/stat.h>  // stat
#include <sys/wait.h>  // waitpid
#include <unistd.h>    // write, close, access

#include <cerrno>
#include <cstdio>
#include <cstdlib>  // getenv
#include <cstring>  // strerror
#include <iterator>  // std::begin, std::end
#include <strings.h>  // strcasecmp

extern char** environ;

// The regular-file test matters because a folder can pass X_OK too.
static int isExecutableFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Tries the folders in PATH order and returns the first match, or "" when none fits. An empty
// entry means the current folder: "/a::/b" tries /a, then ".", then /b.
std::string findOnPath(const char* name) {
    const char* path = getenv("PATH");
    std::string list = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
        size_t colon = list.find(':', start);
        std::string dir = list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (isExecutableFile(candidate)) return candidate;
        if (colon == std::string::npos) return "";
        start = colon + 1;
    }
}

// The length test keeps the pointer from falling before the start of a short name; case is
// ignored, so "show.MKV" counts.
static int endsWithMkv(const std::string& name) {
    return name.size() >= 4 && strcasecmp(name.c_str() + name.size() - 4, ".mkv") == 0;
}

// BT.709 is what players assume for a picture of this kind; say so in the stream as well.
static void addLossyVideo(std::vector<std::string>& a) {
    // The scale filter does the RGB conversion with the BT.709 matrix, and the colour options
    // label the result to match. yuv420p halves the colour planes both ways, hence the even sizes.
    const char* args[] = {"-c:v", "libx264", "-preset", "medium", "-crf", "18",
                          "-vf", "scale=out_color_matrix=bt709:out_range=tv", "-pix_fmt", "yuv420p",
                          "-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709",
                          "-color_range", "tv", "-c:a", "aac", "-b:a", "256k"};
    a.insert(a.end(), std::begin(args), std::end(args));
}

// The frames stay RGB (FFV1 keeps them bit for bit), the audio FLAC.
static void addLosslessVideo(std::vector<std::string>& a) {
    // bgr0 only reorders the channels and adds a padding byte, so no colour is rounded. With -g 1
    // each frame decodes on its own.
    const char* args[] = {"-c:v", "ffv1", "-level", "3", "-g", "1", "-slices", "16", "-slicecrc", "1",
                          "-pix_fmt", "bgr0", "-c:a", "flac"};
    a.insert(a.end(), std::begin(args), std::end(args));
}

std::vector<std::string> encoderArguments(const std::string& ffmpeg, const EncoderSettings& s) {
    // Standard input carries frames, so -nostdin stops ffmpeg from reading it as key presses. The
    // output already exists as a claimed temporary, which -y lets it overwrite.
    std::vector<std::string> a = {ffmpeg, "-hide_banner", "-loglevel", "error", "-nostdin", "-y"};
    std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);
    std::string rate = std::to_string(s.fpsNum) + "/" + std::to_string(s.fpsDen);
    const char* video[] = {"-f", "rawvideo", "-pix_fmt", "rgb24", "-video_size", size.c_str(),
                           "-framerate", rate.c_str(), "-i", "pipe:0"};
    a.insert(a.end(), std::begin(video), std::end(video));
    // Input 0 is the pipe and input 1 the WAV, so the order of the two -i options fixes the map
    // numbers.
    a.insert(a.end(), {"-i", s.audioWav, "-map", "0:v:0", "-map", "1:a:0"});
    if (s.lossless) {
        addLosslessVideo(a);
        a.insert(a.end(), {"-f", "matroska"});
    } else {
        addLossyVideo(a);
        // The output has a temporary name, so the container is chosen by the final one and stated
        // with -f.
        if (endsWithMkv(s.finalName))
            a.insert(a.end(), {"-f", "matroska"});
        else
            a.insert(a.end(), {"-movflags", "+faststart", "-f", "mp4"});
    }
    a.push_back(s.output);
    return a;
}

// The child starts with the default signal actions and mask, whatever the capture ignores, in a
// process group of its own: an interrupt at the terminal reaches the capture, which then ends
// the encoder's input in order.
static void prepareAttributes(posix_spawnattr_t* attributes) {
    posix_spawnattr_init(attributes);
    sigset_t defaults, none;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(attributes, &defaults);
    posix_spawnattr_setsigmask(attributes, &none);
    posix_spawnattr_setpgroup(attributes, 0);
    // Each attribute set above takes effect only with its flag here.
    posix_spawnattr_setflags(attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
}

int encoderStart(const std::vector<std::string>& arguments, Encoder* encoder) {
    encoder->pid = -1;
    encoder->input = -1;
    int ends[2];
    // Close-on-exec keeps the write end out of ffmpeg; a copy held there would keep its input from
    // ever ending.
    if (pipe2(ends, O_CLOEXEC) != 0) {
        fprintf(stderr, "tvl02-capture: no pipe for ffmpeg: %s\n", strerror(errno));
        return 0;
    }
    fcntl(ends[1], F_SETPIPE_SZ, 1 << 20);  // fewer wake-ups per frame; the default works too
    std::vector<char*> argv;
    // The pointers borrow from arguments, which must stay unchanged until the spawn returns.
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], 0);  // dup2 clears close-on-exec
    posix_spawnattr_t attributes;
    prepareAttributes(&attributes);
    pid_t pid = -1;
    int result = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // With the parent's read end gone, a write fails once ffmpeg has exited instead of blocking on
    // a full pipe.
    close(ends[0]);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (result != 0) {
        close(ends[1]);
        fprintf(stderr, "tvl02-capture: cannot start %s: %s\n", argv[0], strerror(result));
        return 0;
    }
    encoder->pid = pid;
    encoder->input = ends[1];
    return 1;
}

// A pipe may accept only part of a frame, so the loop goes on from the first unsent byte. Returns
// 0 once ffmpeg no longer reads.
int encoderWrite(Encoder* encoder, const void* bytes, size_t length) {
    const char* at = (const char*)bytes;
    while (length > 0) {
        ssize_t n = write(encoder->input, at, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;  // EPIPE: SIGPIPE is ignored while capturing
        at += n;
        length -= (size_t)n;
    }
    return 1;
}

int encoderFinish(Encoder* encoder) {
    // Closing comes before waiting: ffmpeg finishes the file only at the end of its input, so the
    // reverse order would hang.
    if (encoder->input >= 0) close(encoder->input);
    encoder->input = -1;
    if (encoder->pid < 0) return -1;
    int status = 0;
    while (waitpid(encoder->pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    encoder->pid = -1;
    // An exit code is 0 to 255; -1 stands for an end by signal, as it does above for no child or a
    // failed wait.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
