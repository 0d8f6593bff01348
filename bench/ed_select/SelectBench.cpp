// Selections as the package makes them, and ALL as a user answers it (over
// 100,000 and 400,000 points). A filtered "X" selection over 200,000
// entities: one in four carries extended data of one of 50 applications; the
// filter asks for a type and an application wildcard, as the package's
// searches for its own objects do. And searches near a point, in a window and
// after a move on a street grid of cable routes (two-vertex polylines with
// extended data, wells as block references with an attribute at their ends),
// sized by the number of routes: each of these should cost the same however
// large the network.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

#include "AcDb.h"
#include "AcEd.h"

namespace {

// Builds the 200,000-point drawing once, on first call, and makes it the working database and
// current document on every call, because the other benchmarks switch both to their own drawings.
// Applications with odd index get a "DLZH_" name and even ones "Other_", so 25 of the 50 match the
// filter's wildcard.
constexpr int kEntities = 200000;
constexpr int kApps = 50;

AcDbDatabase* drawing() {
    static std::unique_ptr<AcDbDatabase> db = [] {
        auto made = std::make_unique<AcDbDatabase>();
        made->disableUndoRecording(true);
        acdbHostApplicationServices()->setWorkingDatabase(made.get());
        cadhost::setCurrentDocument(made.get());
        AcDbRegAppTable* apps = nullptr;
        // The applications are registered before any entity gets extended data, since extended
        // data names its application by group code 1001.
        made->getRegAppTable(apps, AcDb::kForWrite);
        std::vector<std::wstring> names;
        for (int i = 0; i < kApps; ++i) {
            names.push_back((i % 2 ? L"DLZH_" : L"Other_") + std::to_wstring(i));
            auto* app = new AcDbRegAppTableRecord;
            app->setName(names.back().c_str());
            apps->add(app);
            app->close();
        }
        apps->close();
        AcDbBlockTableRecord* ms = nullptr;
        acdbOpenObject(ms, made->modelSpaceId(), AcDb::kForWrite);
        for (int i = 0; i < kEntities; ++i) {
            // Points lie on a grid 1000 wide: point 2500 sits at (500, 2).
            auto* point = new AcDbPoint(AcGePoint3d(i % 1000, i / 1000, 0));
            ms->appendAcDbEntity(point);
            // Every fourth point, 50,000 in all, gets extended data for application i/4 % 50, so
            // each application gets 1000 points. The 25 "DLZH_" applications account for 25,000 of
            // them, the count FilteredSelectAll should report.
            if (i % 4 == 0) {
                resbuf* xdata = acutBuildList(1001, names[static_cast<std::size_t>(i / 4 % kApps)].c_str(), 1000,
                                              L"well", 1040, 1.5, 0);
                point->setXData(xdata);
                acutRelRb(xdata);
            }
            point->close();
        }
        ms->close();
        return made;
    }();
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    cadhost::setCurrentDocument(db.get());
    return db.get();
}

void FilteredSelectAll(benchmark::State& state) {
    drawing();
    // Group 0 asks for the entity type and the -3 section for extended data of any application
    // matching "DLZH_*". Only points with such data pass, 25,000 here.
    resbuf* filter = acutBuildList(RTDXF0, L"POINT", -3, 1001, L"DLZH_*", 0);
    Adesk::Int32 found = 0;
    for (auto _ : state) {
        ads_name ss;
        if (acedSSGet(L"X", nullptr, nullptr, filter, ss) == RTNORM) {
            acedSSLength(ss, &found);
            acedSSFree(ss);
        }
    }
    // Holds the length of the last iteration's selection, or 0 if no iteration got RTNORM.
    state.counters["found"] = found;
    acutRelRb(filter);
}
BENCHMARK(FilteredSelectAll)->Unit(benchmark::kMillisecond);

// Has the same type test as FilteredSelectAll without the extended data test, so the gap between
// the two is the cost of matching the application names.
void TypeOnlySelectAll(benchmark::State& state) {
    drawing();
    resbuf* filter = acutBuildList(RTDXF0, L"POINT", 0);
    for (auto _ : state) {
        ads_name ss;
        if (acedSSGet(L"X", nullptr, nullptr, filter, ss) == RTNORM) acedSSFree(ss);
    }
    acutRelRb(filter);
}
BENCHMARK(TypeOnlySelectAll)->Unit(benchmark::kMillisecond);

// A drawing of `count` points, made once.
AcDbDatabase* points(int count) {
    // Keeps one database per point count, made on first use; the reference into the map stays
    // valid as other sizes are added.
    static std::map<int, std::unique_ptr<AcDbDatabase>> made;
    std::unique_ptr<AcDbDatabase>& db = made[count];
    if (!db) {
        db = std::make_unique<AcDbDatabase>();
        db->disableUndoRecording(true);
        AcDbBlockTableRecord* ms = nullptr;
        acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
        for (int i = 0; i < count; ++i) {
            auto* point = new AcDbPoint(AcGePoint3d(i % 1000, i / 1000, 0));
            ms->appendAcDbEntity(point);
            point->close();
        }
        ms->close();
    }
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    cadhost::setCurrentDocument(db.get());
    return db.get();
}

// Swallows every prompt and message so that printing does not enter the timings of an interactive
// selection.
class Discarded : public cadhost::OutputSink {
public:
    void write(std::string_view) override {}
};

// ALL answered at "Select objects: ", as a user moves a whole drawing: its
// cost should grow as the drawing does, 400,000 points costing four times
// 100,000.
void UserSelectsAll(benchmark::State& state) {
    points(static_cast<int>(state.range(0)));
    Discarded quiet;
    cadhost::setOutputSink(&quiet);
    Adesk::Int32 found = 0;
    for (auto _ : state) {
        // The script is used up by each selection, so it is set again every iteration. "ALL"
        // answers the prompt and the empty line ends it.
        cadhost::editorInput().setScript({L"ALL", L""});
        ads_name ss;
        // With no mode, point or filter, the selection goes through the "Select objects: " prompt
        // and reads the scripted answers.
        if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) == RTNORM) {
            acedSSLength(ss, &found);
            acedSSFree(ss);
        }
    }
    // Resets the sink before the local one goes out of scope.
    cadhost::setOutputSink(nullptr);
    state.counters["found"] = found;
}
BENCHMARK(UserSelectsAll)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

