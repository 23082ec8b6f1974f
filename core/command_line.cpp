/*
 * Matches the first argument against the two known options and turns the outcome into printed text
 * plus an exit code.
 */
#include "core/command_line.h"

#include <cstdio>
#include <cstring>  // strcmp

#include "core/version.h"  // showVersion

const char* const showUsage =
    "usage: tvl02 [--help | --version]\n"
    "Tavrolumines TVL-02: Pavronic Lume-Ora, a real-time show drawn in step with its own music.\n"
    "Without options: the setup dialog, then the show. Escape ends it, Pause freezes it,\n"
    "Page Up and Page Down jump a pattern back or on, Home goes back to the start.\n"
    "The data, datafile.dat, is read from the current folder, else from ../share/tvl02/\n"
    "beside the program.\n";

int showCommandLine(int argc, char** argv) {
    // Covers an argc of 0 too, so argv[1] exists in every comparison below.
    if (argc < 2) return -1;
    int help = strcmp(argv[1], "--help") == 0;
    int version = strcmp(argv[1], "--version") == 0;
    // A known option must stand alone: "--help x" picks "x" here, so the call returns 2 without
    // printing the usage.
    const char* unknown = !help && !version ? argv[1] : argc > 2 ? argv[2] : nullptr;
    if (unknown) {
        fprintf(stderr, "tvl02: unknown argument %s (the show takes no options; see tvl02 --help)\n", unknown);
        return 2;
    }
    if (help) fputs(showUsage, stdout);
    else printf("tvl02 %s\n", showVersion);
    return 0;
}
