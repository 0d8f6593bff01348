// Reads and writes one drawing of about 200,000 entities (lines, polylines
// with bulges, block references with attributes, texts; half with extended
// data) with this host and with ezdxf, and prints the times side by side, the
// ratios and this host's peak memory.
//
//   bench_dxf_vs_ezdxf [ENTITIES] [FOLDER]

#include "AcDbDatabase.h"
#include "DxfFile.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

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

double peakMemoryMb() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

double field(const std::string& text, const char* name) {
    const size_t at = text.find(name);
    return at == std::string::npos ? -1.0 : std::atof(text.c_str() + at + std::string(name).size());
}

}  // namespace

int main(int argc, char** argv) {
    const long entities = argc > 1 ? std::atol(argv[1]) : 200000;
    const std::string folder = argc > 2 ? argv[2] : ".";
    const std::string source = folder + "/dxf_bench_" + std::to_string(entities) + ".dxf";
    const std::string ours = folder + "/dxf_bench_ours.dxf";
    const std::string theirs = folder + "/dxf_bench_ezdxf.dxf";
    const std::string python = "/usr/bin/python3 " EZDXF_SIDE;

    if (fileSize(source) <= 0) {
        std::printf("making %s with ezdxf ...\n", source.c_str());
        std::fflush(stdout);
        run(python + " make '" + source + "' " + std::to_string(entities));
    }
    const long long size = fileSize(source);
    if (size <= 0) {
        std::fprintf(stderr, "could not make %s\n", source.c_str());
        return 1;
    }

    // This host: the best of three reads, then one write.
    double read = 1e30;
    std::unique_ptr<AcDbDatabase> db;
    for (int round = 0; round < 3; ++round) {
        db.reset();
        db = std::make_unique<AcDbDatabase>(false, true);
        const auto start = std::chrono::steady_clock::now();
        if (cadhost::readDxfFile(db.get(), source) != Acad::eOk) {
            std::fprintf(stderr, "read failed: %s\n", cadhost::lastDxfError().c_str());
            return 1;
        }
        read = std::min(read, seconds(start));
    }
    AcDbObjectIdArray ids;
    db->getObjectIds(ids);
    const int count = ids.length();
    const double readPeakMb = peakMemoryMb();
    const auto startWrite = std::chrono::steady_clock::now();
    if (cadhost::writeDxfFile(db.get(), ours) != Acad::eOk) {
        std::fprintf(stderr, "write failed: %s\n", cadhost::lastDxfError().c_str());
        return 1;
    }
    const double write = seconds(startWrite);
    const double peakMb = peakMemoryMb();
    db.reset();

    const std::string ez = run(python + " time '" + source + "' '" + theirs + "'");
    const double ezRead = field(ez, "read=");
    const double ezWrite = field(ez, "write=");

    const double sizeMb = size / (1024.0 * 1024.0);
    std::printf("file: %s, %.1f MB, %d objects in our database\n", source.c_str(), sizeMb, count);
    std::printf("%-8s %10s %10s %8s\n", "", "ours (s)", "ezdxf (s)", "ratio");
    std::printf("%-8s %10.3f %10.3f %7.1fx\n", "read", read, ezRead, ezRead / read);
    std::printf("%-8s %10.3f %10.3f %7.1fx\n", "write", write, ezWrite, ezWrite / write);
    std::printf("peak memory: %.1f MB = %.2f x the file size (after reading: %.1f MB = %.2f x)\n", peakMb,
                peakMb / sizeMb, readPeakMb, readPeakMb / sizeMb);
    std::printf("ezdxf: %s", ez.c_str());
    return 0;
}
