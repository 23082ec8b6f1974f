// The show's window on Win32 and WGL: the window of the chosen display mode with a plain pixel
// format, replaced by a second window with a 4-sample format from wglChoosePixelFormatARB when
// anti-aliasing is asked for. The display mode is switched once, with the first window, and
// given back in restoreDisplay.
#include <windows.h>

#include <cstdio>  // snprintf

#include "platform/errors.h"           // warningBox, warningBoxf, fatalError
#include "platform/gl_window.h"
#include "platform/win32/win32_window.h"  // showWindowProc

// One window with its device and GL contexts.
struct WindowHandles {
    // A null member means that step was not reached; releaseWindow tests each one, so a set that
    // was only partly built can still be released.
    HWND window;
    HDC device;
    HGLRC context;
};

// Also holds the hidden window of createHiddenGlWindow.
static WindowHandles firstWindow = {nullptr, nullptr, nullptr};
// Filled by createMultisampleWindow after firstWindow has been released, so only one of the two
// sets holds a live context at a time.
static WindowHandles multisampleWindow = {nullptr, nullptr, nullptr};

// wglChoosePixelFormatARB's enums (WGL_ARB_pixel_format, WGL_ARB_multisample).
enum {
    WGL_DRAW_TO_WINDOW_ARB = 0x2001,
    WGL_ACCELERATION_ARB = 0x2003,
    WGL_SUPPORT_OPENGL_ARB = 0x2010,
    WGL_DOUBLE_BUFFER_ARB = 0x2011,
    WGL_COLOR_BITS_ARB = 0x2014,
    WGL_ALPHA_BITS_ARB = 0x201B,
    WGL_DEPTH_BITS_ARB = 0x2022,
    WGL_STENCIL_BITS_ARB = 0x2023,
    WGL_FULL_ACCELERATION_ARB = 0x2027,
    WGL_SAMPLE_BUFFERS_ARB = 0x2041,
    WGL_SAMPLES_ARB = 0x2042,
};

// WINAPI has to stay in both pointer types: on 32-bit Windows a call with another calling
// convention would corrupt the stack.
typedef BOOL(WINAPI* PFN_ChoosePixelFormat)(HDC device, const int* intAttributes,
                                            const FLOAT* floatAttributes, UINT maxFormats,
                                            int* formats, UINT* formatCount);
typedef BOOL(WINAPI* PFN_SwapInterval)(int interval);
static PFN_ChoosePixelFormat wglChoosePixelFormatARB = nullptr;

static int modeBitsPerPixel = 32;
static char failure[160] = "";  // why the last window could not be made

// Notes the step that failed with the system's error code; null, for the caller to return.
static void* failed(const char* step, unsigned long code) {
    snprintf(failure, sizeof failure, "%s failed (%lu)", step, code);
    return nullptr;
}

const char* windowErrorDetail() { return failure; }
static int windowWidth = 640, windowHeight = 480;  // the mode's size, the windows' client area
// The multisample window's title carries a trailing blank, so its class differs from the first's.
static const char* const multisampleTitle = "Tavrolumines TVL-02: Pavronic Lume-Ora ";

void* glEntryPoint(const char* name) {
    void* address = (void*)wglGetProcAddress(name);
    // Some drivers hand out small numbers instead of null for names they do not know.
    intptr_t value = (intptr_t)address;
    if (value >= -1 && value <= 3) return nullptr;
    return address;
}

int fetchMultisampleChooser() {
    wglChoosePixelFormatARB = (PFN_ChoosePixelFormat)glEntryPoint("wglChoosePixelFormatARB");
    return wglChoosePixelFormatARB != nullptr;
}

// Adaptive sync where the driver has it, else plain vsync; without swap control the loop runs free.
static void chooseSwapInterval() {
    PFN_SwapInterval swapInterval = (PFN_SwapInterval)glEntryPoint("wglSwapIntervalEXT");
    if (swapInterval && !swapInterval(-1)) swapInterval(1);
}

static int readDisplayMode(DEVMODEA* mode) {
    ZeroMemory(mode, sizeof *mode);
    mode->dmSize = sizeof *mode;
    return EnumDisplaySettingsA(nullptr, (DWORD)windowRequest.displayModeIndex, mode) != 0;
}

// A window whose client area is exactly the mode's size: the frame around it is worked out from
// the styles, since its caption and borders differ between versions and themes of Windows.
static HWND openFramedWindow(const char* className, const char* title, int x, int y, HINSTANCE instance,
                             DWORD visible) {
    const DWORD style = WS_CAPTION | WS_SYSMENU | visible;
    RECT outer = {0, 0, windowWidth, windowHeight};
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    return CreateWindowExA(0, className, title, style, x, y, outer.right - outer.left, outer.bottom - outer.top,
                           nullptr, nullptr, instance, nullptr);
}

