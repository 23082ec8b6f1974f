// The spine: start-up in its fixed order, the frame loop and shut-down.
#pragma once
#include <atomic>

extern std::atomic<int> quitCount;  // the loop runs while 0; raised by quit, Escape, end of song
extern long framesDrawn;            // frames the loop has drawn

extern const char* const musicFileName;  // "data/Pavronic_Lume_Ora.mp3"
extern const float showTempo;            // 143.0

int demoMain();
void setupDisplay();
// From the window's GL checks on: every asset, the default state, a black pause of pauseMs and
// the music. The show pauses 2000 ms, the capture tool not at all.
void startShow(int pauseMs);
// One frame of song position p: the timeline, the swap, the GL error check.
void drawFrame(float p);
// Each turn reads the song clock once, reports it (test programs) and draws that frame.
void runFrameLoop();

// Test programs set this: each frame prints "songpos <value>" on standard output, each step of
// the load-progress bar "loadstep <step>", and the black pause's "pause begins 0.0 ms" and
// "pause ends after <ms> ms".
extern int reportSongPos;
void reportFrame(float songPos);
// At the steps listed here, after the report, start-up waits for a line on standard input, so
// that a test can look at the bar meanwhile.
constexpr int LOAD_HOLD_MAX = 4;
extern int loadHoldSteps[LOAD_HOLD_MAX];
extern int loadHoldCount;
void reportLoadStep(int step);
