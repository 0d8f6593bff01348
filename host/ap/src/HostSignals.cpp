#include "HostSignals.h"

#include "AtomicFile.h"

#include <csignal>

namespace cadhost {

namespace {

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

}  // namespace cadhost