// Visible or not (WS_VISIBLE or 0).
static HWND openWindow(int fullscreenFlag, const char* className, const char* title, int x, int y,
                       WNDPROC handler, DWORD visible) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass;
    ZeroMemory(&windowClass, sizeof windowClass);
    windowClass.style = fullscreenFlag ? 0 : CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = handler;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIcon(nullptr, IDI_WINLOGO);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
    windowClass.lpszClassName = className;
    HWND window = nullptr;
    if (RegisterClassA(&windowClass)) {
        if (fullscreenFlag)
            window = CreateWindowExA(0, className, title, WS_POPUP | visible, 0, 0, windowWidth,
                                     windowHeight, nullptr, nullptr, instance, nullptr);
        else
            window = openFramedWindow(className, title, x, y, instance, visible);
    }
    if (!window) warningBox("RegisterClass failed");
    return window;
}

// Fields not set here stay 0, among them alpha and stencil bits; a caller that wants alpha sets it
// after this call.
static void describeFormat(PIXELFORMATDESCRIPTOR* format, int depth) {
    ZeroMemory(format, sizeof *format);
    format->nSize = sizeof *format;
    format->nVersion = 1;
    format->dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format->iPixelType = PFD_TYPE_RGBA;
    format->cColorBits = (BYTE)modeBitsPerPixel;
    format->cDepthBits = (BYTE)depth;
    format->iLayerType = PFD_MAIN_PLANE;
}

// Sets the format, makes the context and makes it current; 0 on any failure.
static int makeContext(WindowHandles* handles, int format, const PIXELFORMATDESCRIPTOR* descriptor,
                       DisplayFacts* facts) {
    if (!SetPixelFormat(handles->device, format, descriptor)) return 0;
    handles->context = wglCreateContext(handles->device);
    if (!handles->context || !wglMakeCurrent(handles->device, handles->context)) return 0;
    PIXELFORMATDESCRIPTOR obtained;
    DescribePixelFormat(handles->device, format, sizeof obtained, &obtained);
    facts->depthBits = obtained.cDepthBits;
    chooseSwapInterval();
    return 1;
}

void* createGlWindow(const WindowRequest& request, DisplayFacts* facts) {
    windowRequest = request;
    windowHandler = request.handler;
    facts->antialias = request.antialias;
    failure[0] = 0;
    DEVMODEA mode;
    if (!readDisplayMode(&mode)) return failed("EnumDisplaySettings", GetLastError());
    windowWidth = facts->screenWidth = (int)mode.dmPelsWidth;
    windowHeight = facts->screenHeight = (int)mode.dmPelsHeight;
    modeBitsPerPixel = (int)mode.dmBitsPerPel;
    int fullscreenFlag = request.fullscreen, x = request.x, y = request.y;
    const char* title = request.title;
    // With anti-aliasing the first window only lends its context to find the multisampled format,
    // and the second window replaces it before anything is drawn: it stays hidden, so it never
    // flashes up, and its destruction does not wait on the window manager (two seconds under Wine
    // without one). Should the second window not come, the first is shown at its first frame.
    DWORD visible = request.antialias == 1 ? 0 : WS_VISIBLE;
    firstWindow.window = openWindow(fullscreenFlag, "VORN", title, x, y, showWindowProc, visible);
    if (!firstWindow.window) return failed("CreateWindowEx", GetLastError());
    if (fullscreenFlag) {
        mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
        LONG changed = ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN);
        if (changed != DISP_CHANGE_SUCCESSFUL) return failed("ChangeDisplaySettings", (unsigned long)changed);
    }
    ShowCursor(fullscreenFlag ? FALSE : TRUE);
    if (visible) {
        ShowWindow(firstWindow.window, SW_SHOWNORMAL);
        UpdateWindow(firstWindow.window);
    }
    PIXELFORMATDESCRIPTOR descriptor;
    describeFormat(&descriptor, request.depth);
    firstWindow.device = GetDC(firstWindow.window);
    if (!firstWindow.device) return failed("GetDC", GetLastError());
    int format = ChoosePixelFormat(firstWindow.device, &descriptor);
    if (format == 0) return failed("ChoosePixelFormat", GetLastError());
    if (!makeContext(&firstWindow, format, &descriptor, facts)) return failed("the GL context", GetLastError());
    return firstWindow.window;
}

