// Error reporting: fatal errors (box, display restored, exit code 0) and survivable warnings.
// Every box is captioned with the window title; the text also goes to standard error.
#pragma once

extern const char* const windowTitle;  // "Tavrolumines TVL-02: Pavronic Lume-Ora"

// 1 in the show; the test programs set 0 so that a fatal text goes to standard error alone.
extern int errorBoxesEnabled;
// The process exit code after a fatal error: 0 in the show. A test program sets 1 outside its
// death tests, so that an unexpected fatal error fails the run instead of passing it.
extern int fatalExitCode;

// Fuzz harnesses only: called with the text before anything is shown; a harness jumps back to
// itself from here (longjmp), since an orderly fatal error is a normal outcome for its input.
// Null everywhere else.
extern void (*fatalHook)(const char* text);

[[noreturn]] void fatalError(const char* text);
[[noreturn]] void fatalErrorf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void warningBox(const char* text);
void warningBoxf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// After every swap: ends the show on the first pending GL error, naming it.
void checkGlError();
const char* glErrorName(unsigned int error);  // the name checkGlError shows
