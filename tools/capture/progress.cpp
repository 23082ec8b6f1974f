/*
 * Draws a throttled one-line progress bar from a start time and a frame count. progressStart must
 * fill the struct before an update reads it, and progressFinish measures from the same start.
 */
#include "progress.h"

#include <cstdio>
#include <ctime>  // clock_gettime

double monotonicSeconds() {
    // This clock does not jump when the system time is set, so differences stay true durations.
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + now.tv_nsec * 1e-9;
}

void formatDuration(double seconds, char* text, int size) {
    long whole = seconds > 0 ? (long)seconds : 0;
    // 125.9 seconds gives "2:05" and 3725 gives "1:02:05"; zero and negative durations give
    // "0:00".
    if (whole >= 3600)
        snprintf(text, (size_t)size, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    else
        snprintf(text, (size_t)size, "%ld:%02ld", whole / 60, whole % 60);
}

void progressStart(Progress* progress, long total) {
    // Kept at 1 or more because progressUpdate divides by it.
    progress->total = total > 0 ? total : 1;
    progress->start = monotonicSeconds();
    // A time before the clock's zero, so the first update is not held back by the 0.1 second
    // limit.
    progress->lastDrawn = -1.0;
}

void progressUpdate(Progress* progress, long done, float songPos) {
    double now = monotonicSeconds();
    if (done < progress->total && now - progress->lastDrawn < 0.1) return;
    progress->lastDrawn = now;
    const int width = 30;
    int filled = (int)((double)done * width / progress->total);
    char bar[width + 1];
    for (int i = 0; i < width; i++) bar[i] = i < filled ? '#' : '-';
    bar[width] = '\0';
    double elapsed = now - progress->start;
    double rate = elapsed > 0 ? done / elapsed : 0.0;
    char left[32] = "?";
    if (rate > 0) formatDuration((progress->total - done) / rate, left, sizeof left);
    fprintf(stderr, "\r[%s] %ld/%ld frames  pos %7.3f  %6.1f fps  %s left  ", bar, done, progress->total,
            songPos, rate, left);
    fflush(stderr);
}

double progressFinish(Progress* progress) {
    fprintf(stderr, "\n");
    return monotonicSeconds() - progress->start;
}
