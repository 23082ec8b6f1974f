// The render targets sized for the test window (1024 x 512 for its 640 x 480 and 0.75 picture),
// whatever an earlier test left, and the display facts given back as they were when the holder
// goes.
#pragma once
#include "render/display.h"          // display
#include "render/render_textures.h"  // computeRenderTargetSize

struct TestWindowTargets {
    DisplayFacts saved = display;
    TestWindowTargets() { computeRenderTargetSize(); }
    ~TestWindowTargets() { display = saved; }
};
