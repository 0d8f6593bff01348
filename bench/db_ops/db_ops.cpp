// bench_db_ops [count]: creates `count` (200,000) lines with two
// xdata applications each, opens, reads and closes all of them, modifies the
// xdata of half, erases a quarter, and undoes back to the mark set after
// creation. Prints the processor time per object of each step and the heap
// bytes per entity (glibc's allocator statistics).
//
// The sequence runs twice in one process. The first round pays for the
// kernel handing out fresh memory pages (very costly on virtual machines);
// the second reuses the freed heap and shows the database's own cost.
//
// Then the heap bytes per entity by kind, for the kinds of the DXF
// benchmark's drawing made as its reader makes them (lines, polylines of four
// vertices with bulges, block references with two attributes, texts), each
// without and with its extended data, beside the size of the object itself:
// what the database holds after reading, part by part.

#include <malloc.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "AcDb.h"
#include "BlockPool.h"

namespace {
// Processor time of this thread: the machines the benchmark runs on are
// shared, and wall time there mostly measures the neighbours.
double now() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

double nsPer(double start, std::size_t n) { return (now() - start) / static_cast<double>(n); }

// What the heap holds for use: the block pool's idle blocks are heap to
// malloc but held by nothing.
std::size_t heapInUse() { return mallinfo2().uordblks - cadhost::poolIdleBytes(); }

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
// The heap bytes per entity that `make` adds to model space, `count` times,
// as a drawing is loaded (not journalled); with `xdata` on every entity when
// given. The database and what it made are gone afterwards.
double bytesPerEntity(std::size_t count, const std::function<AcDbEntity*(std::size_t, AcDbDatabase*)>& make,
                      const resbuf* xdata) {
    auto* db = new AcDbDatabase();
    registerApp(db, L"VEMK_BENCH");
    db->disableUndoRecording(true);
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
    const std::size_t heapBefore = heapInUse();
    for (std::size_t i = 0; i < count; ++i) {
        AcDbEntity* e = make(i, db);
        AcDbObjectId id;
        ms->appendAcDbEntity(id, e);
        if (xdata) e->setXData(xdata);
        if (auto* ref = AcDbBlockReference::cast(e)) {
            for (const ACHAR* tag : {L"NO", L"TYPE"}) {
                auto* attribute = new AcDbAttribute(AcGePoint3d(1, 2, 0),
                                                    tag[0] == L'N' ? (L"W" + std::to_wstring(i)).c_str() : L"T-2", tag);
                attribute->setHeight(0.5);
                ref->appendAttribute(attribute);
                attribute->close();
            }
        }
        e->close();
    }
    const double bytes = static_cast<double>(heapInUse() - heapBefore) / static_cast<double>(count);
    ms->close();
    delete db;
    return bytes;
}

AcDbObjectId wellBlock(AcDbDatabase* db) {
    AcDbBlockTable* table = nullptr;
    db->getBlockTable(table, AcDb::kForWrite);
    AcDbObjectId id;
    if (table->getAt(L"WELL", id) != Acad::eOk) {
        auto* block = new AcDbBlockTableRecord;
        block->setName(L"WELL");
        table->add(id, block);
        block->close();
    }
    table->close();
    return id;
}

void bytesByKind(std::size_t count) {
    struct Kind {
        const char* name;
        std::size_t objectSize;  // sizeof the host class
        std::function<AcDbEntity*(std::size_t, AcDbDatabase*)> make;
    };
    const Kind kinds[] = {
        {"line", sizeof(AcDbLine),
         [](std::size_t i, AcDbDatabase*) {
             const double x = static_cast<double>(i);
             return new AcDbLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x + 7.5, 3.25, 0));
         }},
        {"polyline, 4 vertices", sizeof(AcDbPolyline),
         [](std::size_t i, AcDbDatabase*) {
             const double x = static_cast<double>(i);
             auto* p = new AcDbPolyline;
             p->addVertexAt(0, AcGePoint2d(x, 0), 0.5);
             p->addVertexAt(1, AcGePoint2d(x + 3, 0), 0, 0.1, 0.1);
             p->addVertexAt(2, AcGePoint2d(x + 3, 4), -0.25);
             p->addVertexAt(3, AcGePoint2d(x, 4));
             p->setClosed(i % 3 == 0);
             return p;
         }},
        {"block reference + 2 attributes", sizeof(AcDbBlockReference) + 2 * sizeof(AcDbAttribute),
         [](std::size_t i, AcDbDatabase* db) {
             auto* r = new AcDbBlockReference(AcGePoint3d(static_cast<double>(i), 0, 0), wellBlock(db));
             r->setRotation(0.5);
             return r;
         }},
        {"text", sizeof(AcDbText),
         [](std::size_t i, AcDbDatabase*) {
             auto* t = new AcDbText(AcGePoint3d(static_cast<double>(i), 0, 0),
                                    (L"Cable " + std::to_wstring(i) + L" \u7535\u7f06").c_str());
             t->setHeight(2.5);
             t->setRotation(0.26);
             return t;
         }},
    };
    const double point[3] = {1234.125, 56.25, 0.0};
    resbuf* xdata = acutBuildList(1001, L"VEMK_BENCH", 1000, L"route 123456", 1040, 61728.0, 1070, 56, 1010, point, 0);
    std::printf("\nheap bytes per entity by kind (%zu of each, as loaded; sizeof: the object alone)\n", count);
    std::printf("  %-32s %8s %10s %12s\n", "kind", "sizeof", "entity", "with xdata");
    for (const Kind& kind : kinds) {
        const double plain = bytesPerEntity(count, kind.make, nullptr);
        const double withXData = bytesPerEntity(count, kind.make, xdata);
        std::printf("  %-32s %8zu %10.1f %12.1f\n", kind.name, kind.objectSize, plain, withXData);
    }
    acutRelRb(xdata);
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
    bytesByKind(count / 4);
    return first && second ? 0 : 1;
}
