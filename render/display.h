// The show's settings and display facts: what the setup dialog chose (or the defaults it shows),
// and the window's size and depth as the platform made them (createGlWindow and checkGlExtensions
// fill them) with the render targets' size worked out from them.
#pragma once
#include "platform/display_modes.h"  // SetupResult
#include "platform/platform.h"       // DisplayFacts

extern SetupResult settings;  // before the dialog: fullscreen, no loop, no anti-aliasing, mode 0
extern DisplayFacts display;
