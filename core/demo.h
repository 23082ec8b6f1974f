// The spine: start-up in its fixed order, the frame loop and shut-down.
#pragma once
#include <atomic>

#include "assets/data_files.h"   // musicFileName
#include "assets/show_timing.h"  // showTempo

extern std::atomic<int> quitCount;  // the loop runs while 0; raised by quit, Escape, end of song
extern long framesDrawn;            // frames the loop has drawn


int demoMain();  // the dialog, the window, then turns on the platform's frame loop; shut-down after the last
void setupDisplay();

// The show from the window's GL checks on is a sequence of turns, none of which waits: the asset
// table one row a turn (the load bar drawn after it), then a black frame and a pause of pauseMs
// during which a turn draws nothing and handles no message, then the music and one frame a turn.
enum ShowPhase { SHOW_LOADING, SHOW_PAUSE, SHOW_PLAYING };
struct ShowTurns {
    ShowPhase phase = SHOW_LOADING;
    int nextRow = 0;              // the asset row the next loading turn builds
    int pauseMs = 0;              // the show pauses 2000 ms, the capture tool not at all
    double pauseStartedMs = 0.0;  // on nowMs, when the black frame went up
    double (*nowMs)() = nullptr;  // a steady clock in milliseconds
    float drawnPos = 0.0f;        // the song position of the latest frame drawn
};
extern ShowTurns showTurns;
void startShow(int pauseMs);  // the first turn loads the first row
void startShowOnClock(int pauseMs, double (*nowMs)());  // the pause timed on another clock (tests)
// One turn: a row, a look at the pause's clock, or, once the music plays, every pending message
// (until a quit), the song position read once and reported (test programs), that frame drawn and
// presented. Returns 1 while the show goes on: 0 once quitCount is raised while it plays.
int showTurn();
// One frame of song position p: the timeline, the swap, the GL error check.
void drawFrame(float p);

// Test programs set this: each frame prints "songpos <value>" on standard output, each start-up
// step "step <name> <ms> ms", the black pause's "pause begins 0.0 ms" and "pause ends after
// <ms> ms", and the clock as the frames end "songend <value>".
extern int reportSongPos;
void reportFrame(float songPos);
