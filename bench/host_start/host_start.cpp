// Times whole runs of the host program, the way a user starts it:
//   bench_host_start [RUNS]
// Case "bare": the plug-ins of an argument file loaded (the end-to-end test
// plug-in), one LISP call of it run, exit.
// Case "drawing": the same after opening a drawing of 50,000 lines (written
// by this program as DXF). Prints the median and the fastest run of each.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// One run; the wall time in milliseconds, or a negative value on failure.
double timeRun(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) < 0) return -1;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

void writeDrawing(const fs::path& path, int lines) {
    std::ofstream out(path);
    out << "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < lines; ++i)
        out << "0\nLINE\n8\n0\n10\n" << i << "\n20\n0\n30\n0\n11\n" << i << "\n21\n10\n31\n0\n";
    out << "0\nENDSEC\n0\nEOF\n";
}

bool report(const char* name, const std::vector<std::string>& args, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double ms = timeRun(args);
        if (ms < 0) {
            std::printf("%-8s failed: cadhost did not end with status 0\n", name);
            return false;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-8s median %8.2f ms   fastest %8.2f ms   (%d runs)\n", name, times[times.size() / 2], times[0],
                runs);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const fs::path scratch = fs::temp_directory_path() / ("bench_host_start_" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    std::ofstream(scratch / "bench.arg") << BENCH_PLUGIN << "\n";
    std::ofstream(scratch / "bench.scr") << "(e2e_add 1 2)\n";
    writeDrawing(scratch / "lines.dxf", 50000);

    const std::string program = CADHOST_PROGRAM;
    const std::vector<std::string> bare = {program, "--profile", (scratch / "profile").string(), "--arg",
                                           (scratch / "bench.arg").string(), "--script",
                                           (scratch / "bench.scr").string()};
    std::vector<std::string> drawing = bare;
    drawing.insert(drawing.end(), {"--open", (scratch / "lines.dxf").string()});

    const bool ok = report("bare", bare, runs) & report("drawing", drawing, std::max(1, runs / 4));
    fs::remove_all(scratch);
    return ok ? 0 : 1;
}