// --- a street grid of routes ---

constexpr double kStreet = 200.0;    // junctions this far apart
// Gives a step of 200 / 4 = 50 between wells along a street.
constexpr int kRoutesPerStreet = 4;  // 50 m each

// Adds a named record to any symbol table and closes it. It is used for layers and registered
// applications, which must exist before routes and wells use them.
template <class Record>
void addRecord(AcDbSymbolTable* table, const ACHAR* name) {
    auto* record = new Record;
    record->setName(name);
    table->add(record);
    record->close();
}

// The well block: a circle and a square, and the attribute "BH".
AcDbObjectId wellBlock(AcDbDatabase* db) {
    AcDbBlockTable* blocks = nullptr;
    db->getBlockTable(blocks, AcDb::kForWrite);
    auto* block = new AcDbBlockTableRecord;
    block->setName(L"WELL");
    AcDbObjectId id;
    // The block table is closed once the record is added, then the entities are appended to the
    // record itself.
    blocks->add(id, block);
    blocks->close();
    block->appendAcDbEntity(new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 0.6));
    auto* square = new AcDbPolyline;
    for (unsigned i = 0; i < 4; ++i)
        square->addVertexAt(i, AcGePoint2d(i == 0 || i == 3 ? -0.8 : 0.8, i < 2 ? -0.8 : 0.8));
    square->setClosed(true);
    block->appendAcDbEntity(square);
    auto* number = new AcDbAttributeDefinition(AcGePoint3d(1, 1, 0), L"", L"BH", L"Number");
    number->setHeight(0.5);
    block->appendAcDbEntity(number);
    for (AcDbEntity* e : {static_cast<AcDbEntity*>(square), static_cast<AcDbEntity*>(number)}) e->close();
    block->close();
    return id;
}

// Stores the positions in `wells` in creation order, so a well's attribute number is its index
// plus one. `routes` holds the polylines' ids in the same order as they were made.
struct Network {
    std::unique_ptr<AcDbDatabase> db;
    std::vector<AcGePoint3d> wells;
    std::vector<AcDbObjectId> routes;
    double span = 0.0;  // the grid's side
};

void addWell(AcDbBlockTableRecord* space, AcDbObjectId block, const AcGePoint3d& at, int number) {
    auto* well = new AcDbBlockReference(at, block);
    space->appendAcDbEntity(well);
    // The number comes from the caller's wells.size() taken after the push, so numbering starts at
    // 1. The attribute sits at the same (1,1) offset as the definition.
    auto* bh = new AcDbAttribute(at + AcGeVector3d(1, 1, 0), std::to_wstring(number).c_str(), L"BH");
    bh->setHeight(0.5);
    well->appendAttribute(bh);
    bh->close();
    resbuf* xdata = acutBuildList(1001, L"Type__Well", 1000, L"well", 1070, 1, 0);
    well->setXData(xdata);
    acutRelRb(xdata);
    well->close();
}

