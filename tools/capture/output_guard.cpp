/*
 * Keeps unfinished work away from the final names by splitting the process in two: the forked
 * child goes on as the worker, while the parent stays in superviseRun to pass signals on, wait and
 * clean up. Output names are derived beside the final path, claimed as empty files, and renamed
 * once they are full. The parent works from the list it held at the fork, so each temporary must
 * be named before superviseRun is called.
 */
#include "output_guard.h"

#include <fcntl.h>       // open
#include <signal.h>
#include <sys/prctl.h>   // PR_SET_CHILD_SUBREAPER
#include <sys/wait.h>    // waitpid
#include <unistd.h>      // fork, getpid, unlink, close

#include <cerrno>
#include <cstdio>
#include <cstdlib>  // exit
#include <cstring>  // strerror

// "out/a.mp4" with suffix "wav" in process 123 gives "out/.a.mp4.123.wav"; a path without a slash
// gets an empty folder and stays in the current one. Sharing the folder keeps the later rename
// within one file system.
std::string temporaryBeside(const std::string& finalPath, const char* suffix) {
    size_t slash = finalPath.rfind('/');
    std::string folder = slash == std::string::npos ? "" : finalPath.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? finalPath : finalPath.substr(slash + 1);
    return folder + "." + name + "." + std::to_string((long)getpid()) + "." + suffix;
}

int claimTemporary(const std::string& temporary, const std::string& finalPath) {
    // O_EXCL makes an existing file of that name an error instead of something to overwrite.
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        fprintf(stderr, "tvl02-capture: cannot write %s (%s: %s)\n", finalPath.c_str(), temporary.c_str(),
                strerror(errno));
        return 0;
    }
    close(fd);
    return 1;
}

int moveIntoPlace(const std::string& temporary, const std::string& finalPath) {
    if (rename(temporary.c_str(), finalPath.c_str()) == 0) return 1;
    fprintf(stderr, "tvl02-capture: cannot write %s: %s\n", finalPath.c_str(), strerror(errno));
    return 0;
}

// Set in the parent alone, after the fork; the handler reads it, hence the volatile sig_atomic_t.
// At 0 there is nobody to forward to.
static volatile sig_atomic_t workerPid = 0;

// An interrupt meant for the tool reaches the worker, whoever sent it.
static void forwardSignal(int signal) {
    if (workerPid > 0) kill((pid_t)workerPid, signal);
}

static void catchSignals() {
    struct sigaction action = {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    // Without SA_RESTART a caught signal makes waitpid return EINTR, which both wait loops take as
    // a reason to wait again.
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

static int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return status;
}

static void removeTemporaries(const std::vector<std::string>& temporaries) {
    for (const std::string& name : temporaries)
        if (unlink(name.c_str()) == 0) fprintf(stderr, "tvl02-capture: removed the unfinished %s\n", name.c_str());
}

int superviseRun(const std::vector<std::string>& temporaries) {
    // Text still buffered at the fork would be printed by both processes.
    fflush(stderr);
    // Orphans of the worker (an encoder still writing) become our children, so we can wait.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    pid_t pid = fork();
    if (pid < 0) {
        fprintf(stderr, "tvl02-capture: fork failed: %s\n", strerror(errno));
        return 0;
    }
    if (pid == 0) return 1;
    workerPid = pid;
    catchSignals();
    int status = waitFor(pid);
    // Runs until no child is left, so nothing is still writing a temporary when it is unlinked.
    while (waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {}
    int succeeded = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!succeeded) removeTemporaries(temporaries);
    if (status != -1 && WIFSIGNALED(status)) {
        fprintf(stderr, "tvl02-capture: stopped by signal %d (%s)\n", WTERMSIG(status), strsignal(WTERMSIG(status)));
        // With the default action back, the parent dies of the same signal, and its caller sees
        // that rather than an ordinary exit code.
        signal(WTERMSIG(status), SIG_DFL);
        raise(WTERMSIG(status));
    }
    exit(status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}
