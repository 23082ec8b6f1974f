// The render targets sized for the test window (1024 x 512 for its 640 x 480 and 0.75 picture),
// whatever an earlier test left, and the earlier size given back when the holder goes.
#pragma once
#include "render/render_textures.h"  // rtWidth, rtHeight, computeRenderTargetSize

struct TestWindowTargets {
    int savedWidth = rtWidth, savedHeight = rtHeight;
    TestWindowTargets() { computeRenderTargetSize(); }
    ~TestWindowTargets() {
        rtWidth = savedWidth;
        rtHeight = savedHeight;
    }
};
