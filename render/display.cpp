#include "render/display.h"

DisplayFacts display;
