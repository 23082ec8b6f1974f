// The real start-up for the reliability tests: the build's data, the assets built once per
// process, and the song on the caller clock, so a test moves the clock frame by frame.
#pragma once

// Loads the assets (unless another suite of this process already did) and (re)starts the song
// from its start, looping or not.
void startShowOnCallerClock(int loop);

// One pass of the frame loop's message drain: every pending window message goes to the handler;
// the quit message is counted as the loop counts it.
void drainWindowMessages();

// One frame as the loop draws it (the timeline, then the GL error check), then the clock moves
// on by `frames` sample frames, as the device would have played them meanwhile.
void drawFrameAndAdvance(long frames);

const long FRAMES_PER_30FPS_STEP = 1470;  // 44100 / 30
