// The spine: start-up in its fixed order, the frame loop and shut-down.
#pragma once
#include <atomic>

struct Texture;

extern std::atomic<int> quitCount;  // the loop runs while 0; raised by quit, Escape, end of song
extern int showStarted;             // 1 from just before the music starts
extern long framesDrawn;            // frames the loop has drawn
extern Texture* whiteTexture;

extern const char* const musicFileName;  // "data/Pavronic_Lume_Ora.mp3"
extern const float showTempo;            // 143.0

int demoMain();
void setupDisplay();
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