// A window never shown, with an 8-bit alpha channel and a 16-bit depth buffer, for the test
// programs. Multisampling is not offered here: samples above 1 give null.
void* createHiddenGlWindow(int width, int height, int samples, DisplayFacts* facts) {
    if (samples > 1) return nullptr;
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass;
    ZeroMemory(&windowClass, sizeof windowClass);
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = showWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "VORN hidden";
    if (!RegisterClassA(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
    firstWindow.window = CreateWindowExA(0, windowClass.lpszClassName, windowTitle, WS_POPUP, 0, 0,
                                         width, height, nullptr, nullptr, instance, nullptr);
    if (!firstWindow.window) return nullptr;
    windowWidth = facts->screenWidth = width;
    windowHeight = facts->screenHeight = height;
    facts->antialias = 0;
    windowRequest = WindowRequest{0, 0, 0, 16, windowTitle, 0, 0, windowHandler};
    PIXELFORMATDESCRIPTOR descriptor;
    modeBitsPerPixel = 32;
    describeFormat(&descriptor, 16);
    descriptor.cAlphaBits = 8;
    firstWindow.device = GetDC(firstWindow.window);
    int format = firstWindow.device ? ChoosePixelFormat(firstWindow.device, &descriptor) : 0;
    if (format == 0 || !makeContext(&firstWindow, format, &descriptor, facts)) return nullptr;
    PFN_SwapInterval swapInterval = (PFN_SwapInterval)glEntryPoint("wglSwapIntervalEXT");
    if (swapInterval) swapInterval(0);
    return firstWindow.window;
}

// Releases what exists of one handle set; the first window's destruction must not end the show.
static void releaseWindow(WindowHandles* handles) {
    // The order matters: the context is made non-current before it is deleted, and the device
    // context is given back while its window still exists.
    if (handles->context) {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(handles->context);
    }
    if (handles->device) ReleaseDC(handles->window, handles->device);
    if (handles->window) DestroyWindow(handles->window);
    *handles = {nullptr, nullptr, nullptr};
}

int createMultisampleWindow(DisplayFacts* facts) {
    recreatingWindow = 1;
    releaseWindow(&firstWindow);
    recreatingWindow = 0;
    DEVMODEA mode;
    if (!readDisplayMode(&mode)) return 0;
    const WindowRequest& r = windowRequest;
    int depth = r.depth;
    // The second class is named after the title, so that it cannot clash with the first one.
    multisampleWindow.window = openWindow(r.fullscreen, multisampleTitle, multisampleTitle, r.x, r.y,
                                          showWindowProc, WS_VISIBLE);
    if (!multisampleWindow.window) return 0;
    ShowWindow(multisampleWindow.window, SW_SHOWNORMAL);
    UpdateWindow(multisampleWindow.window);
    multisampleWindow.device = GetDC(multisampleWindow.window);
    if (!multisampleWindow.device) return 0;
    const int attributes[] = {WGL_DRAW_TO_WINDOW_ARB, 1,
                              WGL_SUPPORT_OPENGL_ARB, 1,
                              WGL_ACCELERATION_ARB, WGL_FULL_ACCELERATION_ARB,
                              WGL_COLOR_BITS_ARB, 24,
                              WGL_ALPHA_BITS_ARB, 8,
                              WGL_DEPTH_BITS_ARB, depth,
                              WGL_STENCIL_BITS_ARB, 0,
                              WGL_DOUBLE_BUFFER_ARB, 1,
                              WGL_SAMPLE_BUFFERS_ARB, 1,
                              WGL_SAMPLES_ARB, 4,
                              0, 0};
    const FLOAT noFloatAttributes[] = {0, 0};
    int format = 0;
    UINT formatCount = 0;
    if (!wglChoosePixelFormatARB(multisampleWindow.device, attributes, noFloatAttributes, 1, &format,
                                 &formatCount) ||
        formatCount == 0)
        fatalError("Did not find any suitable pixelformats with multisampling, try without FSAA");
    PIXELFORMATDESCRIPTOR descriptor;
    describeFormat(&descriptor, depth);
    return makeContext(&multisampleWindow, format, &descriptor, facts);
}

void windowDrawableSize(int* width, int* height) {
    HWND shown = multisampleWindow.window ? multisampleWindow.window : firstWindow.window;
    RECT client = {0, 0, 0, 0};
    if (shown) GetClientRect(shown, &client);
    *width = client.right - client.left;
    *height = client.bottom - client.top;
}

static void presentWindow() {
    const WindowHandles& shown = multisampleWindow.window ? multisampleWindow : firstWindow;
    if (!IsWindowVisible(shown.window)) ShowWindow(shown.window, SW_SHOWNORMAL);  // anti-aliasing fell through
    SwapBuffers(shown.device);
}
static void windowReadsAsDrawn() {}

const FrameOps windowFrame = {presentWindow, windowReadsAsDrawn};

static const char* displayChangeName(LONG result) {
    switch (result) {
    case DISP_CHANGE_RESTART: return "DISP_CHANGE_RESTART";
    case DISP_CHANGE_BADFLAGS: return "DISP_CHANGE_BADFLAGS";
    case DISP_CHANGE_FAILED: return "DISP_CHANGE_FAILED";
    case DISP_CHANGE_BADMODE: return "DISP_CHANGE_BADMODE";
    case DISP_CHANGE_NOTUPDATED: return "DISP_CHANGE_NOTUPDATED";
    default: return "";
    }
}

// Destroying the window has posted the quit message by now, and a message box closes itself at a
// pending quit: the quit is taken off the queue while the warning shows and posted again after.
static void warnWithNoQuitPending(LONG result) {
    MSG quit;
    bool quitting = PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
    warningBoxf("Error restoring display mode: %s", displayChangeName(result));
    if (quitting) PostQuitMessage((int)quit.wParam);
}

void restoreDisplay() {
    releaseWindow(multisampleWindow.window ? &multisampleWindow : &firstWindow);
    ShowCursor(TRUE);
    if (windowRequest.fullscreen != 1) return;
    LONG result = ChangeDisplaySettingsA(nullptr, 0);
    if (result != DISP_CHANGE_SUCCESSFUL) warnWithNoQuitPending(result);
}
