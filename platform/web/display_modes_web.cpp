// The picture sizes a page offers: each aspect's usual sizes, the dialog's rules applied (at least
// 640 wide, at most 768 high), those that fit the area the page has for the picture.
#include <emscripten.h>

#include <cstdio>  // snprintf
#include <string>

#include "platform/display_modes.h"
#include "platform/web/web_window.h"

namespace {

struct WebSize {
    int aspectItem;
    int width, height;
};

const WebSize webSizes[] = {
    {0, 640, 480},  {0, 800, 600},  {0, 960, 720},   {0, 1024, 768},  {1, 640, 400},
    {1, 768, 480},  {1, 960, 600},  {1, 1024, 640},  {1, 1152, 720},  {2, 640, 360},
    {2, 854, 480},  {2, 960, 540},  {2, 1024, 576},  {2, 1280, 720},  {2, 1366, 768},
};
const int webSizeCount = sizeof webSizes / sizeof webSizes[0];

DisplayMode modeOf(int number) {
    return {number, "", webSizes[number].width, webSizes[number].height, 32, 0};
}

}  // namespace

int webModeSize(int number, int* width, int* height) {
    if (number < 0 || number >= webSizeCount) return 0;
    *width = webSizes[number].width;
    *height = webSizes[number].height;
    return 1;
}

std::vector<DisplayMode> readDisplayModes() {
    std::vector<DisplayMode> modes;
    for (int n = 0; n < webSizeCount; n++) modes.push_back(modeOf(n));
    return modes;
}

// The size list for one aspect in an area of the page: "number<TAB>line" per size, the
// preselected number last ("selected <number>", -1 when nothing fits). The list is the page's to
// show; 640 x 480 is preselected as in the dialog, else the smallest size.
extern "C" EMSCRIPTEN_KEEPALIVE const char* webSizeList(int aspectItem, int areaWidth, int areaHeight) {
    static std::string text;
    text.clear();
    int selected = -1;
    for (int n = 0; n < webSizeCount; n++) {
        DisplayMode mode = modeOf(n);
        if (webSizes[n].aspectItem != aspectItem || !isModeOffered(mode)) continue;
        if (mode.width > areaWidth || mode.height > areaHeight) continue;
        char line[48];
        snprintf(line, sizeof line, "%d\t%d x %d\n", n, mode.width, mode.height);
        text += line;
        if (selected < 0 || (mode.width == 640 && mode.height == 480)) selected = n;
    }
    text += "selected " + std::to_string(selected);
    return text.c_str();
}
