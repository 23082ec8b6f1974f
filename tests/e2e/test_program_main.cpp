// The show built for end-to-end tests: identical but that it prints its song position every
// frame and shows fatal texts on standard error only.
#include "core/demo.h"
#include "platform/errors.h"

int main() {
    errorBoxesEnabled = 0;
    reportSongPos = 1;
    return demoMain();
}
