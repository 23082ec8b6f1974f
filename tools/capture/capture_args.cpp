/*
 * Turns the command line into a CaptureOptions. One pass over the arguments stores values and
 * notes in Given which options appeared; only then does chooseMode pick the mode, and
 * checkRangeAndSize tests the result against it. Valid options may therefore come in any order,
 * and a repeated one takes its last value. The first failure puts a message in error and ends the
 * parse with 0. File and folder names are kept as pointers into argv, which must outlive the
 * options.
 */
#include "capture_args.h"

#include <cerrno>
#include <cmath>    // std::isfinite
#include <cstdio>   // snprintf
#include <cstdlib>  // strtof
#include <cstring>
#include <strings.h>  // strcasecmp

#include "platform/display_modes.h"  // aspectNames, ASPECT_COUNT

const char* const captureUsage =
    "usage: tvl02-capture [--size WxH] [--aspect 4:3|16:10|16:9] [--aa] [--data DIR] and one of\n"
    "         --still P --out frame.png\n"
    "         --out show.mp4 [--lossless] [--fps F] [--from A] [--to B]\n"
    "         --frames DIR [--fps F] [--from A] [--to B]\n"
    "         --bench [--from A] [--to B]\n"
    "       F is frames per second, whole or a fraction (60, 60000/1001); A and B are song positions\n"
    "       tvl02-capture --help | --version\n";

// The default for --to, far beyond any ordinary position, so leaving the option out keeps the
// range open at its end.
static const float wholeSong = 1e9f;

// Digits only, at most `limit` of them: a count, not a sign or a blank.
static const char* parseDigits(const char* text, int limit, long* value) {
    // The loop may read one digit more than allowed, which is how too long a number is noticed:
    // with a limit of 5, "123456" stops at six digits and is refused. That bound also keeps the
    // number small.
    int digits = 0;
    long number = 0;
    while (text[digits] >= '0' && text[digits] <= '9' && digits <= limit) {
        number = number * 10 + (text[digits] - '0');
        digits++;
    }
    // On success the result points at the first character after the digits, so the caller can
    // check what follows. On failure value is left alone.
    if (digits == 0 || digits > limit) return nullptr;
    *value = number;
    return text + digits;
}

// "WxH" with two positive whole numbers of at most 5 digits and nothing else.
static int parseSize(const char* text, int* width, int* height) {
    // For "640x480" the first call stops at the x, the second starts after it and must end at the
    // terminator. The outputs are written only when both numbers have passed.
    long w = 0, h = 0;
    const char* rest = parseDigits(text, 5, &w);
    if (!rest || *rest != 'x') return 0;
    rest = parseDigits(rest + 1, 5, &h);
    if (!rest || *rest != '\0' || w <= 0 || h <= 0) return 0;
    *width = (int)w;
    *height = (int)h;
    return 1;
}

// Euclid's method: for 50 and 2 the first remainder is 0, so 2 is the answer. With both inputs
// above 0 the result is at least 1.
static long greatestCommonDivisor(long a, long b) {
    while (b != 0) {
        long r = a % b;
        a = b;
        b = r;
    }
    return a;
}

int parseFrameRate(const char* text, long* num, long* den) {
    // The denominator starts at 1, so a plain "60" is read as 60/1.
    long n = 0, d = 1;
    const char* rest = parseDigits(text, 7, &n);
    if (!rest) return 0;
    if (*rest == '/') rest = parseDigits(rest + 1, 7, &d);
    if (!rest || *rest != '\0' || n <= 0 || d <= 0) return 0;
    // Compares whole numbers instead of dividing, so no rounding blurs the limits: 60000/1001
    // passes because 60000 lies between 1001 and 1001000.
    if (n < d || n > 1000 * d) return 0;  // below 1 or above 1000 frames per second
    // Stores the rate in lowest terms, so 50/2 becomes 25/1. Both parts are known to be positive
    // by now.
    long g = greatestCommonDivisor(n, d);
    *num = n / g;
    *den = d / g;
    return 1;
}

// The result is an index into aspectNames, so the order of that array gives the stored number its
// meaning.
static int parseAspect(const char* text) {
    for (int i = 0; i < ASPECT_COUNT; i++)
        if (strcmp(text, aspectNames[i]) == 0) return i;
    return -1;
}

