#include "core/command_line.h"

#include <cstdio>
#include <cstring>  // strcmp

#include "core/version.h"  // showVersion
#include "platform/platform.h"  // dataFoldersBesideProgram
#include "platform/platform.h"         // attachParentConsole, unknownArgumentsAreErrors

const char* const showUsage =
    "usage: tvl02 [--help | --version]\n"
    "Tavrolumines TVL-02: Pavronic Lume-Ora, a real-time show drawn in step with its own music.\n"
    "Without options: the setup dialog, then the show. Escape ends it, Pause freezes it,\n"
    "Page Up and Page Down jump a pattern back or on, Home goes back to the start.\n";

// The places this platform reads the data from, in their order.
static void printDataPlaces() {
    fputs("The data, datafile.dat, is read from the current folder", stdout);
    for (int i = 0; dataFoldersBesideProgram[i]; i++) {
        if (!*dataFoldersBesideProgram[i]) fputs(", else from the program's own folder", stdout);
        else printf(",\nelse from %s seen from the program's folder", dataFoldersBesideProgram[i]);
    }
    fputs(".\n", stdout);
}

static int answer(int help) {
    if (help) {
        fputs(showUsage, stdout);
        printDataPlaces();
    } else {
        printf("tvl02 %s\n", showVersion);
    }
    fflush(stdout);
    return 0;
}

static int complain(const char* argument) {
    fprintf(stderr, "tvl02: unknown argument %s (the show takes no options; see tvl02 --help)\n", argument);
    return 2;
}

int showCommandLine(int argc, char** argv) {
    attachParentConsole();  // for the answers below and for every error line after them
    if (argc < 2) return -1;
    int help = strcmp(argv[1], "--help") == 0;
    int version = strcmp(argv[1], "--version") == 0;
    if (!help && !version) return unknownArgumentsAreErrors ? complain(argv[1]) : -1;
    if (argc > 2 && unknownArgumentsAreErrors) return complain(argv[2]);
    return answer(help);
}