// Routes along X (`duct` true) go on layer "PG" with application "Type__Pg", and routes along Y go
// on "QG" with "Type__Qg". Both layers and applications are made in network() before any route.
AcDbObjectId addRoute(AcDbBlockTableRecord* space, const AcGePoint3d& a, const AcGePoint3d& b, bool duct) {
    auto* route = new AcDbPolyline;
    route->addVertexAt(0, AcGePoint2d(a.x, a.y));
    route->addVertexAt(1, AcGePoint2d(b.x, b.y));
    AcDbObjectId id;
    space->appendAcDbEntity(id, route);
    route->setLayer(duct ? L"PG" : L"QG");
    resbuf* xdata = acutBuildList(1001, duct ? L"Type__Pg" : L"Type__Qg", 1000, L"9x9", 1040, 0.7, 0);
    route->setXData(xdata);
    acutRelRb(xdata);
    route->close();
    return id;
}

// About `routes` routes: k x k junctions, four routes along each street
// between two, a well at every route's end.
Network& network(int routes) {
    // Keeps one network per requested route count, built on first call.
    static std::map<int, Network> made;
    Network& net = made[routes];
    if (!net.db) {
        net.db = std::make_unique<AcDbDatabase>();
        AcDbDatabase* db = net.db.get();
        db->disableUndoRecording(true);
        AcDbLayerTable* layers = nullptr;
        db->getLayerTable(layers, AcDb::kForWrite);
        for (const ACHAR* name : {L"PG", L"QG", L"WELL"}) addRecord<AcDbLayerTableRecord>(layers, name);
        layers->close();
        AcDbRegAppTable* apps = nullptr;
        db->getRegAppTable(apps, AcDb::kForWrite);
        for (const ACHAR* name : {L"Type__Pg", L"Type__Qg", L"Type__Well"}) addRecord<AcDbRegAppTableRecord>(apps, name);
        apps->close();
        const AcDbObjectId block = wellBlock(db);
        int k = 2;
        while (2 * k * (k - 1) * kRoutesPerStreet < routes) ++k;
        net.span = (k - 1) * kStreet;
        AcDbBlockTableRecord* ms = nullptr;
        acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
        const double step = kStreet / kRoutesPerStreet;
        for (int row = 0; row < k; ++row) {
            for (int col = 0; col < k; ++col) {
                const AcGePoint3d junction(col * kStreet, row * kStreet, 0);
                net.wells.push_back(junction);
                addWell(ms, block, junction, static_cast<int>(net.wells.size()));
                for (const bool alongX : {true, false}) {
                    // Streets along X start from every column but the last, and streets along Y
                    // from every row but the last, so no route leaves the grid.
                    if ((alongX ? col : row) == k - 1) continue;
                    const AcGeVector3d dir = alongX ? AcGeVector3d::kXAxis : AcGeVector3d::kYAxis;
                    for (int i = 0; i < kRoutesPerStreet; ++i) {
                        const AcGePoint3d a = junction + dir * (i * step), b = junction + dir * ((i + 1) * step);
                        net.routes.push_back(addRoute(ms, a, b, alongX));
                        // Only the three inner ends of a street get a well here. The fourth end is
                        // the next junction, whose well its own loop pass adds, so no point gets
                        // two wells.
                        if (i + 1 < kRoutesPerStreet) {
                            net.wells.push_back(b);
                            addWell(ms, block, b, static_cast<int>(net.wells.size()));
                        }
                    }
                }
            }
        }
        ms->close();
    }
    acdbHostApplicationServices()->setWorkingDatabase(net.db.get());
    cadhost::setCurrentDocument(net.db.get());
    return net;
}

resbuf* routeFilter() {
    // Either of two AND groups passes: any polyline type whose extended data is of "Type__Pg", or
    // one of "Type__Qg". Wells fail both tests, being block references with "Type__Well".
    return acutBuildList(-4, L"<OR", -4, L"<AND", RTDXF0, L"*POLYLINE", -3, 1001, L"Type__Pg", -4, L"AND>", -4, L"<AND",
                         RTDXF0, L"*POLYLINE", -3, 1001, L"Type__Qg", -4, L"AND>", -4, L"OR>", 0);
}

Adesk::Int32 crossing(const AcGePoint3d& at, double half, const resbuf* filter) {
    // Builds a square of side 2 × half around `at`. A crossing selection takes entities inside or
    // touching it, so a 0.5 half-side catches the routes ending at a well.
    const ads_point a = {at.x - half, at.y - half, 0}, b = {at.x + half, at.y + half, 0};
    ads_name ss;
    Adesk::Int32 found = 0;
    if (acedSSGet(L"C", a, b, filter, ss) == RTNORM) {
        acedSSLength(ss, &found);
        acedSSFree(ss);
    }
    return found;
}

