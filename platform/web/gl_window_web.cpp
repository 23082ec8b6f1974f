// The show's window in a browser: the page's canvas with a WebGL 2 context (8-bit alpha, a depth
// buffer, the context's own anti-aliasing when asked), drawn at device pixels at the chosen size.
// The browser shows a frame when the frame's callback returns.
#include <GL/gl.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>    // lround
#include <cstdint>  // intptr_t

#include "platform/errors.h"  // fatalError, windowTitle
#include "platform/gl_window.h"
#include "platform/web/web_window.h"

static const char* const canvasTarget = "#canvas";
static EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
static const char* windowError = "";

static int openContext(int antialias) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = 1;  // the show blends with the frame's alpha
    attributes.depth = 1;
    attributes.stencil = 0;
    attributes.antialias = antialias;
    attributes.premultipliedAlpha = 0;
    attributes.preserveDrawingBuffer = 0;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context = emscripten_webgl_create_context(canvasTarget, &attributes);
    if (context <= 0) {
        context = 0;
        windowError = "the browser offers no WebGL 2 context";
        return 0;
    }
    emscripten_webgl_make_context_current(context);
    return 1;
}

// The canvas holds width x height CSS pixels at the display's pixel ratio; the show draws in the
// device pixels.
static void sizeCanvas(int width, int height, DisplayFacts* facts) {
    double ratio = emscripten_get_device_pixel_ratio();
    int pixelsWide = (int)std::lround(width * ratio), pixelsHigh = (int)std::lround(height * ratio);
    emscripten_set_canvas_element_size(canvasTarget, pixelsWide, pixelsHigh);
    emscripten_set_element_css_size(canvasTarget, width, height);
    facts->screenWidth = pixelsWide;
    facts->screenHeight = pixelsHigh;
}

static void readBackFormat(DisplayFacts* facts) {
    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    facts->depthBits = depth;
}

const char* windowErrorDetail() { return windowError; }

void* createGlWindow(const WindowRequest& request, DisplayFacts* facts) {
    int width = 0, height = 0;
    if (!webModeSize(request.displayModeIndex, &width, &height)) {
        windowError = "no such picture size";
        return nullptr;
    }
    windowRequest = request;
    windowHandler = request.handler;
    facts->antialias = request.antialias;
    sizeCanvas(width, height, facts);
    if (!openContext(request.antialias)) return nullptr;
    canvasFullscreen = request.fullscreen;
    listenForMessages();
    readBackFormat(facts);
    return (void*)(intptr_t)context;
}

void* createHiddenGlWindow(int width, int height, int samples, DisplayFacts* facts) {
    windowRequest = WindowRequest{0, 0, samples > 0, 16, windowTitle, 0, 0, windowHandler};
    facts->antialias = samples > 1 ? 1 : 0;
    sizeCanvas(width, height, facts);
    if (!openContext(samples > 0)) return nullptr;
    readBackFormat(facts);
    return (void*)(intptr_t)context;
}

int fetchMultisampleChooser() { return 1; }

// The context was asked for with the browser's anti-aliasing: confirm that it has samples.
int createMultisampleWindow(DisplayFacts*) {
    if (!context) return 0;
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    if (samples < 2) fatalError("Did not find any suitable pixelformats with multisampling, try without FSAA");
    return 1;
}

void windowDrawableSize(int* width, int* height) {
    *width = *height = 0;
    if (context) emscripten_get_canvas_element_size(canvasTarget, width, height);
}

// The page composites the canvas with its alpha; the show's frame is opaque, as a window is.
static void presentCanvas() {
    GLboolean mask[4];
    GLfloat clear[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(mask[0], mask[1], mask[2], mask[3]);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
}
static void canvasReadsAsDrawn() {}

const FrameOps windowFrame = {presentCanvas, canvasReadsAsDrawn};

// The page leaves fullscreen and the context goes with the canvas, which the page replaces.
void restoreDisplay() {
    stopListeningForMessages();
    if (canvasFullscreen) {
        canvasFullscreen = 0;
        emscripten_exit_fullscreen();
    }
    if (context) emscripten_webgl_destroy_context(context);
    context = 0;
}

void* glEntryPoint(const char* name) { return emscripten_webgl_get_proc_address(name); }
