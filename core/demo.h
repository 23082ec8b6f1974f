// The spine: start-up in its fixed order, the frame loop and shut-down.
#pragma once
#include <atomic>

extern std::atomic<int> quitCount;  // the loop runs while 0; raised by quit, Escape, end of song
extern long framesDrawn;            // frames the loop has drawn

extern const char* const musicFileName;  // "data/Pavronic_Lume_Ora.mp3"
extern const float showTempo;            // 143.0

int demoMain();
void setupDisplay();
void runFrameLoop();

// Test programs set this: each frame prints "songpos <value>" on standard output.
extern int reportSongPos;
void reportFrame(float songPos);
