// The progress bar on standard error, redrawn in place with a carriage return: frames done,
// song position, frames per second and the time left.
#pragma once

struct Progress {
    long total;        // frames the run draws
    double start;      // seconds on the monotonic clock
    double lastDrawn;  // when the bar was last redrawn
};

double monotonicSeconds();

void progressStart(Progress* progress, long total);
// Redrawn at most ten times a second, and always for the last frame.
void progressUpdate(Progress* progress, long done, float songPos);
// Ends the bar's line; the seconds the run took.
double progressFinish(Progress* progress);

// "m:ss" (or "h:mm:ss") of a duration, rounded down to whole seconds.
void formatDuration(double seconds, char* text, int size);
