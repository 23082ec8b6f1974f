// tvl02-peak-memory: runs a program and writes its peak resident memory, for the end-to-end
// tests that bound what damaged data may make the show take:
//   tvl02-peak-memory OUT-FILE PROGRAM [ARG...]
// OUT-FILE gets the peak in kilobytes (getrusage of the child, ru_maxrss). A signal to end this
// program is passed on to the child; the exit code is the child's (128 + the signal when a
// signal ended it).
#include <sys/resource.h>  // rusage
#include <sys/wait.h>      // wait4
#include <unistd.h>        // fork, execvp

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <initializer_list>

static pid_t child = -1;

static void passOn(int signal) {
    if (child > 0) kill(child, signal);
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: tvl02-peak-memory OUT-FILE PROGRAM [ARG...]\n");
        return 2;
    }
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) std::signal(signal, passOn);
    child = fork();
    if (child < 0) return perror("fork"), 2;
    if (child == 0) {
        execvp(argv[2], argv + 2);
        perror(argv[2]);
        _exit(127);
    }
    int status = 0;
    rusage usage = {};
    while (wait4(child, &status, 0, &usage) < 0)
        if (errno != EINTR) return perror("wait4"), 2;
    FILE* out = fopen(argv[1], "w");
    if (!out || fprintf(out, "%ld\n", usage.ru_maxrss) < 0 || fclose(out) != 0) return perror(argv[1]), 2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
