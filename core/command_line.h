// The show's command line: the show itself takes no options; --help and --version are answered
// at once, before anything opens a display.
#pragma once

extern const char* const showUsage;

// -1 when the show should run (no arguments, or only ones the platform ignores). Otherwise the
// exit code once answered: 0 after the usage or the version on standard output, 2 after a
// one-line complaint on standard error (where unknown arguments are errors).
int showCommandLine(int argc, char** argv);