static int parsePosition(const char* text, float* position) {
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    float value = strtof(text, &end);
    // Refuses text without a number, trailing characters and values out of range. The isfinite
    // test is needed because strtof accepts "inf" and "nan" without an error. Negative positions
    // pass.
    if (end == text || *end != '\0' || errno != 0 || !std::isfinite(value)) return 0;
    *position = value;
    return 1;
}

// The format must take exactly one string; a message without a value is passed as what, with "%s"
// as the format. The result is 0 so that callers can report and return in one statement.
static int fail(char* error, size_t errorSize, const char* format, const char* what) {
    snprintf(error, errorSize, format, what);
    return 0;
}

static int endsWith(const char* text, const char* suffix) {
    size_t n = strlen(text), m = strlen(suffix);
    // The length test must come first, or a short text would put the pointer before its start.
    // Case is ignored, so "A.PNG" counts as well.
    return n >= m && strcasecmp(text + n - m, suffix) == 0;
}

// What was given, to check the combinations once the whole line is read.
struct Given {
    // Flags are needed because a stored value cannot tell a default from an option that repeats
    // it, such as --from 0.
    int still, out, frames, bench, fps, from, to;
};

// Keep this list in step with the branches of readValue: a name found only here would be accepted
// and do nothing, and one found only there would be reported as unknown.
static const char* const valueOptions[] = {"--size", "--aspect", "--still", "--out", "--data",
                                           "--frames", "--fps", "--from", "--to"};

static int takesValue(const char* option) {
    for (const char* name : valueOptions)
        if (strcmp(option, name) == 0) return 1;
    return 0;
}

static int readValue(const char* option, const char* value, CaptureOptions* o, Given* g, char* error,
                     size_t errorSize) {
    if (strcmp(option, "--size") == 0) {
        if (!parseSize(value, &o->width, &o->height))
            return fail(error, errorSize, "bad --size %s (want WxH, both above 0, e.g. 640x480)", value);
    } else if (strcmp(option, "--aspect") == 0) {
        o->aspectItem = parseAspect(value);
        if (o->aspectItem < 0) return fail(error, errorSize, "bad --aspect %s (want 4:3, 16:10 or 16:9)", value);
    } else if (strcmp(option, "--still") == 0) {
        if (!parsePosition(value, &o->still))
            return fail(error, errorSize, "bad --still %s (want a song position in patterns)", value);
        g->still = 1;
    } else if (strcmp(option, "--out") == 0) {
        // An empty argument still counts as a value to the parser, so it has to be caught here.
        if (!*value) return fail(error, errorSize, "%s", "empty --out file name");
        o->out = value;
        g->out = 1;
    } else if (strcmp(option, "--data") == 0) {
        o->dataDir = value;
    } else if (strcmp(option, "--frames") == 0) {
        if (!*value) return fail(error, errorSize, "%s", "empty --frames folder name");
        o->framesDir = value;
        g->frames = 1;
    } else if (strcmp(option, "--fps") == 0) {
        if (!parseFrameRate(value, &o->fpsNum, &o->fpsDen))
            return fail(error, errorSize, "bad --fps %s (want 1 to 1000 frames per second, e.g. 60 or 60000/1001)",
                        value);
        g->fps = 1;
    } else if (strcmp(option, "--from") == 0 || strcmp(option, "--to") == 0) {
        // Both ends of the range share this branch; the flag selects the field to fill, the
        // message and the mark in Given.
        int from = strcmp(option, "--from") == 0;
        if (!parsePosition(value, from ? &o->from : &o->to))
            return fail(error, errorSize, from ? "bad --from %s (want a song position in patterns)"
                                               : "bad --to %s (want a song position in patterns)",
                        value);
        (from ? g->from : g->to) = 1;
    }
    return 1;
}

