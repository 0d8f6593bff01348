/*
 * Checks that forEachXDataApp gives a visitor each application name in an entity's extended data.
 * Names come in chain order and in the registered spelling, not the spelling used in the chain. A
 * binary chunk between groups is not taken for a name, and the walk ends as soon as the visitor
 * returns false. A null entity is accepted.
 */
#include "XDataApps.h"

#include <string>
#include <vector>

#include "DbFixture.h"

namespace {

class XDataApps : public DbTest {
protected:
    // The visitor returns false once stopAfter names are collected, so with stopAfter 2 the third
    // name is never visited.
    std::vector<std::string> apps(AcDbObjectId id, std::size_t stopAfter = 100) {
        std::vector<std::string> names;
        AcDbObjectPointer<AcDbPoint> point(id, AcDb::kForRead);
        cadhost::forEachXDataApp(point.object(), [&](std::string_view app) {
            names.emplace_back(app);
            return names.size() < stopAfter;
        });
        return names;
    }
};

TEST_F(XDataApps, NamesAsRegisteredInOrderUntilTheVisitorStops) {
    registerApp(L"Vemk");
    registerApp(L"道路");
    registerApp(L"Other");
    AcDbObjectId bare = addPoint(0, 0);
    EXPECT_TRUE(apps(bare).empty());

    AcDbObjectId id = addPoint(1, 1);
    // Data that reads like an application group is passed over as data.
    char bytes[] = {static_cast<char>(0xE9), 0x03, 0, 0};
    ads_binary chunk{sizeof bytes, bytes};
    {
        AcDbObjectPointer<AcDbPoint> point(id, AcDb::kForWrite);
        RbChain xdata(acutBuildList(1001, L"VEMK", 1000, L"Type__", 1004, &chunk, 1001, L"道路", 1040, 2.5, 1001,
                                    L"other", 1000, L"1001", 0));
        ASSERT_EQ(point->setXData(xdata.get()), Acad::eOk);
    }
    EXPECT_EQ(apps(id), (std::vector<std::string>{"Vemk", "\xe9\x81\x93\xe8\xb7\xaf", "Other"}));
    // The visitor's false return after the second name ends the walk, so Other is never reached.
    EXPECT_EQ(apps(id, 2).size(), 2u);
    cadhost::forEachXDataApp(nullptr, [](std::string_view) { return true; });
}

}  // namespace
