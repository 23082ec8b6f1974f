// The capture tool's command line:
//   tvl02-capture --size WxH --aspect 4:3 --still P --out frame.png [--aa] [--data DIR]
#pragma once
#include <cstddef>  // size_t

struct CaptureOptions {
    int width;           // the window's size in pixels
    int height;
    int aspectItem;      // the dialog's aspect line: 0 "4:3", 1 "16:10", 2 "16:9"
    float still;         // song position of the frame, in patterns
    const char* out;     // PNG file to write
    int antialias;       // --aa: 4-sample multisampling
    const char* dataDir; // folder holding datafile.dat; null = the current one
};

extern const char* const captureUsage;

// 1 when argv holds a complete, valid command line; otherwise 0 with a one-line reason in error.
// --size defaults to 640x480 and --aspect to 4:3 (the dialog's defaults); --still and --out are
// required.
int parseCaptureArgs(int argc, char** argv, CaptureOptions* options, char* error, size_t errorSize);
