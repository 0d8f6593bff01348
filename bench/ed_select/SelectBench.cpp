// A filtered "X" selection over 200,000 entities: one in four carries extended
// data of one of 50 applications; the filter asks for a type and an
// application wildcard, as the package's searches for its own objects do.
#include <benchmark/benchmark.h>

#include <memory>

#include "AcDb.h"
#include "AcEd.h"

namespace {

constexpr int kEntities = 200000;
constexpr int kApps = 50;

AcDbDatabase* drawing() {
    static std::unique_ptr<AcDbDatabase> db = [] {
        auto made = std::make_unique<AcDbDatabase>();
        made->disableUndoRecording(true);
        acdbHostApplicationServices()->setWorkingDatabase(made.get());
        cadhost::setCurrentDocument(made.get());
        AcDbRegAppTable* apps = nullptr;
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
            auto* point = new AcDbPoint(AcGePoint3d(i % 1000, i / 1000, 0));
            ms->appendAcDbEntity(point);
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
    return db.get();
}

void FilteredSelectAll(benchmark::State& state) {
    drawing();
    resbuf* filter = acutBuildList(RTDXF0, L"POINT", -3, 1001, L"DLZH_*", 0);
    Adesk::Int32 found = 0;
    for (auto _ : state) {
        ads_name ss;
        if (acedSSGet(L"X", nullptr, nullptr, filter, ss) == RTNORM) {
            acedSSLength(ss, &found);
            acedSSFree(ss);
        }
    }
    state.counters["found"] = found;
    acutRelRb(filter);
}
BENCHMARK(FilteredSelectAll)->Unit(benchmark::kMillisecond);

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

}  // namespace

BENCHMARK_MAIN();
