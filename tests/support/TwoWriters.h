#pragma once
// Two processes write one text file at once, forced to interleave: the
// first has read it (updateTextFile) and waits until the second has come as
// far as it can (waiting for the lock, or done where there is none); then
// the first writes. Files in a folder of the test's say how far each is.
//
//   TwoWriters writers(marks.path());
//   ASSERT_TRUE(writers.run([&] { return writeOne(); }, [&] { return writeTwo(); }));

#include "TextFile.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>

class TwoWriters {
public:
    explicit TwoWriters(std::string folder) : folder_(std::move(folder)) {}

    // Runs both writes; true when each process ended well.
    bool run(const std::function<bool()>& first, const std::function<bool()>& second) {
        const pid_t a = start([&] {
            cadhost::setTextFileUpdateHook([&](cadhost::TextFileUpdateStage stage) {
                if (stage != cadhost::TextFileUpdateStage::kRead) return;
                mark("first-read");
                awaitMark("second-waits");
            });
            return first();
        });
        if (!awaitMark("first-read")) return false;
        const pid_t b = start([&] {
            cadhost::setTextFileUpdateHook([&](cadhost::TextFileUpdateStage stage) {
                if (stage == cadhost::TextFileUpdateStage::kWaitingForLock) mark("second-waits");
            });
            const bool ok = second();
            mark("second-waits");
            return ok;
        });
        return ended(a) && ended(b);
    }

private:
    pid_t start(const std::function<bool()>& work) {
        const pid_t pid = ::fork();
        if (pid == 0) ::_exit(work() ? 0 : 1);
        return pid;
    }
    static bool ended(pid_t pid) {
        int status = 0;
        return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    void mark(const std::string& name) const { ::close(::open((folder_ + name).c_str(), O_CREAT | O_WRONLY, 0644)); }
    // Polls; the minute is only there so that a broken run ends.
    bool awaitMark(const std::string& name) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (::access((folder_ + name).c_str(), F_OK) != 0) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    std::string folder_;
};
