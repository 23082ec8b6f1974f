// The display facts the show draws by: the window's size and depth as the platform made them
// (createGlWindow, checkGlExtensions fill it), and the render targets' size worked out from them.
#pragma once
#include "platform/platform.h"  // DisplayFacts

extern DisplayFacts display;
