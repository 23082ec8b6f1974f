// The capture tool's command line:
//   tvl02-capture [--size WxH] [--aspect 4:3|16:10|16:9] [--aa] [--data DIR] and one of
//     --still P --out frame.png                         one frame as PNG
//     --out show.mp4 [--lossless] [--fps F] [--from A] [--to B]   the show as a video file
//     --frames DIR [--fps F] [--from A] [--to B]        the show as numbered PNGs
//     --bench [--from A] [--to B]                       frame times at a fixed 30 fps step
//   tvl02-capture --help | --version
#pragma once
#include <cstddef>  // size_t

enum CaptureMode { CAPTURE_STILL, CAPTURE_VIDEO, CAPTURE_FRAMES, CAPTURE_BENCH, CAPTURE_HELP, CAPTURE_VERSION };

struct CaptureOptions {
    CaptureMode mode;
    int width;           // the window's size in pixels
    int height;
    int aspectItem;      // the dialog's aspect line: 0 "4:3", 1 "16:10", 2 "16:9"
    float still;         // song position of the frame, in patterns
    const char* out;     // the PNG of a still, or the video file
    int antialias;       // --aa: 4-sample multisampling
    const char* dataDir; // folder holding datafile.dat; null = the current one
    const char* framesDir;  // --frames: the folder of the numbered PNGs
    int lossless;        // --lossless: FFV1 and FLAC in Matroska instead of H.264 and AAC in MP4
    long fpsNum;         // frames per second as the fraction fpsNum / fpsDen, reduced
    long fpsDen;
    float from;          // the range in song positions, half-open: from <= p < to
    float to;            // a huge value when not given: the end of the song
};

extern const char* const captureUsage;

// 1 when argv holds a complete, valid command line; otherwise 0 with a one-line reason in error.
// --size defaults to 640x480 and --aspect to 4:3 (the dialog's defaults), --fps to 60 (30 for
// --bench, which takes no other), the range to the whole song. Video output needs even sizes.
// --help or --version as an option anywhere asks for that alone: the rest is not checked.
int parseCaptureArgs(int argc, char** argv, CaptureOptions* options, char* error, size_t errorSize);

// "60", or a fraction such as "60000/1001": whole numbers, a rate from 1 to 1000 frames per
// second. 1 with the reduced fraction, 0 when the text is not such a rate.
int parseFrameRate(const char* text, long* num, long* den);