// The routes at a well, as the package finds the links of each well in turn.
void RoutesAtWell(benchmark::State& state) {
    Network& net = network(static_cast<int>(state.range(0)));
    resbuf* filter = routeFilter();
    crossing(net.wells.front(), 0.5, filter);  // the first search after opening pays for what it keeps
    std::size_t next = 0;
    Adesk::Int32 found = 0;
    for (auto _ : state) {
        found += crossing(net.wells[next], 0.5, filter);
        // Strides through the wells, wrapping at the end, so consecutive searches land far apart
        // on the grid and do not reuse a nearby result.
        next = (next + 7919) % net.wells.size();
    }
    acutRelRb(filter);
    state.counters["routes"] = static_cast<double>(net.routes.size());
    // Gives the average number of routes found at a well, about 2 for an inner well of a street
    // and up to 4 for an inner junction.
    state.counters["found/search"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(RoutesAtWell)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

// A pick on a route, unfiltered.
void PickOnRoute(benchmark::State& state) {
    Network& net = network(static_cast<int>(state.range(0)));
    crossing(net.wells.front(), 0.5, nullptr);
    std::size_t next = 0;
    for (auto _ : state) {
        // From a well where a route leaves along X, this point is 20 along that route and 0.05 off
        // its line.
        const AcGePoint3d at = net.wells[next] + AcGeVector3d(20, 0.05, 0);
        const ads_point p = {at.x, at.y, 0};
        ads_name ss;
        // With no mode and a single point, the call selects at that point as a pick.
        if (acedSSGet(nullptr, p, nullptr, nullptr, ss) == RTNORM) acedSSFree(ss);
        next = (next + 7919) % net.wells.size();
    }
    state.counters["routes"] = static_cast<double>(net.routes.size());
}
BENCHMARK(PickOnRoute)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

// The routes of one street block, in a window.
void WindowOverStreet(benchmark::State& state) {
    Network& net = network(static_cast<int>(state.range(0)));
    resbuf* filter = routeFilter();
    crossing(net.wells.front(), 0.5, filter);
    Adesk::Int32 found = 0;
    for (auto _ : state) {
        // Only entities wholly inside are taken. The 16 routes of the street block from (0,0) to
        // (200,200) fit in this window, which has a margin of 1, and the filter drops the wells.
        const ads_point a = {-1, -1, 0}, b = {kStreet + 1, kStreet + 1, 0};
        ads_name ss;
        if (acedSSGet(L"W", a, b, filter, ss) == RTNORM) {
            acedSSLength(ss, &found);
            acedSSFree(ss);
        }
    }
    acutRelRb(filter);
    state.counters["routes"] = static_cast<double>(net.routes.size());
    state.counters["found"] = found;
}
BENCHMARK(WindowOverStreet)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

// A route moved by a metre and back, then looked for at its end: the search
// after each change.
void SearchAfterMove(benchmark::State& state) {
    Network& net = network(static_cast<int>(state.range(0)));
    resbuf* filter = routeFilter();
    crossing(net.wells.front(), 0.5, filter);
    std::size_t next = 0;
    double dy = 1.0;
    for (auto _ : state) {
        AcDbEntity* route = nullptr;
        // Moves the route by dy along Y and closes it, so the search that follows runs after a
        // change to the drawing.
        if (acdbOpenAcDbEntity(route, net.routes[next], AcDb::kForWrite) == Acad::eOk) {
            AcGeMatrix3d move;
            move.setToTranslation(AcGeVector3d(0, dy, 0));
            route->transformBy(move);
            route->close();
        }
        AcDbCurve* curve = nullptr;
        AcGePoint3d end;
        // Opens the route again, read-only, to get the end point it has after the move.
        if (acdbOpenObject(curve, net.routes[next], AcDb::kForRead) == Acad::eOk) {
            curve->getEndPoint(end);
            curve->close();
        }
        benchmark::DoNotOptimize(crossing(end, 0.5, filter));
        next = (next + 7919) % net.routes.size();
        // With 7,919 routes or fewer, every wrapped index is below 7919, so the sign flips each
        // iteration and the moves alternate up and down.
        if (next < 7919) dy = -dy;
    }
    acutRelRb(filter);
    state.counters["routes"] = static_cast<double>(net.routes.size());
}
BENCHMARK(SearchAfterMove)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
