#include "platform/display_modes.h"

#include <cstdio>  // snprintf, printf

#include "platform/errors.h"  // fatalError, fatalErrorf

const char* const aspectNames[ASPECT_COUNT] = {"4:3", "16:10", "16:9"};
int reportSetupLists = 0;

// The show needs an alpha channel and a 16:9 band that fits; taller modes are left out.
int isModeOffered(const DisplayMode& mode) {
    return mode.width >= 640 && mode.bitsPerPixel >= 32 && mode.height <= 768;
}

std::string modeLine(const DisplayMode& mode) {
    const char* format = "%s: %d x %d, %d bpp %d Hz";
    int length = snprintf(nullptr, 0, format, mode.deviceName.c_str(), mode.width, mode.height,
                          mode.bitsPerPixel, mode.refresh);
    std::string line(length, '\0');
    snprintf(&line[0], length + 1, format, mode.deviceName.c_str(), mode.width, mode.height,
             mode.bitsPerPixel, mode.refresh);
    return line;
}

ModeList buildModeList(const std::vector<DisplayMode>& modes) {
    ModeList list{{}, {}, -1};
    for (const DisplayMode& mode : modes) {
        if (!isModeOffered(mode)) continue;
        list.lines.push_back(modeLine(mode));
        list.modeNumbers.push_back(mode.number);
        // Every 640 x 480 line takes the selection, so the last one keeps it.
        if (mode.width == 640 && mode.height == 480) list.selectedLine = (int)list.lines.size() - 1;
    }
    if (list.lines.empty()) fatalErrorf("Could not find any suitable display modes");
    return list;
}

void aspectForItem(int aspectItem, float* displayAspect, float* pictureAspect) {
    switch (aspectItem) {
    case 0: *displayAspect = (float)(4.0 / 3.0); break;
    case 1: *displayAspect = (float)1.6; break;
    case 2: *displayAspect = (float)(16.0 / 9.0); break;
    default: fatalError("Error 9218");
    }
    // The stored float is divided in double; only the quotient is rounded to float.
    *pictureAspect = (float)((double)*displayAspect / (16.0 / 9.0));
}

SetupResult setupResultFor(const SetupChoice& choice) {
    SetupResult result;
    result.fullscreen = choice.fullscreenChecked ? 1 : 0;
    result.loopMusic = choice.loopChecked ? 1 : 0;
    result.antialias = choice.antialiasChecked ? 1 : 0;
    if (!choice.modeSelected) fatalError("Error 7678");
    result.displayModeIndex = choice.modeNumber;
    if (!choice.aspectSelected) fatalError("Error 9822");
    aspectForItem(choice.aspectItem, &result.displayAspect, &result.pictureAspect);
    return result;
}

void reportDialogFocus() {
    if (!reportSetupLists) return;
    printf("dialogfocus\n");
    fflush(stdout);
}

void reportListLines(const char* list, const std::vector<std::string>& lines, int selectedLine) {
    if (!reportSetupLists) return;
    for (const std::string& line : lines) printf("%sline %s\n", list, line.c_str());
    printf("%sselected %d\n", list, selectedLine);
    fflush(stdout);
}
