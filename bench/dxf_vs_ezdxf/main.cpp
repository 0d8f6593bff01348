// Reads and writes one drawing of about 200,000 entities (lines, polylines
// with bulges, block references with attributes, texts; half with extended
// data) with this host and with ezdxf (and GDAL's ogrinfo where installed),
// and prints the times side by side, the ratios, the memory held after
// reading against the goals; then a quarter and four times the drawing, with
// the time and the bytes per entity at each size, to show both are linear.
//
//   bench_dxf_vs_ezdxf [ENTITIES] [--ours-only] [--one-size]
//
// --ours-only leaves out ezdxf and ogrinfo, --one-size the other sizes.
//
// The drawings are made by ezdxf once and kept in $TMPDIR/vemk-dxf-bench
// (making the largest takes minutes); what is written goes to a temporary
// folder removed at the end.

#include "AcDbDatabase.h"
#include "BlockPool.h"
#include "DxfFile.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kPython = "/usr/bin/python3 " EZDXF_SIDE;

// The goals, as ratios measured in one run.
constexpr double kReadGoal = 60;      // times as fast as ezdxf
constexpr double kWriteGoal = 30;     // times as fast as ezdxf
constexpr double kMemoryGoal = 1.3;   // resident after reading, times the file size
constexpr double kOgrinfoGoal = 8;    // times as fast as ogrinfo reading every feature

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

long long fileSize(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe)) out += buf;
    ::pclose(pipe);
    return out;
}

double mb(double bytes) { return bytes / (1024.0 * 1024.0); }

double residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

double peakBytes() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024.0;
}

// What the heap holds for use: the block pool's idle blocks are heap to
// malloc but held by nothing.
double heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) - static_cast<double>(cadhost::poolIdleBytes());
}

double field(const std::string& text, const char* name) {
    const size_t at = text.find(name);
    return at == std::string::npos ? -1.0 : std::atof(text.c_str() + at + std::strlen(name));
}

const char* verdict(bool met) { return met ? "met" : "NOT met"; }

// The benchmark drawing of `entities` entities, made once.
std::string drawing(long entities) {
    const char* tmp = std::getenv("TMPDIR");
    const fs::path folder = fs::path(tmp && *tmp ? tmp : "/tmp") / "vemk-dxf-bench";
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string path = (folder / ("dxf_bench_" + std::to_string(entities) + ".dxf")).string();
    if (fileSize(path) > 0) return path;
    std::printf("making %s with ezdxf ...\n", path.c_str());
    std::fflush(stdout);
    const std::string part = path + ".part";
    run(kPython + " make '" + part + "' " + std::to_string(entities));
    fs::rename(part, path, ec);
    return fileSize(path) > 0 ? path : std::string();
}

struct Ours {
    double read = 1e30;   // best of the rounds, seconds
    double write = 1e30;
    double heap = 0;      // bytes the database holds after reading
    double resident = 0;  // the process's resident memory after the first reading
    double residentBefore = 0;  // and before it
    double residentLater = 0;   // after the last reading (the earlier rounds' freed memory kept by the allocator)
    int objects = 0;
};

