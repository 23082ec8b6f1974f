/*
 * Remembers whether a variable was set apart from its value, so one that was unset is later
 * removed, not left as an empty string.
 */
#include "support/environment.h"

#include <cstdlib>  // getenv, setenv, unsetenv

SavedVariable saveVariable(const char* name) {
    SavedVariable saved;
    saved.name = name;
    const char* value = getenv(name);
    saved.wasSet = value != nullptr;
    if (value) saved.value = value;
    return saved;
}

void restoreVariable(const SavedVariable& saved) {
    if (saved.wasSet)
        setenv(saved.name.c_str(), saved.value.c_str(), 1);
    else
        unsetenv(saved.name.c_str());
}
