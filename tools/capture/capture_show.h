// The show inside the capture tool: the real start-up on a hidden window drawing into an
// offscreen frame, the song on the caller clock, and frames stepped exactly as the frame loop
// draws them, each at its own sample frame of the song.
#pragma once
#include <vector>

#include "capture_args.h"
#include "frame_clock.h"

// Window, offscreen frame, assets and the song, all as the setup dialog's choices would make
// them. Fatal errors of the show end the process (with exit code 1 in this tool); 0 when the
// offscreen frame cannot be made.
int openShow(const CaptureOptions& options);
void closeShow();

long songLengthFrames();  // of the decoded song

// The caller clock moved forward to frame k (k never falls).
struct ShowClock {
    FrameRate fps;
    long frame;  // the frame the clock stands at; 0 at the start of the song
};
void advanceClock(ShowClock* clock, long k);

// One turn of the show, as the show's own loop takes it: the song position read once, reported
// (with TVL02_REPORT_SONGPOS set in the environment, a "songpos P" line on standard output), the
// frame drawn into the offscreen frame, the GL check.
void drawShowFrame();

// The song's mix of sample frames from..to, as the caller clock plays it; the clock is back at the
// start of the song afterwards. Past the song's end the mix is silence.
std::vector<short> mixSong(long from, long to);

// The frame's pixels, rows top-down.
void readFrameRgba(int width, int height, std::vector<unsigned char>* rgba);
void rgbaToRgb(const std::vector<unsigned char>& rgba, std::vector<unsigned char>* rgb);