// This host: the best of `rounds` reads and writes.
bool measureOurs(const std::string& source, const std::string& out, int rounds, Ours& ours) {
    for (int round = 0; round < rounds; ++round) {
        const double heapBefore = heapInUse();
        if (round == 0) ours.residentBefore = residentBytes();
        auto db = std::make_unique<AcDbDatabase>(false, true);
        const auto start = std::chrono::steady_clock::now();
        if (cadhost::readDxfFile(db.get(), source) != Acad::eOk) {
            std::fprintf(stderr, "read failed: %s\n", cadhost::lastDxfError().c_str());
            return false;
        }
        ours.read = std::min(ours.read, seconds(start));
        ours.heap = heapInUse() - heapBefore;
        (round == 0 ? ours.resident : ours.residentLater) = residentBytes();
        AcDbObjectIdArray ids;
        db->getObjectIds(ids);
        ours.objects = ids.length();
        const auto startWrite = std::chrono::steady_clock::now();
        if (cadhost::writeDxfFile(db.get(), out) != Acad::eOk) {
            std::fprintf(stderr, "write failed: %s\n", cadhost::lastDxfError().c_str());
            return false;
        }
        ours.write = std::min(ours.write, seconds(startWrite));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long entities = 200000;
    bool oursOnly = false;
    bool oneSize = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ours-only") == 0)
            oursOnly = true;
        else if (std::strcmp(argv[i], "--one-size") == 0)
            oneSize = true;
        else
            entities = std::atol(argv[i]);
    }
    const std::string source = drawing(entities);
    if (source.empty()) {
        std::fprintf(stderr, "could not make the drawing of %ld entities\n", entities);
        return 1;
    }
    std::string scratchName = (fs::temp_directory_path() / "dxf_bench_XXXXXX").string();
    if (!::mkdtemp(scratchName.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path scratch = scratchName;
    const std::string ourOut = (scratch / "ours.dxf").string();
    const std::string theirOut = (scratch / "ezdxf.dxf").string();
    const double size = static_cast<double>(fileSize(source));

    Ours ours;
    if (!measureOurs(source, ourOut, 3, ours)) return 1;
    std::printf("file: %s, %.1f MB, %d objects in our database\n", source.c_str(), mb(size), ours.objects);
    std::printf("%-8s %10s %10s %8s\n", "", "ours (s)", "ezdxf (s)", "ratio");
    if (oursOnly) {
        std::printf("%-8s %10.3f\n%-8s %10.3f\n", "read", ours.read, "write", ours.write);
    } else {
        const std::string ez = run(kPython + " time '" + source + "' '" + theirOut + "'");
        const double ezRead = field(ez, "read=");
        const double ezWrite = field(ez, "write=");
        std::printf("%-8s %10.3f %10.3f %7.1fx  goal %.0fx: %s\n", "read", ours.read, ezRead, ezRead / ours.read,
                    kReadGoal, verdict(ezRead / ours.read >= kReadGoal));
        std::printf("%-8s %10.3f %10.3f %7.1fx  goal %.0fx: %s\n", "write", ours.write, ezWrite,
                    ezWrite / ours.write, kWriteGoal, verdict(ezWrite / ours.write >= kWriteGoal));
    }
    std::printf("resident after reading: %.1f MB = %.2f x the file size, goal %.1f x: %s"
                " (the database's heap: %.1f MB, %.0f bytes per entity)\n",
                mb(ours.resident), ours.resident / size, kMemoryGoal, verdict(ours.resident / size <= kMemoryGoal),
                mb(ours.heap), ours.heap / static_cast<double>(entities));
    std::printf("  (the process before reading: %.1f MB; after the third reading: %.1f MB = %.2f x the file,"
                " with what the allocator kept of the earlier rounds)\n",
                mb(ours.residentBefore), mb(ours.residentLater), ours.residentLater / size);
    if (!oursOnly && !run("command -v ogrinfo").empty()) {
        // ogrinfo reads every feature and prints a summary: its whole run, the
        // start of the program included.
        const auto start = std::chrono::steady_clock::now();
        run("ogrinfo -ro -al -so -q '" + source + "' >/dev/null 2>&1");
        const double ogr = seconds(start);
        std::printf("%-8s %10.3f %10s %7.1fx  goal %.0fx: %s (ogrinfo)\n", "read", ours.read, "", ogr / ours.read,
                    kOgrinfoGoal, verdict(ogr / ours.read >= kOgrinfoGoal));
    }

    // Linear in the number of entities: a quarter and four times the drawing.
    std::printf("\n%10s %9s %9s %9s %14s %14s %14s\n", "entities", "MB", "read (s)", "write (s)", "read us/entity",
                "write us/entity", "bytes/entity");
    const auto row = [&](long n, double fileBytes, const Ours& o) {
        std::printf("%10ld %9.1f %9.3f %9.3f %14.2f %15.2f %14.0f\n", n, mb(fileBytes), o.read, o.write,
                    o.read * 1e6 / static_cast<double>(n), o.write * 1e6 / static_cast<double>(n),
                    o.heap / static_cast<double>(n));
    };
    for (const long n : {entities / 4, entities, entities * 4}) {
        if (n == entities || oneSize) {
            if (n != entities) continue;
            row(n, size, ours);
            continue;
        }
        const std::string path = drawing(n);
        // Every size the best of as many rounds as the drawing itself: the
        // first reading of a process also pays for the memory it touches
        // first, so one round against a best of three looks superlinear.
        Ours other;
        if (path.empty() || !measureOurs(path, ourOut, 3, other)) return 1;
        row(n, static_cast<double>(fileSize(path)), other);
    }
    std::printf("peak memory of the process: %.1f MB\n", mb(peakBytes()));
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return 0;
}
