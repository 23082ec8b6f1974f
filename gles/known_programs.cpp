// The keys of the programs the show draws with, compiled while it loads, so that no shader is
// compiled once the music plays. A key missing here is still compiled when first drawn.
#include "gles/programs.h"

const char* const knownProgramKeys[] = {
    nullptr,
};
