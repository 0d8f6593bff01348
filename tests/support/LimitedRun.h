#pragma once
// Runs a piece of work in a child process held to a time and a memory limit,
// so that a test of something that may wait for ever or read without end
// fails instead of stalling the tests or the machine. The memory limit is on
// the address space added to what the process has already reserved, which
// holds under the sanitizers too (they reserve their shadow at the start).
//
//   const std::optional<std::string> said = runLimited([] { return whatTheReadSays(); });
//   EXPECT_EQ(said, "a device, not a text file");

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

struct RunLimits {
    unsigned seconds = 10;
    std::size_t megabytes = 512;
};

// What work answered in the child, or nothing when the child was stopped by
// a limit or ended otherwise than by answering.
inline std::optional<std::string> runLimited(const std::function<std::string()>& work, RunLimits limits = {}) {
    int channel[2];
    if (::pipe(channel) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        unsigned long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        const rlim_t reserved = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
        const rlimit memory{reserved + (static_cast<rlim_t>(limits.megabytes) << 20), RLIM_INFINITY};
        ::setrlimit(RLIMIT_AS, &memory);
        ::alarm(limits.seconds);  // its default action ends the child
        const std::string answer = work();
        const bool told = ::write(channel[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
        ::_exit(told ? 0 : 1);
    }
    ::close(channel[1]);
    if (pid < 0) {
        ::close(channel[0]);
        return std::nullopt;
    }
    std::string answer;
    char buffer[4096];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<std::size_t>(got));
    ::close(channel[0]);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return answer;
}
