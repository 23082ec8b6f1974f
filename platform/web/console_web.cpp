// The browser's console already has standard output and error (page.js passes them on).
#include "platform/platform.h"

void attachParentConsole() {}

const int unknownArgumentsAreErrors = 1;
