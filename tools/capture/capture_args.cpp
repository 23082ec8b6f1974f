#include "capture_args.h"

#include <cerrno>
#include <cmath>    // std::isfinite
#include <cstdio>   // snprintf
#include <cstdlib>  // strtof
#include <cstring>

#include "platform/display_modes.h"  // aspectNames, ASPECT_COUNT

const char* const captureUsage =
    "usage: tvl02-capture [--size WxH] [--aspect 4:3|16:10|16:9] --still P --out frame.png [--aa] "
    "[--data DIR]\n";

// Digits only, at most 5 of them: a size, not a sign or a blank.
static const char* parseDimension(const char* text, int* value) {
    int digits = 0, number = 0;
    while (text[digits] >= '0' && text[digits] <= '9' && digits < 6) {
        number = number * 10 + (text[digits] - '0');
        digits++;
    }
    if (digits == 0 || digits > 5) return nullptr;
    *value = number;
    return text + digits;
}

// "WxH" with two positive whole numbers and nothing else.
static int parseSize(const char* text, int* width, int* height) {
    int w = 0, h = 0;
    const char* rest = parseDimension(text, &w);
    if (!rest || *rest != 'x') return 0;
    rest = parseDimension(rest + 1, &h);
    if (!rest || *rest != '\0' || w <= 0 || h <= 0) return 0;
    *width = w;
    *height = h;
    return 1;
}

static int parseAspect(const char* text) {
    for (int i = 0; i < ASPECT_COUNT; i++)
        if (strcmp(text, aspectNames[i]) == 0) return i;
    return -1;
}

static int parsePosition(const char* text, float* position) {
    char* end = nullptr;
    errno = 0;
    float value = strtof(text, &end);
    if (end == text || *end != '\0' || errno != 0 || !std::isfinite(value)) return 0;
    *position = value;
    return 1;
}

static int fail(char* error, size_t errorSize, const char* format, const char* what) {
    snprintf(error, errorSize, format, what);
    return 0;
}

int parseCaptureArgs(int argc, char** argv, CaptureOptions* options, char* error, size_t errorSize) {
    *options = CaptureOptions{640, 480, 0, 0.0f, nullptr, 0, nullptr};
    int haveStill = 0;
    for (int i = 1; i < argc; i++) {
        const char* option = argv[i];
        if (strcmp(option, "--aa") == 0) {
            options->antialias = 1;
            continue;
        }
        int takesValue = strcmp(option, "--size") == 0 || strcmp(option, "--aspect") == 0 ||
                         strcmp(option, "--still") == 0 || strcmp(option, "--out") == 0 ||
                         strcmp(option, "--data") == 0;
        if (!takesValue) return fail(error, errorSize, "unknown option %s", option);
        if (i + 1 >= argc) return fail(error, errorSize, "%s needs a value", option);
        const char* value = argv[++i];
        if (strcmp(option, "--size") == 0) {
            if (!parseSize(value, &options->width, &options->height))
                return fail(error, errorSize, "bad --size %s (want WxH, both above 0, e.g. 640x480)", value);
        } else if (strcmp(option, "--aspect") == 0) {
            options->aspectItem = parseAspect(value);
            if (options->aspectItem < 0)
                return fail(error, errorSize, "bad --aspect %s (want 4:3, 16:10 or 16:9)", value);
        } else if (strcmp(option, "--still") == 0) {
            if (!parsePosition(value, &options->still))
                return fail(error, errorSize, "bad --still %s (want a song position in patterns)", value);
            haveStill = 1;
        } else if (strcmp(option, "--out") == 0) {
            if (!*value) return fail(error, errorSize, "%s", "empty --out file name");
            options->out = value;
        } else {
            options->dataDir = value;
        }
    }
    if (!haveStill) return fail(error, errorSize, "%s", "--still P is required");
    if (!options->out) return fail(error, errorSize, "%s", "--out FILE is required");
    return 1;
}
