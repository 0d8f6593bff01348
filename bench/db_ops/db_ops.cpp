// bench_db_ops [count]: creates `count` (200,000) lines with two
// xdata applications each, opens, reads and closes all of them, modifies the
// xdata of half, erases a quarter, and undoes back to the mark set after
// creation. Prints the processor time per object of each step and the heap
// bytes per entity (glibc's allocator statistics).
//
// The sequence runs twice in one process. The first round pays for the
// kernel handing out fresh memory pages (very costly on virtual machines);
// the second reuses the freed heap and shows the database's own cost.

#include <malloc.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "AcDb.h"

namespace {
// Processor time of this thread: the machines the benchmark runs on are
// shared, and wall time there mostly measures the neighbours.
double now() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

double nsPer(double start, std::size_t n) { return (now() - start) / static_cast<double>(n); }

std::size_t heapInUse() { return mallinfo2().uordblks; }

void registerApp(AcDbDatabase* db, const ACHAR* name) {
    AcDbRegAppTable* table = nullptr;
    db->getRegAppTable(table, AcDb::kForWrite);
    auto* rec = new AcDbRegAppTableRecord;
    rec->setName(name);
    table->add(rec);
    rec->close();
    table->close();
}

bool runRound(std::size_t count, const char* title) {
    auto* db = new AcDbDatabase();
    registerApp(db, L"StartElev");
    registerApp(db, L"Type__");
    resbuf* xdata = acutBuildList(1001, L"StartElev", 1002, L"{", 1040, 12.5, 1002, L"}", 1001, L"Type__", 1000,
                                  L"CVemkQg", 1070, 1, 0);
    resbuf* changed = acutBuildList(1001, L"StartElev", 1002, L"{", 1040, 13.75, 1002, L"}", 0);
    std::vector<AcDbObjectId> ids;
    ids.reserve(count);

    // Creation as a drawing is loaded: not journalled.
    db->disableUndoRecording(true);
    const std::size_t heapBefore = heapInUse();
    double t = now();
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
    for (std::size_t i = 0; i < count; ++i) {
        const double x = static_cast<double>(i);
        auto* line = new AcDbLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x, 10, 0));
        AcDbObjectId id;
        ms->appendAcDbEntity(id, line);
        line->setXData(xdata);
        line->close();
        ids.push_back(id);
    }
    ms->close();
    const double createNs = nsPer(t, count);
    const double bytesPerEntity = static_cast<double>(heapInUse() - heapBefore) / static_cast<double>(count);
    db->disableUndoRecording(false);
    db->undoJournal().mark();

    t = now();
    double sum = 0;
    for (const AcDbObjectId& id : ids) {
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return false;
        sum += line->startPoint().x;
        line->close();
    }
    const double readNs = nsPer(t, count);

    t = now();
    for (std::size_t i = 0; i < count; i += 2) {
        AcDbObject* o = nullptr;
        acdbOpenAcDbObject(o, ids[i], AcDb::kForWrite);
        o->setXData(changed);
        o->close();
    }
    const double modifyNs = nsPer(t, count / 2);

    t = now();
    for (std::size_t i = 1; i < count; i += 4) {
        AcDbObject* o = nullptr;
        acdbOpenAcDbObject(o, ids[i], AcDb::kForWrite);
        o->erase();
        o->close();
    }
    const double eraseNs = nsPer(t, count / 4);
    const double journalBytes = static_cast<double>(heapInUse() - heapBefore) / static_cast<double>(count) - bytesPerEntity;

    t = now();
    db->undoJournal().newStep();
    db->undoJournal().backToMark();
    const double undoNs = nsPer(t, count / 2 + count / 4);

    // Undo must have brought everything back.
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < count; i += 2) {
        AcDbObject* o = nullptr;
        acdbOpenAcDbObject(o, ids[i], AcDb::kForRead);
        resbuf* x = o->xData(L"StartElev");
        if (!x || !x->rbnext || !x->rbnext->rbnext || x->rbnext->rbnext->resval.rreal != 12.5) ++wrong;
        acutRelRb(x);
        o->close();
    }
    for (std::size_t i = 1; i < count; i += 4) wrong += ids[i].isErased() ? 1 : 0;

    acutRelRb(xdata);
    acutRelRb(changed);
    t = now();
    delete db;
    const double deleteNs = nsPer(t, count);

    std::printf("%s\n", title);
    std::printf("  create + xdata + close   %8.1f ns/entity\n", createNs);
    std::printf("  heap per entity          %8.1f bytes (with its id, stub, handle index and xdata)\n", bytesPerEntity);
    std::printf("  open/read/close          %8.1f ns/entity\n", readNs);
    std::printf("  modify xdata (half)      %8.1f ns/entity\n", modifyNs);
    std::printf("  erase (quarter)          %8.1f ns/entity\n", eraseNs);
    std::printf("  undo back to mark        %8.1f ns/entity changed\n", undoNs);
    std::printf("  undo journal             %8.1f bytes/entity of the drawing\n", journalBytes);
    std::printf("  delete database          %8.1f ns/entity\n", deleteNs);
    std::printf("  restored correctly       %s (checksum %.0f)\n", wrong == 0 ? "yes" : "NO", sum);
    return wrong == 0;
}
}  // namespace

int main(int argc, char** argv) {
    const std::size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200000;
    // Keep freed memory in the process so the second round reuses it.
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    std::printf("%zu AcDbLine entities, two xdata applications each; processor time\n", count);
    const bool first = runRound(count, "first round (fresh memory)");
    const bool second = runRound(count, "second round (heap reused)");
    return first && second ? 0 : 1;
}
