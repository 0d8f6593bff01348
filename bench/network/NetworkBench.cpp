// The package's whole-drawing commands, and edits of one well or one route
// whose checks of the network must not grow with it, on a street-grid
// network of growing size (StreetGrid.h), each run by the host program as a
// user runs it:
//
//   bench_network [--sizes N,N,...] [--timeout SECONDS] [--only TEXT] [--keep]
//   bench_network make N OUT.dxf
//
// N is the junctions along a side: 12, 23 and 45 (1,056, 4,048 and 15,840
// routes) unless --sizes says otherwise. For each size it times open + save
// of the drawing, then each command (open, the command, save) and prints the
// command's CPU seconds beyond open + save as a multiple of open + save, the
// growth exponent between the last two sizes, the peak memory of the run and
// whether each goal is met. A run beyond the timeout (600 CPU seconds) is killed;
// --only runs the commands whose name holds the text (the others print "-").
// The exit status is 1 when a run failed or was killed (a goal missed is
// only printed).
// Everything runs in a scratch folder: a copy of the installation, the
// drawings, the scripts and the host's profile; --keep leaves it (to profile
// a command on the same drawing), "make" only writes a drawing.

#include "StreetGrid.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Command {
    const char* name;
    double goal;          // at most this many times open + save at the largest size
    const char* success;  // printed by a run that did the work; null: the exit status tells
    // The script's lines for a grid of n × n junctions.
    std::string (*script)(int n);
};

std::string point(double x, double y) {
    std::ostringstream out;
    out << x << "," << y;
    return out.str();
}

// A corner of the grid, its last junction along X and the well two thirds
// along the first route, away from every junction.
std::string gridEnd(int n) { return point((n - 1) * streetgrid::kJunctionSpacing, 0); }
const std::string kCorner = "0,0";
const std::string kFirstRouteWell = point(streetgrid::kJunctionSpacing / streetgrid::kRoutesPerEdge, 0);
const std::string kFirstRouteWellMoved = point(streetgrid::kJunctionSpacing / streetgrid::kRoutesPerEdge + 3, 3);
// A line across the first street, through the middle of its second route.
const double kAcrossAt = 1.5 * streetgrid::kJunctionSpacing / streetgrid::kRoutesPerEdge;
const std::string kAcrossFirstStreet[2] = {point(kAcrossAt, 25), point(kAcrossAt, -25)};
// Where tables and profiles go: south-west of the grid.
const std::string kOutside = point(-2000, -2000);

// The profile settings that need no road data.
const std::string kProfileSettings = "256=起终点内差法\n257=起终点内差法\nOK\n";

const Command kCommands[] = {
    {"prostat", 2, nullptr, [](int) { return "(prostat)\nN\n\n" + kOutside + "\n"; }},
    {"vemk_tmcl, mask all", 10, nullptr, [](int) { return std::string("(vemk_tmcl)\n\nA\n\n"); }},
    {"QGNumberWell, automatic", 10, nullptr, [](int) { return "QGNumberWell\nZ\n" + kCorner + "\nOK\n"; }},
    {"QGEraseWell, one well", 1, nullptr, [](int) { return "QGEraseWell\n" + kFirstRouteWell + "\n\n"; }},
    // Edits of the network one step each, checked over what they touched:
    // the check's cost stays with them, not with the drawing.
    {"QGMoveWell, one well", 1, nullptr,
     [](int) { return "QGMoveWell\n" + kFirstRouteWell + "\n" + kFirstRouteWellMoved + "\n\n"; }},
    {"vemk_veve, one segment", 1, nullptr,
     [](int) { return "(vemk_veve)\nOK\n" + kAcrossFirstStreet[0] + "\n" + kAcrossFirstStreet[1] + "\n\n^C\n"; }},
    {"vemk_dypg, one line", 1, nullptr,
     [](int) {
         return "LINE\n" + kAcrossFirstStreet[0] + "\n" + kAcrossFirstStreet[1] + "\n\n(vemk_dypg)\nOK\n\nL\n\n";
     }},
    // Ten edges of the street (the whole street of a grid of fewer than 11 junctions a side).
    {"DmHz, 40-route pipeline", 1, "断面绘制结束",
     [](int n) {
         return "(DmHz)\n" + kCorner + "\n" + point(std::min(10, n - 1) * streetgrid::kJunctionSpacing, 0) + "\n" +
                kProfileSettings + kOutside + "\n";
     }},
    {"DmHz, whole street", 10, "断面绘制结束",
     [](int n) { return "(DmHz)\n" + kCorner + "\n" + gridEnd(n) + "\n" + kProfileSettings + kOutside + "\n"; }},
};

constexpr double kExponentGoal = 1.2;

struct RunResult {
    bool ran = false;
    bool ok = false;
    bool killed = false;
    double cpu = 0;     // seconds, user + system
    double peakMb = 0;  // resident
};

