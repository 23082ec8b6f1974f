/*
 * Answers the command line first; only a negative result starts the show.
 */
#include "core/command_line.h"
#include "core/demo.h"

int main(int argc, char** argv) {
    int answered = showCommandLine(argc, argv);
    if (answered >= 0) return answered;
    return demoMain();
}
