// Environment variables a test changes: it saves them first and gives them back as it found them,
// set or unset (the test program may run with SDL_AUDIODRIVER=dummy from outside).
#pragma once
#include <string>

struct SavedVariable {
    std::string name;
    bool wasSet = false;
    std::string value;
};

SavedVariable saveVariable(const char* name);
void restoreVariable(const SavedVariable& saved);