// Which of the four things the line asks for, and whether the rest of it fits that.
static int chooseMode(const Given& g, CaptureOptions* o, char* error, size_t errorSize) {
    // The order of these tests matters. A still also has --out, so --still must be looked at
    // before --out alone is taken to mean a video.
    if (g.bench) {
        if (g.still || g.out || g.frames || o->lossless)
            return fail(error, errorSize, "%s", "--bench writes nothing: no --still, --out, --frames or --lossless");
        if (g.fps) return fail(error, errorSize, "%s", "--bench steps at a fixed 30 fps: no --fps");
        o->mode = CAPTURE_BENCH;
        // Replaces the default of 60 set before parsing.
        o->fpsNum = 30;
        o->fpsDen = 1;
    } else if (g.still) {
        if (!g.out) return fail(error, errorSize, "%s", "--still P needs --out FILE");
        if (g.frames || g.fps || g.from || g.to || o->lossless)
            return fail(error, errorSize, "%s", "--still P takes no --frames, --fps, --from, --to or --lossless");
        o->mode = CAPTURE_STILL;
    } else if (g.frames) {
        if (g.out) return fail(error, errorSize, "%s", "--frames DIR and --out FILE: give one of them");
        if (o->lossless) return fail(error, errorSize, "%s", "--lossless is for video files, not --frames");
        o->mode = CAPTURE_FRAMES;
    } else if (g.out) {
        // Without this, a forgotten --still would start a video under a PNG name.
        if (endsWith(o->out, ".png"))
            return fail(error, errorSize,
                        "--out %s: a PNG needs --still P (or --frames DIR for the numbered frames of a range)",
                        o->out);
        o->mode = CAPTURE_VIDEO;
    } else {
        return fail(error, errorSize, "%s",
                    "nothing to do: give --out FILE, --frames DIR, --still P with --out FILE, or --bench");
    }
    return 1;
}

static int checkRangeAndSize(const CaptureOptions* o, char* error, size_t errorSize) {
    // Equal ends count as empty too. A still cannot be given a range, so the defaults pass here.
    if (o->from >= o->to) {
        snprintf(error, errorSize, "empty range: --from %g is not below --to %g", o->from, o->to);
        return 0;
    }
    // Only video has this limit. The message suggests the size rounded down to even numbers, so
    // 641x481 gives 640x480.
    if (o->mode == CAPTURE_VIDEO && (o->width % 2 != 0 || o->height % 2 != 0)) {
        snprintf(error, errorSize,
                 "--size %dx%d: video needs an even width and height (H.264 4:2:0), e.g. %dx%d; "
                 "--frames and --still take odd sizes",
                 o->width, o->height, o->width - o->width % 2, o->height - o->height % 2);
        return 0;
    }
    return 1;
}

int parseCaptureArgs(int argc, char** argv, CaptureOptions* options, char* error, size_t errorSize) {
    CaptureOptions& o = *options;
    // Clears whatever the caller's structure held, so nothing from an earlier parse survives; the
    // defaults that differ follow.
    o = CaptureOptions{};
    // Provisional: chooseMode sets the real mode once the whole line has been read.
    o.mode = CAPTURE_STILL;
    o.width = 640;
    o.height = 480;
    o.fpsNum = 60;
    o.fpsDen = 1;
    o.from = 0.0f;
    o.to = wholeSong;
    Given given{};
    for (int i = 1; i < argc; i++) {
        const char* option = argv[i];
        if (strcmp(option, "--help") == 0 || strcmp(option, "--version") == 0) {
            // The character after the two dashes tells the two apart. Returning at once skips the
            // rest of the line and the combination checks, so "--help --bogus" succeeds, while
            // "--bogus --help" has already failed.
            o.mode = option[2] == 'h' ? CAPTURE_HELP : CAPTURE_VERSION;
            return 1;
        } else if (strcmp(option, "--aa") == 0) {
            o.antialias = 1;
        } else if (strcmp(option, "--lossless") == 0) {
            o.lossless = 1;
        } else if (strcmp(option, "--bench") == 0) {
            given.bench = 1;
        } else if (!takesValue(option)) {
            // Comes before the test for a missing value, so an unknown option at the end of the
            // line is called unknown rather than incomplete.
            return fail(error, errorSize, "unknown option %s", option);
        } else if (i + 1 >= argc) {
            // Guards the ++i below, which would otherwise step past the last argument.
            return fail(error, errorSize, "%s needs a value", option);
        } else if (!readValue(option, argv[++i], &o, &given, error, errorSize)) {
            return 0;
        }
    }
    // The range and size check depends on the mode, so it must run second; && also keeps it from
    // replacing the message of a failed chooseMode.
    return chooseMode(given, &o, error, errorSize) && checkRangeAndSize(&o, error, errorSize);
}
