// Reading and writing a drawing whose size is one record of n parts: a
// light-weight polyline of n vertices, a heavy polyline of n vertices, a
// multi-line text of n chunks, a dictionary of n entries, an xrecord of n
// groups, a group of n members, n dictionaries in a chain of owners that
// ends short of the drawing with n objects held elsewhere that name its last
// as owner (the reader's repair walks those chains), a line followed by n y
// groups of its end point without their x (each is said, looked up among
// the record's groups). The complexity Google Benchmark fits to the
// times ("BigO") must be N: no kind may take time that grows faster than the
// file. The "faults" counter gives the pages mapped per run.
#include "AcDbDatabase.h"
#include "DxfFile.h"
#include "ScratchFolder.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

// The groups of one section between SECTION and ENDSEC, as a DXF text builds them.
class Groups {
public:
    Groups& add(int code, const std::string& value) {
        text_ += std::to_string(code) + "\n" + value + "\n";
        return *this;
    }
    Groups& add(int code, long long value) { return add(code, std::to_string(value)); }
    Groups& section(const char* name) { return add(0, "SECTION").add(2, name); }
    Groups& end() { return add(0, "ENDSEC"); }
    std::string file() { return add(0, "EOF").text_; }

private:
    std::string text_;
};

std::string hex(long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%llX", value);
    return text;
}

std::string lightweightPolyline(long long n) {
    Groups g;
    g.section("ENTITIES").add(0, "LWPOLYLINE").add(8, "0").add(90, n).add(70, 0);
    for (long long i = 0; i < n; ++i) g.add(10, i).add(20, i % 7).add(40, 0.5).add(41, 0.25).add(42, 0.1);
    return g.end().file();
}

std::string heavyPolyline(long long n) {
    Groups g;
    g.section("ENTITIES").add(0, "POLYLINE").add(8, "0").add(66, 1).add(70, 0);
    for (long long i = 0; i < n; ++i) g.add(0, "VERTEX").add(8, "0").add(10, i).add(20, i % 7).add(42, 0.1);
    return g.add(0, "SEQEND").end().file();
}

std::string multilineText(long long n) {
    Groups g;
    g.section("ENTITIES").add(0, "MTEXT").add(8, "0").add(10, 0).add(20, 0).add(40, 2.5);
    const std::string chunk(250, 'x');
    for (long long i = 0; i < n; ++i) g.add(3, chunk);
    return g.add(1, "end").end().file();
}

// The named-object dictionary with an entry for each of n xrecords.
std::string dictionary(long long n) {
    Groups g;
    g.section("OBJECTS").add(0, "DICTIONARY").add(5, "A").add(330, 0).add(100, "AcDbDictionary");
    for (long long i = 0; i < n; ++i) g.add(3, "KEY" + std::to_string(i)).add(350, hex(0x100 + i));
    for (long long i = 0; i < n; ++i)
        g.add(0, "XRECORD").add(5, hex(0x100 + i)).add(330, "A").add(100, "AcDbXrecord").add(280, 1).add(1, "v");
    return g.end().file();
}

std::string xrecord(long long n) {
    Groups g;
    g.section("OBJECTS").add(0, "DICTIONARY").add(5, "A").add(330, 0).add(100, "AcDbDictionary").add(3, "DATA").add(350, "B");
    g.add(0, "XRECORD").add(5, "B").add(330, "A").add(100, "AcDbXrecord").add(280, 1);
    for (long long i = 0; i < n; ++i) g.add(1000, "road.bgs").add(1040, 0.5 * i).add(1070, i % 30000);
    return g.end().file();
}

// A group of n points, in the drawing's group dictionary.
std::string group(long long n) {
    Groups g;
    g.section("ENTITIES");
    for (long long i = 0; i < n; ++i) g.add(0, "POINT").add(5, hex(0x100 + i)).add(8, "0").add(10, i).add(20, 0);
    g.end().section("OBJECTS");
    g.add(0, "DICTIONARY").add(5, "A").add(330, 0).add(100, "AcDbDictionary").add(3, "ACAD_GROUP").add(350, "B");
    g.add(0, "DICTIONARY").add(5, "B").add(330, "A").add(100, "AcDbDictionary").add(3, "ALL").add(350, "C");
    g.add(0, "GROUP").add(5, "C").add(330, "B").add(100, "AcDbGroup").add(300, "").add(70, 0).add(71, 1);
    for (long long i = 0; i < n; ++i) g.add(340, hex(0x100 + i));
    return g.end().file();
}

