#include "platform/platform.h"

// A Linux program always has the standard streams it was started with.
void attachParentConsole() {}

// Started from a terminal or a desktop entry that passes nothing: an argument is the viewer's,
// and one the show does not know is a mistake worth saying.
const int unknownArgumentsAreErrors = 1;