// CPU seconds a running process has used so far (0 when it cannot be read).
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fields after the command name, which may hold spaces, in brackets.
    std::istringstream fields(stat.substr(stat.rfind(')') + 1));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) user = std::stoull(field);
        if (i == 15) system = std::stoull(field);
    }
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Runs the program in folder with its output into a file; CPU time and peak
// memory of the child, killed after timeout CPU seconds (so that a busy
// machine gives the same verdict as a quiet one). The folder is the host's
// work folder, where commands keep their last settings ("DmHz" does).
RunResult runProgram(const std::vector<std::string>& args, const fs::path& folder, const fs::path& output,
                     double timeout) {
    RunResult result;
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return result;
    result.ran = true;
    int status = 0;
    struct rusage usage {};
    for (;;) {
        const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (done < 0) return result;
        if (cpuSeconds(pid) > timeout) {
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            result.killed = true;
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    result.cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                 usage.ru_stime.tv_usec / 1e6;
    result.peakMb = usage.ru_maxrss / 1024.0;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

bool contains(const fs::path& file, const std::string& text) {
    std::ifstream in(file);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return all.find(text) != std::string::npos;
}

// The installation as shipped (the checkout's install/), copied, with the
// build tree's bin/ linked: the commands may write its settings.
bool copyInstallation(const fs::path& shipped, const fs::path& programs, const fs::path& to) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (!ec) fs::copy(shipped, to, fs::copy_options::recursive, ec);
    if (!ec) fs::create_directory_symlink(programs, to / "bin", ec);
    return !ec;
}

struct Scratch {
    fs::path root;
    fs::path install;
    fs::path arg;
};

class Bench {
public:
    Bench(Scratch scratch, double timeout, std::string only)
        : s_(std::move(scratch)), timeout_(timeout), only_(std::move(only)) {}

    // open + save alone, then every command: each the best of three, as
    // the machines are shared and one run can lose half its time to others.
    // False when a run failed (a command that did not do its work too).
    bool measureSize(int n) {
        const fs::path drawing = s_.root / ("grid" + std::to_string(n) + ".dxf");
        std::printf("grid %d × %d: %ld routes ...\n", n, n, streetgrid::routeCount(n));
        std::fflush(stdout);
        if (!streetgrid::writeStreetGrid(n, drawing.string())) return false;
        Size size{n, {}, {}};
        bool allRan = true;
        for (int i = 0; i < 3; ++i) {
            const RunResult base = run(drawing, "", "base");
            if (!base.ok) {
                std::printf("  open + save failed: see %s\n", (s_.root / "base.txt").c_str());
                return false;
            }
            if (i == 0 || base.cpu < size.base.cpu) size.base = base;
        }
        for (const Command& command : kCommands) {
            if (std::string(command.name).find(only_) == std::string::npos) {
                size.commands.push_back(RunResult{});
                continue;
            }
            const std::string tag = "cmd" + std::to_string(&command - kCommands);
            const fs::path transcript = s_.root / (tag + ".txt");
            RunResult result;
            for (int i = 0; i < 3; ++i) {
                RunResult once = run(drawing, command.script(n), tag);
                if (once.ok && command.success && !contains(transcript, command.success)) once.ok = false;
                if (!once.ok) {
                    result = once;
                    break;
                }
                if (i == 0 || once.cpu < result.cpu) result = once;
            }
            allRan = allRan && result.ok;
            if (result.killed) std::printf("  %s: killed after %.0f CPU seconds\n", command.name, timeout_);
            else if (!result.ok) std::printf("  %s failed: see %s (--keep)\n", command.name, transcript.c_str());
            else std::printf("  %s: %.2f s CPU, %.0f MB\n", command.name, result.cpu, result.peakMb);
            std::fflush(stdout);
            size.commands.push_back(result);
        }
        sizes_.push_back(size);
        return allRan;
    }

    void printTable() const {
        std::printf("\nCPU seconds beyond open + save, as a multiple of open + save (seconds in brackets)\n");
        std::printf("%-26s", "command");
        for (const Size& size : sizes_) std::printf("  %16ld routes", streetgrid::routeCount(size.n));
        std::printf("  growth  goal\n%-26s", "open + save");
        for (const Size& size : sizes_) std::printf("  %14.2f s %6.0f MB", size.base.cpu, size.base.peakMb);
        std::printf("\n");
        bool allMet = true;
        for (size_t c = 0; c < std::size(kCommands); ++c) {
            std::printf("%-26s", kCommands[c].name);
            for (const Size& size : sizes_) {
                const RunResult& r = size.commands[c];
                if (r.killed) std::printf("  %23s", "killed");
                else if (!r.ran) std::printf("  %23s", "-");
                else if (!r.ok) std::printf("  %23s", "failed");
                else std::printf("  %7.2f× (%6.2f s) %5.0f MB", multiple(size, c), beyond(size, c), r.peakMb);
            }
            const std::optional<double> growth = exponent(c);
            if (growth) std::printf("  %6.2f", *growth);
            else std::printf("  %6s", "-");
            const bool met = goalMet(c, growth);
            allMet = allMet && met;
            std::printf("  ≤ %g×, ≤ %.1f: %s\n", kCommands[c].goal, kExponentGoal, met ? "met" : "NOT met");
        }
        std::printf("\nAll goals %s (memory: compare the MB columns with the figures recorded before the change).\n",
                    allMet ? "met" : "NOT met");
    }

private:
    struct Size {
        int n;
        RunResult base;
        std::vector<RunResult> commands;
    };

    RunResult run(const fs::path& drawing, const std::string& script, const std::string& tag) const {
        const fs::path scriptFile = s_.root / (tag + ".scr");
        std::ofstream(scriptFile) << script;
        const std::vector<std::string> args = {
            CADHOST_PROGRAM, "--install", s_.install.string(), "--arg", s_.arg.string(),
            "--profile", (s_.root / "profile").string(), "--open", drawing.string(),
            "--script", scriptFile.string(), "--save", (s_.root / (tag + ".dxf")).string()};
        return runProgram(args, s_.root, s_.root / (tag + ".txt"), timeout_);
    }

    static double beyond(const Size& size, size_t c) { return std::max(0.0, size.commands[c].cpu - size.base.cpu); }
    static double multiple(const Size& size, size_t c) { return beyond(size, c) / size.base.cpu; }

    // Between the last two sizes, of the time beyond open + save against the routes.
    std::optional<double> exponent(size_t c) const {
        if (sizes_.size() < 2) return std::nullopt;
        const Size& a = sizes_[sizes_.size() - 2];
        const Size& b = sizes_.back();
        if (!a.commands[c].ok || !b.commands[c].ok || beyond(a, c) <= 0 || beyond(b, c) <= 0) return std::nullopt;
        return std::log(beyond(b, c) / beyond(a, c)) /
               std::log(static_cast<double>(streetgrid::routeCount(b.n)) / streetgrid::routeCount(a.n));
    }

    bool goalMet(size_t c, const std::optional<double>& growth) const {
        if (sizes_.empty() || !sizes_.back().commands[c].ok) return false;
        // A command that costs nothing measurable grows by nothing.
        const bool flat = beyond(sizes_.back(), c) < 0.05 * sizes_.back().base.cpu;
        return multiple(sizes_.back(), c) <= kCommands[c].goal && (flat || (growth && *growth <= kExponentGoal));
    }

    Scratch s_;
    double timeout_;
    std::string only_;
    std::vector<Size> sizes_;
};

std::vector<int> parseSizes(const std::string& text) {
    std::vector<int> sizes;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        if (const int n = std::atoi(item.c_str()); n >= 2) sizes.push_back(n);
    return sizes;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes = {12, 23, 45};
    double timeout = 600;
    bool keep = false;
    std::string only;
    std::string makeOut;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sizes" && i + 1 < argc) sizes = parseSizes(argv[++i]);
        else if (arg == "--timeout" && i + 1 < argc) timeout = std::atof(argv[++i]);
        else if (arg == "--only" && i + 1 < argc) only = argv[++i];
        else if (arg == "--keep") keep = true;
        else if (arg == "make" && i + 2 < argc) {
            sizes = {std::atoi(argv[++i])};
            makeOut = argv[++i];
        } else {
            std::fprintf(stderr, "usage: bench_network [--sizes N,N,...] [--timeout SECONDS] [--only TEXT] [--keep]\n"
                                 "       bench_network make N OUT.dxf\n");
            return 2;
        }
    }

    Scratch scratch;
    scratch.root = fs::temp_directory_path() / ("bench_network_" + std::to_string(::getpid()));
    scratch.install = scratch.root / "install";
    if (!copyInstallation(SHIPPED_INSTALLATION, BUILD_PROGRAMS, scratch.install)) {
        std::fprintf(stderr, "cannot copy the installation %s\n", SHIPPED_INSTALLATION);
        return 1;
    }
    ::setenv("VEMK_HOME", scratch.install.c_str(), 1);
    scratch.arg = scratch.install / "Sys" / "QvVeMk_R16.arg";

    int status = 0;
    if (!makeOut.empty()) {
        status = !sizes.empty() && sizes[0] >= 2 && streetgrid::writeStreetGrid(sizes[0], makeOut) ? 0 : 1;
    } else {
        Bench bench(scratch, timeout, only);
        for (int n : sizes)
            if (!bench.measureSize(n)) status = 1;
        bench.printTable();
    }
    if (keep) std::printf("scratch folder kept: %s\n", scratch.root.c_str());
    else fs::remove_all(scratch.root);
    return status;
}
