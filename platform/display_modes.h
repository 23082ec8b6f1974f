// The setup dialog's choices without the toolkit: which display modes are offered, how their lines
// read, which one is preselected, and what "Run" turns the choices into.
#pragma once
#include <string>
#include <vector>

#include "platform/platform.h"  // readDisplayModes

// One display mode of the primary display, as the system numbers and describes it.
struct DisplayMode {
    int number;  // the system's mode number, later handed to the window as displayModeIndex
    std::string deviceName;
    int width;
    int height;
    int bitsPerPixel;
    int refresh;  // Hz; 0 when the system does not know it
};

// The mode list as the dialog shows it: one line per offered mode, in the system's order.
struct ModeList {
    std::vector<std::string> lines;
    std::vector<int> modeNumbers;  // the item data of each line
    int selectedLine;              // -1 when no line is preselected
};

// The aspect list's lines; a line's item data is its index.
constexpr int ASPECT_COUNT = 3;
extern const char* const aspectNames[ASPECT_COUNT];  // "4:3", "16:10", "16:9"
constexpr int DEFAULT_ASPECT_ITEM = 0;

// What the viewer has chosen when "Run" is pressed.
struct SetupChoice {
    int modeSelected;  // 0 when no mode line is selected
    int modeNumber;    // the selected mode line's item data
    int aspectSelected;
    int aspectItem;  // the selected aspect line's item data
    int fullscreenChecked;
    int loopChecked;
    int antialiasChecked;
};

// What "Run" gives back: the show keeps it as its settings (render/display.h).
struct SetupResult {
    int fullscreen;
    int loopMusic;
    int antialias;
    int displayModeIndex;
    float displayAspect;
    float pictureAspect;
};

int isModeOffered(const DisplayMode& mode);  // at least 640 wide, 32 bpp, at most 768 high
std::string modeLine(const DisplayMode& mode);  // "%s: %d x %d, %d bpp %d Hz"

// Offered modes in the given order, the last 640 x 480 one preselected.
// Fatal "Could not find any suitable display modes" when none is offered.
ModeList buildModeList(const std::vector<DisplayMode>& modes);

// Fatal "Error 9218" for an item outside the list.
void aspectForItem(int aspectItem, float* displayAspect, float* pictureAspect);

// Fatal "Error 7678" with no mode selected, "Error 9822" with no aspect selected.
SetupResult setupResultFor(const SetupChoice& choice);

// Test programs set this: when the dialog opens it prints what its lists hold, read back from the
// list controls, as "<list>line <text>" per line and "<list>selected <line or -1>".
extern int reportSetupLists;
void reportListLines(const char* list, const std::vector<std::string>& lines, int selectedLine);
// And "dialogfocus" each time the dialog gets the keyboard: keys typed before are lost.
void reportDialogFocus();
