/*
 * Sends error text to standard error and, while errorBoxesEnabled is set, to a message box. The
 * printf-style variants format into a static buffer and hand it to the plain ones, and both kinds
 * meet in showBox. A fatal error then gives the display back and ends the process, while a warning
 * returns to its caller.
 */
#include "platform/errors.h"

#include <GL/gl.h>   // glGetError
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"  // restoreDisplay, showMessageBox

const char* const windowTitle = "Tavrolumines TVL-02: Pavronic Lume-Ora";

int errorBoxesEnabled = 1;
int fatalExitCode = 0;
void (*fatalHook)(const char* text) = nullptr;

static char fatalBuffer[8000];
static char warningBuffer[8000];

// Standard error always, so a terminal user and a headless run see the text; a box where a
// display exists.
static void showBox(const char* kind, const char* text, int isWarning) {
    fprintf(stderr, "%s: %s\n", kind, text);
    fflush(stderr);
    if (!errorBoxesEnabled) return;
    showMessageBox(windowTitle, text, isWarning);
}

void fatalError(const char* text) {
    // The hook may jump away, and then nothing below runs; if it returns, the error takes its
    // usual course.
    if (fatalHook) fatalHook(text);
    showBox("error", text, 0);
    restoreDisplay();
    // _Exit runs no atexit handlers or destructors and need not flush stdio, so pending output is
    // written out first.
    fflush(stdout);
    _Exit(fatalExitCode);
}

void fatalErrorf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Text beyond 7999 characters is cut.
    vsnprintf(fatalBuffer, sizeof fatalBuffer, format, args);
    va_end(args);
    fatalError(fatalBuffer);
}

void warningBox(const char* text) { showBox("warning", text, 1); }

void warningBoxf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(warningBuffer, sizeof warningBuffer, format, args);
    va_end(args);
    warningBox(warningBuffer);
}

const char* glErrorName(unsigned int error) {
    switch (error) {
    case 0x500: return "GL_INVALID_ENUM";
    case 0x501: return "GL_INVALID_VALUE";
    case 0x502: return "GL_INVALID_OPERATION";
    case 0x503: return "GL_STACK_OVERFLOW";
    case 0x504: return "GL_STACK_UNDERFLOW";
    case 0x505: return "GL_OUT_OF_MEMORY";
    default: return "UNKNOWN GL_ERROR";
    }
}

void checkGlError() {
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) fatalError(glErrorName(error));
}
