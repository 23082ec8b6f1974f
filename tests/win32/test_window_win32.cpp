// The Win32 window: the switch to the 4-sample window through wglChoosePixelFormatARB, the keys
// and the close through the window procedure. The show's window takes the GL context of the
// process, so these run as tools/windows_tests.sh runs every test: in a process of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/controls.h"         // windowProc
#include "platform/errors.h"       // windowTitle
#include "platform/gl_window.h"
#include "render/display.h"  // display
#include "platform/platform.h"

namespace {

struct Seen {
    int type;
    int key;
    int recreating;  // recreatingWindow when the message came
};
std::vector<Seen> seen;

int recordMessage(const WindowMessage* message) {
    seen.push_back({message->type, message->key, recreatingWindow});
    return 0;
}

// Takes every pending message; 1 when the quit message was among them.
int drainMessages() {
    int quit = 0;
    WindowMessage message;
    while (pollWindowMessage(&message)) {
        if (message.type == MESSAGE_QUIT) quit = 1;
        dispatchWindowMessage(&message);
    }
    return quit;
}

// The classes go with the windows, so that the next test of the same process can register them.
void closeWindow() {
    restoreDisplay();
    UnregisterClassA("VORN", GetModuleHandleA(nullptr));
    const std::string second = std::string(windowTitle) + " ";
    UnregisterClassA(second.c_str(), GetModuleHandleA(nullptr));
}

// A windowed show window in the display's first mode.
void openWindow(WindowHandler handler) {
    seen.clear();
    settings.fullscreen = 0;
    settings.displayModeIndex = 0;
    WindowRequest request = {0, 0, settings.antialias, 16, windowTitle, 0, 0, handler};
    ASSERT_NE(createGlWindow(request, &display), nullptr);
}

}  // namespace

TEST(Win32Window, MultisampleWindowReplacesTheFirstWithoutQuitting) {
    settings.antialias = 1;
    openWindow(recordMessage);
    ASSERT_NE(FindWindowA("VORN", windowTitle), nullptr);
    checkGlExtensions(&display);
    ASSERT_EQ(display.antialias, 1) << "no warning: the context has GL_ARB_multisample and the chooser";
    const std::string title = std::string(windowTitle) + " ";
    EXPECT_EQ(FindWindowA("VORN", windowTitle), nullptr) << "the first window is gone";
    EXPECT_NE(FindWindowA(title.c_str(), title.c_str()), nullptr) << "the second class and window";
    GLint buffers = 0, samples = 0, alpha = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS_ARB, &buffers);
    glGetIntegerv(GL_SAMPLES_ARB, &samples);
    glGetIntegerv(GL_ALPHA_BITS, &alpha);
    EXPECT_EQ(buffers, 1);
    EXPECT_EQ(samples, 4);
    EXPECT_GE(alpha, 8);
    EXPECT_GE(display.depthBits, 16);
    ASSERT_EQ(seen.size(), 1u) << "one close: the first window's";
    EXPECT_EQ(seen[0].type, MESSAGE_CLOSE);
    EXPECT_EQ(seen[0].recreating, 1) << "destroyed with the re-creation flag set";
    EXPECT_EQ(recreatingWindow, 0);
    EXPECT_EQ(drainMessages(), 0) << "no quit message";
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    swapBuffers();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    closeWindow();
    EXPECT_EQ(FindWindowA(title.c_str(), title.c_str()), nullptr);
}

TEST(Win32Window, TheFiveKeysReachTheHandlerInOrder) {
    settings.antialias = 0;
    openWindow(recordMessage);
    HWND window = FindWindowA("VORN", windowTitle);
    ASSERT_NE(window, nullptr);
    const WPARAM keys[] = {VK_ESCAPE, VK_PAUSE, VK_PRIOR, VK_NEXT, VK_HOME, 'A', VK_NEXT};
    for (WPARAM key : keys) PostMessageA(window, WM_KEYDOWN, key, 1);
    EXPECT_EQ(drainMessages(), 0);
    std::vector<int> got;
    for (const Seen& s : seen)
        if (s.type == MESSAGE_KEYDOWN) got.push_back(s.key);
    const std::vector<int> expected = {KEY_ESCAPE, KEY_PAUSE, KEY_PAGEUP, KEY_PAGEDOWN, KEY_HOME,
                                       KEY_OTHER, KEY_PAGEDOWN};
    EXPECT_EQ(got, expected);
    closeWindow();
}

// The close box: the system destroys the window, and the show's handler posts the quit message.
TEST(Win32Window, ClosingTheWindowPostsTheQuitMessage) {
    settings.antialias = 0;
    openWindow(windowProc);
    HWND window = FindWindowA("VORN", windowTitle);
    ASSERT_NE(window, nullptr);
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(drainMessages(), 1);
    EXPECT_EQ(FindWindowA("VORN", windowTitle), nullptr);
    closeWindow();
}
