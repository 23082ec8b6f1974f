#include "render/display.h"

SetupResult settings = {1, 0, 0, 0, 1.2f, 1.0f};
DisplayFacts display;
