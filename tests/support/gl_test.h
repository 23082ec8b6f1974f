// A GL context for tests: one hidden 640 x 480 window per test program, with the multitexture
// entry points fetched as the show fetches them. Runs on Mesa's software renderer under Xvfb.
#pragma once
#include <vector>

void requireGlContext();  // creates it on first use; the display must be there (xvfb-run)

// Gives the context back the state it had when it was made (GL's initial state, which the
// loading steps draw with), whatever earlier tests' drawing left: the enables and functions the
// show sets, all four texture units, the client arrays, the matrices, the whole window as the
// viewport and no render target. For tests that draw or read with that state.
void resetGlToStartUp();

// A key-down message for the test window, queued as SDL queues a real one (from any thread).
void pushKey(int sdlKeycode);

// RGBA bytes of a rectangle of the back buffer, rows bottom-up as GL reads them.
std::vector<unsigned char> readPixels(int x, int y, int width, int height);
