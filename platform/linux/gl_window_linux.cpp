// The show's window on SDL2: one window of the chosen mode's size with a double-buffered RGBA
// context (8-bit alpha, 16-bit depth), multisampled with 4 samples when anti-aliasing is asked.
#include "platform/gl_window.h"

#include <SDL.h>

#include "platform/errors.h"  // fatalError, windowTitle

static SDL_Window* window = nullptr;
static SDL_GLContext context = nullptr;
static int multisampleObtained = 0;  // the context was made with 4 samples

static void setContextAttributes(int depth, int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
#if TVL02_GL_ES3
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#endif
}

static void destroyWindow() {
    if (context) {
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
        context = nullptr;
    }
    if (window) {
        recreatingWindow++;
        SDL_DestroyWindow(window);
        recreatingWindow--;
        window = nullptr;
    }
}

static int openWindow(int fullscreenFlag, int depth, const char* title, int x, int y, int samples,
                      const SDL_DisplayMode* mode) {
    setContextAttributes(depth, samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (fullscreenFlag) flags |= SDL_WINDOW_FULLSCREEN;
    window = SDL_CreateWindow(title, x, y, mode->w, mode->h, flags);
    if (!window) return 0;
    if (fullscreenFlag && SDL_SetWindowDisplayMode(window, mode) != 0) {
        destroyWindow();
        return 0;
    }
    context = SDL_GL_CreateContext(window);
    if (!context || SDL_GL_MakeCurrent(window, context) != 0) {
        destroyWindow();
        return 0;
    }
    return 1;
}

static void readBackFormat(DisplayFacts* facts) {
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &facts->depthBits);
    int buffers = 0, samples = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    multisampleObtained = buffers > 0 && samples >= 4;
}

// Adaptive sync where the driver has it, else plain vsync; without swap control the loop runs free.
static void chooseSwapInterval() {
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

const char* windowErrorDetail() { return SDL_GetError(); }

void* createGlWindow(const WindowRequest& request, DisplayFacts* facts) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");  // closing posts our own quit message
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, request.displayModeIndex, &mode) != 0) return nullptr;
    facts->screenWidth = mode.w;
    facts->screenHeight = mode.h;
    facts->antialias = request.antialias;
    windowRequest = request;
    windowHandler = request.handler;
    const WindowRequest& r = request;
    // On Linux the multisampled context is asked for directly; the extension check decides later.
    int opened = r.antialias == 1 && openWindow(r.fullscreen, r.depth, r.title, r.x, r.y, 4, &mode);
    if (!opened && !openWindow(r.fullscreen, r.depth, r.title, r.x, r.y, 0, &mode)) return nullptr;
    SDL_ShowCursor(r.fullscreen ? SDL_DISABLE : SDL_ENABLE);
    readBackFormat(facts);
    chooseSwapInterval();
    return window;
}

void* createHiddenGlWindow(int width, int height, int samples, DisplayFacts* facts) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    setContextAttributes(16, samples);
    window = SDL_CreateWindow(windowTitle, 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return nullptr;
    context = SDL_GL_CreateContext(window);
    if (!context || SDL_GL_MakeCurrent(window, context) != 0) {
        destroyWindow();
        return nullptr;
    }
    facts->screenWidth = width;
    facts->screenHeight = height;
    facts->antialias = samples > 1 ? 1 : 0;
    windowRequest = WindowRequest{0, 0, samples > 0, 16, windowTitle, 0, 0, windowHandler};
    readBackFormat(facts);
    SDL_GL_SetSwapInterval(0);
    return window;
}

// The context was already asked for with 4 samples: here we only confirm that we got them.
int createMultisampleWindow(DisplayFacts*) {
    if (!window || !context) return 0;
    if (!multisampleObtained)
        fatalError("Did not find any suitable pixelformats with multisampling, try without FSAA");
#if !TVL02_GL_ES3  // ES 3 multisamples whenever the frame buffer has samples
    glEnable(0x809D /* GL_MULTISAMPLE_ARB */);
#endif
    return 1;
}

void windowDrawableSize(int* width, int* height) {
    *width = *height = 0;
    if (window) SDL_GL_GetDrawableSize(window, width, height);
}

static void presentWindow() { SDL_GL_SwapWindow(window); }
static void windowReadsAsDrawn() {}

const FrameOps windowFrame = {presentWindow, windowReadsAsDrawn};

// Destroying a fullscreen SDL window gives the desktop its mode back.
void restoreDisplay() {
    destroyWindow();
    SDL_ShowCursor(SDL_ENABLE);
}

void* glEntryPoint(const char* name) { return SDL_GL_GetProcAddress(name); }

// SDL picks the multisampled format itself when the context is made.
int fetchMultisampleChooser() { return 1; }
