#include "HostSignals.h"

#include "AtomicFile.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace cadhost {

namespace {

// Set by the handler on whichever thread the signal reaches.
std::atomic<bool> ctrlC = false;
static_assert(std::atomic<bool>::is_always_lock_free);
// Written by the handler, so that a wait for the keyboard on any thread
// wakes, whichever thread the signal was delivered to.
int ctrlCWake[2] = {-1, -1};

void notePressed(int) {
    const int saved = errno;
    ctrlC = true;
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = ::write(ctrlCWake[1], &byte, 1);
    errno = saved;
}

// Runs once (SA_RESETHAND): the signal raised again is held until the handler
// returns and then ends the process with its own default action, so the exit
// status still tells which signal it was.
void endAfterRemovingSaves(int signal) {
    removeUnfinishedWrites();
    std::raise(signal);
}

void handle(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

}  // namespace

void answerSignals() {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) handle(signal, &endAfterRemovingSaves, SA_RESETHAND);
    // A file-size limit (ulimit -f) would end the host in the middle of a
    // save without a word; ignored, the write fails and the save says why.
    handle(SIGXFSZ, SIG_IGN, 0);
    // A transcript piped to a reader that went away (| grep -q, | head) is
    // no reason to drop the run: the output fails, and the run goes on.
    handle(SIGPIPE, SIG_IGN, 0);
}

void takeCtrlCAsEsc() {
    if (ctrlCWake[0] < 0 && ::pipe2(ctrlCWake, O_CLOEXEC | O_NONBLOCK) != 0) return;
    handle(SIGINT, &notePressed, SA_RESTART);
}

bool ctrlCPressed(bool waitForLine) {
    if (ctrlCWake[0] < 0) return false;
    if (waitForLine) {
        pollfd ready[2] = {{STDIN_FILENO, POLLIN, 0}, {ctrlCWake[0], POLLIN, 0}};
        while (!ctrlC && ::poll(ready, 2, -1) < 0 && errno == EINTR) {
        }
    }
    if (!ctrlC) return false;
    ctrlC = false;
    char drained[64];
    while (::read(ctrlCWake[0], drained, sizeof drained) > 0) {
    }
    return true;
}

}  // namespace cadhost
