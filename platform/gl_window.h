// Between the platform's shared code and its window system: the state of the window they share.
// Included by platform/ alone.
#pragma once
#include "platform/gl_entry.h"  // the fetched multitexture entry points
#include "platform/platform.h"  // the window operations, WindowRequest

extern WindowRequest windowRequest;  // the window last asked for: the multisample window repeats it
extern WindowHandler windowHandler;  // where the window's messages go

int hasGlExtension(const char* extensions, const char* name);  // an exact token of the list