// n dictionaries, each naming the one before as owner, the first an owner the
// file lacks; n xrecords held by a dictionary of the root but naming the
// chain's last dictionary as owner: each is given to the dictionary that
// holds it on reading.
std::string ownerChain(long long n) {
    Groups g;
    g.section("OBJECTS").add(0, "DICTIONARY").add(5, "A").add(330, 0).add(100, "AcDbDictionary").add(3, "HELD").add(350, "B");
    g.add(0, "DICTIONARY").add(5, "B").add(330, "A").add(100, "AcDbDictionary");
    for (long long i = 0; i < n; ++i) g.add(3, "KEY" + std::to_string(i)).add(350, hex(0x100 + n + i));
    for (long long i = 0; i < n; ++i)
        g.add(0, "DICTIONARY").add(5, hex(0x100 + i)).add(330, hex(i == 0 ? 0xFFFFFFFF : 0xFF + i)).add(100, "AcDbDictionary");
    for (long long i = 0; i < n; ++i)
        g.add(0, "XRECORD").add(5, hex(0x100 + n + i)).add(330, hex(0xFF + n)).add(100, "AcDbXrecord").add(280, 1);
    return g.end().file();
}

std::string loneCoordinates(long long n) {
    Groups g;
    g.section("ENTITIES").add(0, "LINE").add(8, "0").add(10, 0).add(20, 0).add(30, 0).add(11, 1).add(21, 1).add(31, 0);
    for (long long i = 0; i < n; ++i) g.add(21, i % 7);
    return g.end().file();
}

const std::filesystem::path& scratchFolder() { return processScratchFolder("bench_dxf_linear"); }

// The file of a kind and size, made once.
std::string fileOf(const char* kind, const std::function<std::string(long long)>& make, long long n) {
    const std::filesystem::path path = scratchFolder() / (std::string(kind) + "_" + std::to_string(n) + ".dxf");
    if (!std::filesystem::exists(path)) std::ofstream(path, std::ios::binary) << make(n);
    return path.string();
}

std::unique_ptr<AcDbDatabase> read(const std::string& path, benchmark::State& state) {
    auto db = std::make_unique<AcDbDatabase>(false, true);
    if (cadhost::readDxfFile(db.get(), path) != Acad::eOk) state.SkipWithError(cadhost::lastDxfError().c_str());
    return db;
}

long minorPageFaults() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Pages the system had to map per run: on a virtual machine each costs tens
// of microseconds, so a run that keeps taking fresh memory (a block growing
// by doubling, a copy of a large text) is slow where the counts are high.
class PageFaults {
public:
    PageFaults() : start_(minorPageFaults()) {}
    void report(benchmark::State& state) const {
        state.counters["faults"] = benchmark::Counter(static_cast<double>(minorPageFaults() - start_),
                                                      benchmark::Counter::kAvgIterations);
    }

private:
    long start_;
};

void readKind(benchmark::State& state, const char* kind, std::string (*make)(long long)) {
    const std::string path = fileOf(kind, make, state.range(0));
    const PageFaults faults;
    for (auto _ : state) benchmark::DoNotOptimize(read(path, state));
    faults.report(state);
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(path)));
}

void writeKind(benchmark::State& state, const char* kind, std::string (*make)(long long)) {
    const std::string path = fileOf(kind, make, state.range(0));
    const auto db = read(path, state);
    const std::string out = (scratchFolder() / (std::string(kind) + "_out.dxf")).string();
    const PageFaults faults;
    for (auto _ : state)
        if (cadhost::writeDxfFile(db.get(), out) != Acad::eOk) state.SkipWithError(cadhost::lastDxfError().c_str());
    faults.report(state);
    state.SetComplexityN(state.range(0));
}

#define DXF_LINEAR(name, make, low, high)                                                                   \
    BENCHMARK_CAPTURE(readKind, name, #name, make)->RangeMultiplier(10)->Range(low, high)->Complexity()    \
        ->Unit(benchmark::kMillisecond);                                                                   \
    BENCHMARK_CAPTURE(writeKind, name, #name, make)->RangeMultiplier(10)->Range(low, high)->Complexity()   \
        ->Unit(benchmark::kMillisecond)

DXF_LINEAR(lwpolyline_vertices, lightweightPolyline, 4000, 400000);
DXF_LINEAR(polyline_vertices, heavyPolyline, 4000, 400000);
DXF_LINEAR(mtext_chunks, multilineText, 400, 40000);
DXF_LINEAR(dictionary_entries, dictionary, 4000, 400000);
DXF_LINEAR(xrecord_groups, xrecord, 4000, 400000);
DXF_LINEAR(group_members, group, 4000, 400000);
DXF_LINEAR(owner_chain_links, ownerChain, 400, 40000);
DXF_LINEAR(lone_coordinates, loneCoordinates, 4000, 400000);

}  // namespace

BENCHMARK_MAIN();
