// The display modes of the primary display, numbered as EnumDisplaySettings numbers them.
#include <windows.h>

#include <cstring>  // strnlen

#include "platform/display_modes.h"

std::vector<DisplayMode> readDisplayModes() {
    std::vector<DisplayMode> modes;
    DEVMODEA mode;
    for (DWORD n = 0;; n++) {
        ZeroMemory(&mode, sizeof mode);
        mode.dmSize = sizeof mode;
        if (!EnumDisplaySettingsA(nullptr, n, &mode)) break;
        // dmDeviceName need not end in a null when it fills the field.
        std::string name((const char*)mode.dmDeviceName,
                         strnlen((const char*)mode.dmDeviceName, sizeof mode.dmDeviceName));
        modes.push_back({(int)n, name, (int)mode.dmPelsWidth, (int)mode.dmPelsHeight,
                         (int)mode.dmBitsPerPel, (int)mode.dmDisplayFrequency});
    }
    return modes;
}
