// tvl02-capture: renders the show's frame at one song position in a fresh process, through the
// real start-up sequence on a hidden window drawing into an offscreen frame, and writes it as PNG.
#include <unistd.h>  // chdir

#include <cstdio>
#include <vector>

#include "assets/archive.h"          // archiveFileName
#include "capture_args.h"
#include "core/assets.h"             // prepareGl, loadAssets
#include "core/demo.h"               // showStarted, musicFileName, showTempo
#include "core/music.h"              // musicStart, musicSeek, musicClose
#include "core/timeline.h"           // drawTimeline
#include "platform/display_modes.h"  // aspectForItem
#include "platform/errors.h"         // errorBoxesEnabled, fatalError, checkGlError
#include "platform/gl_window.h"      // createHiddenGlWindow, depthBits, restoreDisplay
#include "platform/offscreen.h"
#include "platform/setup_dialog.h"   // fullscreen, loopMusic, antialias, displayAspect, pictureAspect
#include "platform/sound.h"          // soundSelectBackend
#include "png_file.h"
#include "render/render_state.h"     // resetRenderState, clearBlack

// What the setup dialog would have chosen: a window, no loop, the asked aspect and anti-aliasing.
static void applyDialogChoices(const CaptureOptions& options) {
    fullscreen = 0;
    loopMusic = 0;
    antialias = options.antialias;
    aspectForItem(options.aspectItem, &displayAspect, &pictureAspect);
}

// The archive is the first thing loading needs; say so before a window is made.
static void requireArchive() {
    FILE* file = fopen(archiveFileName, "rb");
    if (!file) fatalError("error opening datafile.dat");
    fclose(file);
}

// A hidden window for the context, and the offscreen frame that stands in for its back buffer.
static int openFrame(const CaptureOptions& options) {
    int samples = options.antialias ? 4 : 0;
    if (!createHiddenGlWindow(options.width, options.height, samples))
        fatalError("Error occured while creating a window!");
    if (offscreenCreate(options.width, options.height, samples, depthBits)) return 1;
    fprintf(stderr, "tvl02-capture: no offscreen frame of %d x %d: %s\n", options.width, options.height,
            offscreenError());
    restoreDisplay();
    return 0;
}

// The show's start-up from the GL checks on, without the 2000 ms pause, on the caller clock.
static void startShow() {
    prepareGl();
    loadAssets();
    resetRenderState(clearBlack);
    showStarted = 1;
    soundSelectBackend(SOUND_CALLER_CLOCK);
    musicStart(musicFileName, showTempo, 0);
}

static void drawStill(float position) {
    musicSeek(position);
    drawTimeline();
    checkGlError();
}

static int saveFrame(const CaptureOptions& options) {
    std::vector<unsigned char> rgba((size_t)options.width * options.height * 4);
    offscreenReadPixels(rgba.data());
    return writePng(options.out, options.width, options.height, rgba.data());
}

int main(int argc, char** argv) {
    CaptureOptions options;
    char error[300];
    if (!parseCaptureArgs(argc, argv, &options, error, sizeof error)) {
        fprintf(stderr, "tvl02-capture: %s\n%s", error, captureUsage);
        return 2;
    }
    errorBoxesEnabled = 0;  // a fatal text goes to standard error; no box waits for a click
    if (options.dataDir && chdir(options.dataDir) != 0) {
        perror(options.dataDir);
        return 2;
    }
    applyDialogChoices(options);
    requireArchive();
    if (!openFrame(options)) return 1;
    startShow();
    drawStill(options.still);
    int saved = saveFrame(options);
    musicClose();
    offscreenDestroy();
    restoreDisplay();
    return saved ? 0 : 1;
}
