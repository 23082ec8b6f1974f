// The platform contract: every operation the show needs from a platform, one line each. A platform
// is one folder under platform/ that implements exactly the list below ("Each platform"): Linux on
// SDL2, GTK, POSIX (platform/linux/), Windows on Win32, WGL and waveOut (platform/win32/), the
// browser on emscripten's HTML5 API, WebGL 2 and Web Audio (platform/web/). The rest is shared
// code at platform/'s root, built on that list and on GL alone; the desktops' sound layer is in
// platform/mixer/, the browser's in its folder. Nothing outside platform/ reaches a window
// system, a toolkit or a sound output except through this and sound.h.
//
// Where a part can be swapped (the frame, the dialog, the sound device), it is a table of
// operations: the platform provides one, shared code may provide others, and the one in use is
// the pointer current... that a caller assigns.
#pragma once
#include <string>
#include <vector>  // readDisplayModes

struct DisplayMode;     // display_modes.h
struct SetupResult;     // display_modes.h: the dialog's settings record
struct SoundDeviceOps;  // sound.h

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

// The window the show asks for: the dialog's mode and options, and where its messages go.
struct WindowRequest {
    int displayModeIndex;
    int fullscreen;
    int antialias;  // 1: a 4-sample context
    int depth;      // depth-buffer bits asked for
    const char* title;
    int x, y;
    WindowHandler handler;
};
// What the window and its context came out as (the platform fills it), and the render targets'
// size the show works out from it.
struct DisplayFacts {
    int screenWidth = 640, screenHeight = 480;  // the mode's size, also the GL drawing area
    int depthBits = 0;                          // of the pixel format obtained
    int npotTextures = 0;  // 1 would let texture sizes stay as they are; the checks leave it 0
    int antialias = 0;     // the 4-sample context is in use: asked for, and not lowered by the checks
    int rtWidth = 0, rtHeight = 0;
};

// The frame the show draws into: the window's back buffer, or the capture tool's offscreen frame.
struct FrameOps {
    void (*present)();      // shows the finished frame (an offscreen frame keeps it where it is)
    void (*prepareRead)();  // makes the drawn pixels readable (a multisampled frame resolves)
};
// The setup dialog: modal; 1 = "Run", the viewer's settings in *settings; 0 = "Exit" or closed,
// the settings untouched.
struct DialogOps {
    int (*run)(SetupResult* settings);
};

// ---- Each platform ----

// The setup dialog.
extern const DialogOps windowDialog;
// Display modes: every mode of the primary display, in the system's order.
std::vector<DisplayMode> readDisplayModes();

// Window and GL context: the window of the requested mode's size (fullscreen: mode switched,
// cursor hidden) with a current double-buffered RGBA context; *facts gets its sizes and depth;
// null on failure.
void* createGlWindow(const WindowRequest& request, DisplayFacts* facts);
// Why the last window could not be made, in the window system's words ("" when it was).
const char* windowErrorDetail();
// A hidden window with the same kind of context, no display mode read or switched: capture, tests.
void* createHiddenGlWindow(int width, int height, int samples, DisplayFacts* facts);
// 1 when the window system offers a way to choose a multisampled format (fetched here).
int fetchMultisampleChooser();
// Confirms (or makes, for the window last requested) the 4-sample context that anti-aliasing
// asked for; fatal when there is none; *facts gets the new depth.
int createMultisampleWindow(DisplayFacts* facts);
void* glEntryPoint(const char* name);  // the current context's GL function of that name, or null
// The window's back buffer as a frame: present swaps it.
extern const FrameOps windowFrame;
// The size of the area the show draws in, in pixels: the window's client area (0 x 0 without one).
void windowDrawableSize(int* width, int* height);
// Fullscreen and restore: closes the window and gives the desktop its mode and cursor back.
void restoreDisplay();

// The frame loop: turn() once a frame until it returns 0, then finish() once. A desktop loops
// here and returns after finish(); a host that owns the loop (a browser's animation frames)
// calls turn() once a frame and may return before the first.
void runFrameLoop(int (*turn)(), void (*finish)());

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

// The program's own file, absolute, folders joined by '/'; empty when unknown.
std::string executablePath();
// Where the show's data may lie after the current folder, seen from the program's own folder and
// in the order they are tried: "" is that folder itself (an unpacked zip, a build folder), then
// the platform's install layout. Ends with a null.
extern const char* const dataFoldersBesideProgram[];

// The sound output (sound.h has the table's contract).
extern const SoundDeviceOps outputDevice;

// ---- Shared, at platform/'s root ----

extern const FrameOps* currentFrame;    // &windowFrame unless an offscreen frame is active
extern const DialogOps* currentDialog;  // &windowDialog unless a caller chooses another
int runSetupDialog(SetupResult* settings);  // through currentDialog
void swapBuffers();  // presents the current frame
// The required extensions and four texture units, else fatal; fetches the multitexture entry
// points (gl_entry.h); makes the multisample context when antialias asks; the facts found go
// into *facts.
void checkGlExtensions(DisplayFacts* facts);
extern int recreatingWindow;  // 1 while the platform replaces its window: that close must not quit
void checkFramebuffer();  // fatal without destination alpha
