// The platform contract: every operation the show needs from a platform, one line each. Every
// platform implements all of them: Linux on SDL2, GTK and POSIX in platform/, Windows on Win32
// and WGL in platform/win32/ (gl_common.cpp is shared); nothing outside platform/ reaches a
// window system, a toolkit or a sound library except through these and sound.h.
#pragma once
#include <vector>  // readDisplayModes

struct DisplayMode;  // display_modes.h
struct SetupResult;  // display_modes.h: the dialog's settings record

enum WindowMessageType {
    MESSAGE_QUIT = 1,     // the quit message: the loop counts it
    MESSAGE_KEYDOWN = 2,  // a key went down (or repeated)
    MESSAGE_CLOSE = 3,    // the window is being closed by the viewer
    MESSAGE_OTHER = 4,
};

enum WindowKey { KEY_OTHER = 0, KEY_ESCAPE, KEY_PAUSE, KEY_PAGEUP, KEY_PAGEDOWN, KEY_HOME };

struct WindowMessage {
    int type;
    int key;
};

typedef int (*WindowHandler)(const WindowMessage* message);

// The frame the show draws into: the window's back buffer, or the capture tool's offscreen frame
// while one exists. Each kind of frame is one table; swapBuffers and the screen copies use it.
struct FrameOps {
    void (*present)();      // shows the finished frame (an offscreen frame keeps it where it is)
    void (*prepareRead)();  // makes the drawn pixels readable (a multisampled frame resolves)
};
extern const FrameOps windowFrame;
extern const FrameOps* currentFrame;  // &windowFrame unless an offscreen frame is active

// Setup dialog: modal; 1 = "Run", the viewer's settings in *settings; 0 = "Exit" or closed, untouched.
int runSetupDialog(SetupResult* settings);
// Display modes: every mode of the primary display, in the system's order.
std::vector<DisplayMode> readDisplayModes();

// Window and GL context: the window of displayModeIndex's size (fullscreen: mode switched, cursor
// hidden) with a current double-buffered RGBA context; the sizes hold the mode's; null on failure.
void* createGlWindow(int fullscreenFlag, int depth, const char* title, int x, int y, WindowHandler handler);
// A hidden window with the same kind of context, no display mode read or switched: capture, tests.
void* createHiddenGlWindow(int width, int height, int samples);
// Confirms (or makes) the 4-sample context that anti-aliasing asked for; fatal when there is none.
int createMultisampleWindow(int fullscreenFlag, int depth, const char* title, int x, int y,
                            WindowHandler handler);
// The required extensions and four texture units, else fatal; fetches the multitexture entry points.
void checkGlExtensions();
void checkFramebuffer();  // fatal without destination alpha
void* glEntryPoint(const char* name);  // the current context's GL function of that name, or null

// The size of the area the show draws in, in pixels: the window's client area (0 x 0 without one).
void windowDrawableSize(int* width, int* height);
// Fullscreen and restore: closes the window and gives the desktop its mode and cursor back.
void restoreDisplay();
// Swap: presents the current frame.
void swapBuffers();

// Messages: takes one pending message without waiting (1) or none (0).
int pollWindowMessage(WindowMessage* message);
void dispatchWindowMessage(const WindowMessage* message);  // to the window's handler, on this thread
void postQuitMessage();  // queues MESSAGE_QUIT for the loop

// Message box: modal, captioned with the window title, the error icon when isError is 1, else the
// warning's; returns when closed; nothing where there is no display.
void showMessageBox(const char* text, int isError);
// Console: when a console started the program and its standard output and error lead nowhere
// (a windowed program's), they are joined to that console; otherwise nothing changes.
void attachParentConsole();
// 1 when an argument the show does not know ends it with a complaint; 0 where the system's
// launchers pass arguments of their own (a file dropped on the program) and the show ignores them.
extern const int unknownArgumentsAreErrors;
// Sleep: returns after at least ms milliseconds; ms <= 0 returns at once.
void platformSleep(int ms);
