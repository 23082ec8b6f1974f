#include "capture_show.h"

#include <cstdio>
#include <cstdlib>  // getenv

#include "assets/archive.h"          // archiveFileOpen
#include "core/assets.h"             // prepareGl
#include "core/demo.h"               // startShow, showTurn, showTurns, reportSongPos, quitCount
#include "core/music.h"              // musicSongPos, musicClose, musicStream
#include "platform/display_modes.h"  // aspectForItem, SetupResult
#include "platform/errors.h"         // fatalError
#include "platform/offscreen.h"
#include "platform/platform.h"       // createHiddenGlWindow, restoreDisplay
#include "platform/sound.h"          // currentSoundDevice, soundCallerAdvance, soundStreamSetTime
#include "render/display.h"          // display

// What the setup dialog would have chosen: a window, no loop, the asked aspect and anti-aliasing.
static void applyDialogChoices(const CaptureOptions& options) {
    SetupResult chosen = {0, 0, options.antialias, settings.displayModeIndex, 0.0f, 0.0f};
    aspectForItem(options.aspectItem, &chosen.displayAspect, &chosen.pictureAspect);
    settings = chosen;
}

// The archive is the first thing loading needs; say so before a window is made.
static void requireArchive() {
    FILE* file = archiveFileOpen();
    if (!file) fatalError("error opening datafile.dat");
    fclose(file);
}

// A hidden window for the context (no swaps, swap interval 0), and the offscreen frame that
// stands in for its back buffer.
static int openFrame(const CaptureOptions& options) {
    int samples = options.antialias ? 4 : 0;
    if (!createHiddenGlWindow(options.width, options.height, samples, &display))
        fatalError("Error occured while creating a window!");
    if (offscreenCreate(options.width, options.height, samples, display.depthBits)) return 1;
    fprintf(stderr, "tvl02-capture: no offscreen frame of %d x %d: %s\n", options.width, options.height,
            offscreenError());
    restoreDisplay();
    return 0;
}

// The show's start-up from the GL checks on, without the 2000 ms pause, on the caller clock: the
// show's own turns until the music plays.
static void startCapturedShow() {
    prepareGl();
    currentSoundDevice = &callerClock;
    startShow(0);
    while (showTurns.phase != SHOW_PLAYING) showTurn();
}

int openShow(const CaptureOptions& options) {
    // The tests' window into the tool's own loop: every drawn frame's song position on standard
    // output, as the show's test build prints them.
    reportSongPos = getenv("TVL02_REPORT_SONGPOS") != nullptr;
    applyDialogChoices(options);
    requireArchive();
    if (!openFrame(options)) return 0;
    startCapturedShow();
    return 1;
}

void closeShow() {
    musicClose();
    offscreenDestroy();
    restoreDisplay();
}

long songLengthFrames() { return soundStreamLengthFrames(songClock.stream); }

void advanceClock(ShowClock* clock, long k) {
    long frames = sampleFrameOf(k, clock->fps) - sampleFrameOf(clock->frame, clock->fps);
    soundCallerAdvance(frames, nullptr);
    clock->frame = k;
}

void drawShowFrame() { showTurn(); }

std::vector<short> mixSong(long from, long to) {
    std::vector<short> samples((size_t)(to - from) * 2);
    soundStreamSetTime(songClock.stream, 0);
    soundCallerAdvance(from, nullptr);
    soundCallerAdvance(to - from, samples.data());
    soundStreamSetTime(songClock.stream, 0);
    quitCount = 0;  // a mix past the end has announced the song's end
    return samples;
}

void readFrameRgba(int width, int height, std::vector<unsigned char>* rgba) {
    rgba->resize((size_t)width * height * 4);
    offscreenReadPixels(rgba->data());
}

// The alpha channel holds the bloom's destination alpha, not coverage: the picture is RGB.
void rgbaToRgb(const std::vector<unsigned char>& rgba, std::vector<unsigned char>* rgb) {
    size_t pixels = rgba.size() / 4;
    rgb->resize(pixels * 3);
    unsigned char* out = rgb->data();
    for (size_t i = 0; i < pixels; i++) {
        out[3 * i + 0] = rgba[4 * i + 0];
        out[3 * i + 1] = rgba[4 * i + 1];
        out[3 * i + 2] = rgba[4 * i + 2];
    }
}
