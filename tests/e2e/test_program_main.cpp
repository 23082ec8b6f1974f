// The show built for end-to-end tests: identical but that it prints its song position every
// frame and shows fatal texts on standard error only.
#include "core/command_line.h"
#include "core/demo.h"
#include "platform/errors.h"

int main(int argc, char** argv) {
    int answered = showCommandLine(argc, argv);
    if (answered >= 0) return answered;
    errorBoxesEnabled = 0;
    reportSongPos = 1;
    return demoMain();
}
