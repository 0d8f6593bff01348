// Wells erased: the numbers of their type closed up, the two routes at a well
// joined across it, a well that branches refused.

#include "plugin/ToolsetCommands.h"
#include "ToolsetFixture.h"
#include "wells/WellErase.h"

#include "AcDbPolyline.h"
#include "AcGePoint2d.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <numbers>

using ::testing::HasSubstr;

namespace {

using WellEraseTest = ToolsetTest;

TEST_F(WellEraseTest, RepeatedVerticesGoAndAnArcAtTheJointStays) {
    struct Case {
        const char* name;
        std::vector<std::pair<AcGePoint2d, double>> vertices;
        bool closed;
        std::vector<std::pair<AcGePoint2d, double>> left;
    } const kCases[] = {
        {"a plain repeat", {{{0, 0}, 0}, {{5, 0}, 0}, {{5, 0}, 0}, {{9, 0}, 0}}, false,
         {{{0, 0}, 0}, {{5, 0}, 0}, {{9, 0}, 0}}},
        {"the arc before the joint", {{{0, 0}, 0}, {{5, 0}, 0.5}, {{5, 0}, 0}, {{9, 0}, 0}}, false,
         {{{0, 0}, 0}, {{5, 0}, 0.5}, {{9, 0}, 0}}},
        {"the arc after the joint", {{{0, 0}, 0}, {{5, 0}, 0}, {{5, 0}, 0.5}, {{9, 0}, 0}}, false,
         {{{0, 0}, 0}, {{5, 0}, 0.5}, {{9, 0}, 0}}},
        {"closed on its first vertex", {{{0, 0}, 0}, {{5, 0}, 0}, {{5, 5}, 0}, {{0, 0}, 0}}, true,
         {{{0, 0}, 0}, {{5, 0}, 0}, {{5, 5}, 0}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        AcDbPolyline polyline;
        for (const auto& [p, bulge] : c.vertices) polyline.addVertexAt(polyline.numVerts(), p, bulge);
        polyline.setClosed(c.closed);
        EXPECT_TRUE(RemoveRepeatedVertices(&polyline, 0.01, 0.001, 0.001, 0.01));
        ASSERT_EQ(polyline.numVerts(), c.left.size());
        for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
            AcGePoint2d p;
            double bulge = 0;
            polyline.getPointAt(i, p);
            polyline.getBulgeAt(i, bulge);
            EXPECT_TRUE(p.isEqualTo(c.left[i].first)) << i;
            EXPECT_DOUBLE_EQ(bulge, c.left[i].second) << i;
        }
    }
}

TEST_F(WellEraseTest, AWellWithoutRoutesGoesAndTheHigherNumbersOfItsTypeMoveDown) {
    for (int n = 1; n <= 5; ++n) addWell(at(n * 20.0, 0), L"QjWell", Vemk::QjWell, n);
    const AcDbObjectId other = addWell(at(0, 50), L"TkWell", Vemk::TkWell, 4);
    answer({L"60,0", L""});
    QGEraseWell();
    expectAllRead();
    EXPECT_TRUE(wellAt(at(60, 0)).isNull());
    EXPECT_EQ(numberOf(wellAt(at(20, 0))), 1);
    EXPECT_EQ(numberOf(wellAt(at(40, 0))), 2);
    EXPECT_EQ(numberOf(wellAt(at(80, 0))), 3);
    EXPECT_EQ(numberOf(wellAt(at(100, 0))), 4);
    EXPECT_EQ(numberOf(other), 4);
}

TEST_F(WellEraseTest, TwoDuctBanksBecomeOneBetweenTheirFarEndsWithTheirElevations) {
    struct Case {
        const char* name;
        double farElevB;  // B's elevation; the well lies at 9.0
        bool agree;
    } const kCases[] = {
        {"one grade", 8.0, true},
        {"slopes 0.01 and 0.02", 7.0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        newDrawing();
        const AcDbObjectId a = addWell(at(0, 0), L"PgJcjWell", Vemk::PgJcjWell, 1);
        const AcDbObjectId e = addWell(at(100, 0), L"PgJcjWell", Vemk::PgJcjWell, 2);
        const AcDbObjectId b = addWell(at(100, 100), L"PgJcjWell", Vemk::PgJcjWell, 3);
        const AcDbObjectId r0 = addDuctBank({at(0, 0), at(100, 0)}, 10.0, 9.0);
        const AcDbObjectId r1 = addDuctBank({at(100, 100), at(100, 0)}, c.farElevB, 9.0);
        {
            CVemkEntPointer<CVemkXL> route(r1, AcDb::kForWrite, false);
            route->writeZxFt(0.8);
        }
        answer({L"100,0", L""});
        QGEraseWell();
        expectAllRead();
        EXPECT_TRUE(isErased(e));
        EXPECT_TRUE(isErased(r0));
        EXPECT_TRUE(isErased(r1));
        const AcDbObjectIdArray routes = allRoutes();
        ASSERT_EQ(routes.length(), 1);
        const AcDbObjectId joined = routes[0];
        EXPECT_TRUE(isDuctBank(joined));
        // The routes are found in the order they leave the well: r1 (up) first.
        EXPECT_TRUE(startOf(joined).isEqualTo(at(100, 100)));
        EXPECT_TRUE(endOf(joined).isEqualTo(at(0, 0)));
        EXPECT_DOUBLE_EQ(startElevOf(joined), c.farElevB);
        EXPECT_DOUBLE_EQ(endElevOf(joined), 10.0);
        EXPECT_EQ(Vemk::GetPgElevStatus(joined), c.agree);
        CVemkEntPointer<CVemkXL> route(joined, AcDb::kForRead, false);
        EXPECT_DOUBLE_EQ(route->readZxFt(), 0.8);
        // Both far wells turn along the first far end less the second, from A to B.
        for (const AcDbObjectId& far : {a, b}) EXPECT_NEAR(rotationOf(far), 0.25 * std::numbers::pi, 1e-9);
        EXPECT_EQ(numberOf(b), 2);
    }
}

TEST_F(WellEraseTest, TwoTrenchesFollowBothAndKeepTheLargerSpecification) {
    addWell(at(50, 0), L"QjWell", Vemk::QjWell, kNoNumber);
    const AcDbObjectId r0 = addTrench({at(50, 0), at(0, 0)}, L"A");
    const AcDbObjectId r1 = addTrench({at(50, 0), at(50, 40), at(90, 40)}, L"b");
    answer({L"50,0", L""});
    QGEraseWell();
    expectAllRead();
    const AcDbObjectIdArray routes = allRoutes();
    ASSERT_EQ(routes.length(), 1);
    EXPECT_FALSE(isDuctBank(routes[0]));
    AcDbObjectPointer<AcDbPolyline> joined(routes[0], AcDb::kForRead);
    ASSERT_EQ(joined->numVerts(), 4u);
    // r1 leaves the well first (up), so the trench runs from its far end.
    const AcGePoint2d expected[] = {{90, 40}, {50, 40}, {50, 0}, {0, 0}};
    for (unsigned int i = 0; i < 4; ++i) {
        AcGePoint2d p;
        joined->getPointAt(i, p);
        EXPECT_TRUE(p.isEqualTo(expected[i])) << i;
    }
    joined.close();
    CVemkEntPointer<CVemkXL> route(routes[0], AcDb::kForRead, false);
    EXPECT_EQ(route->readGg(), CString(L"b"));
    EXPECT_TRUE(isErased(r0));
    EXPECT_TRUE(isErased(r1));
}

// The inspection well, with a duct bank on beyond, becomes a shallow well
// as the erased one was, and takes its number; its stored kind follows.
TEST_F(WellEraseTest, ATrenchMeetingADuctBankRunsToItsInspectionWellWhichTakesTheNumber) {
    const AcDbObjectId e = addWell(at(50, 0), L"QjWell", Vemk::QjWell, 3);
    const AcDbObjectId far = addWell(at(100, 0), L"PgJcjWell", Vemk::PgJcjWell, 7);
    addWell(at(100, 50), L"TempJcqWell", Vemk::TempJcqWell, 1);
    const AcDbObjectId trench = addTrench({at(0, 0), at(50, 0)}, L"浅沟600×500");
    const AcDbObjectId bank = addDuctBank({at(50, 0), at(100, 0)}, 10.0, 9.0);
    const AcDbObjectId beyond = addDuctBank({at(100, 0), at(100, 50)}, 9.0, 8.5);
    answer({L"50,0", L""});
    QGEraseWell();
    expectAllRead();
    for (const AcDbObjectId& gone : {e, trench, bank}) EXPECT_TRUE(isErased(gone));
    AcDbObjectIdArray routes = allRoutes();
    routes.remove(beyond);
    ASSERT_EQ(routes.length(), 1);
    EXPECT_FALSE(isDuctBank(routes[0]));
    EXPECT_TRUE(startOf(routes[0]).isEqualTo(at(100, 0)));
    EXPECT_TRUE(endOf(routes[0]).isEqualTo(at(0, 0)));
    CVemkEntPointer<CVemkXL> route(routes[0], AcDb::kForRead, false);
    EXPECT_EQ(route->readGg(), CString(L"浅沟600×500"));
    EXPECT_EQ(numberOf(far), 3);
    EXPECT_EQ(typeOf(far), Vemk::QjWell);
    EXPECT_EQ(blockOf(far), L"QjWell");
}

// A far well of another kind than an inspection well leaves its type's
// sequence, takes the block its one trench gives and the next number among
// the wells of that block.
TEST_F(WellEraseTest, ATrenchMeetingADuctBankRunsToItsFarWellWhichTakesTheNextNumberOfItsNewBlock) {
    const AcDbObjectId e = addWell(at(50, 0), L"QjWell", Vemk::QjWell, 3);
    const AcDbObjectId far = addWell(at(100, 0), L"TempJcqWell", Vemk::TempJcqWell, 2);
    const AcDbObjectId sameType = addWell(at(300, 300), L"TempJcqWell", Vemk::TempJcqWell, 9);
    addWell(at(400, 300), L"TempWell", Vemk::UnknownWell, 6);
    addTrench({at(0, 0), at(50, 0)}, L"浅沟600×500");
    addDuctBank({at(50, 0), at(100, 0)}, 10.0, 9.0);
    answer({L"50,0", L""});
    QGEraseWell();
    expectAllRead();
    EXPECT_TRUE(isErased(e));
    EXPECT_EQ(std::wstring(Vemk::GetBlockName(far).GetString()), L"TempWell");
    EXPECT_EQ(numberOf(far), 7);
    EXPECT_EQ(numberOf(sameType), 8);
}

TEST_F(WellEraseTest, AMaskedWellGoesWithItsMaskAndAWellThatStaysKeepsIts) {
    // West joins two trenches, east ends one; the branching well stays.
    const AcDbObjectId west = addWell(at(50, 0), L"QjWell", Vemk::QjWell, kNoNumber);
    const AcDbObjectId east = addWell(at(100, 0), L"TkWell", Vemk::TkWell, kNoNumber);
    const AcDbObjectId end = addWell(at(0, 0), L"TkWell", Vemk::TkWell, kNoNumber);
    const AcDbObjectId branching = addWell(at(200, 0), L"SanTongWell", Vemk::SanTongWell, kNoNumber);
    addTrench({at(0, 0), at(50, 0)});
    addTrench({at(50, 0), at(100, 0)});
    for (const AcGePoint3d& p : {at(150, 0), at(250, 0), at(200, 50)}) addTrench({at(200, 0), p});
    for (const AcDbObjectId& id : {west, east, end, branching}) addMask(id);
    answer({L"50,0", L"100,0", L"200,0", L""});
    QGEraseWell();
    expectAllRead();
    EXPECT_TRUE(isErased(west));
    EXPECT_TRUE(isErased(east));
    const std::vector<AcGePoint3d> centres = wipeoutCentres();
    ASSERT_EQ(centres.size(), 2u);
    EXPECT_TRUE(centres[0].isEqualTo(at(0, 0)));
    EXPECT_TRUE(centres[1].isEqualTo(at(200, 0)));
    EXPECT_EQ(groupNames(), (std::vector<std::wstring>{L"tmcl_2", L"tmcl_3"}));
}

// The far wells of two duct banks joined across an erased well turn along
// the new duct bank, and a masked one's mask turns with it: the outline
// table's 4 × 2.4 of an inspection well about (0,0), along (0,0)-(100,50).
TEST_F(WellEraseTest, AFarWellTurnedAlongTheJoinedDuctBankTurnsItsMask) {
    const AcDbObjectId far = addWell(at(0, 0), L"PgJcjWell", Vemk::PgJcjWell, kNoNumber);
    addWell(at(50, 0), L"PgJcjWell", Vemk::PgJcjWell, kNoNumber);
    addWell(at(100, 50), L"PgJcjWell", Vemk::PgJcjWell, kNoNumber);
    addDuctBank({at(0, 0), at(50, 0)}, 10.0, 9.0);
    addDuctBank({at(50, 0), at(100, 50)}, 9.0, 8.0);
    addMask(far);
    answer({L"50,0", L""});
    QGEraseWell();
    expectAllRead();
    const double turned = rotationOf(far);
    EXPECT_NEAR(std::sin(turned - std::atan2(50.0, 100.0)), 0, 1e-9);  // along the new duct bank, either way
    const std::vector<std::vector<AcGePoint3d>> frames = wipeoutFrames();
    ASSERT_EQ(frames.size(), 1u);
    const std::vector<AcGePoint3d> expected = turnedRectangle(at(0, 0), 4, 2.4, turned);
    ASSERT_EQ(frames[0].size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(frames[0][i].isEqualTo(expected[i], AcGeTol(1e-9, 1e-9))) << i;
}

TEST_F(WellEraseTest, AWellWhereThreeRoutesMeetStays) {
    const AcDbObjectId well = addWell(at(50, 0), L"SanTongWell", Vemk::SanTongWell, 1);
    addTrench({at(0, 0), at(50, 0)});
    addTrench({at(50, 0), at(100, 0)});
    addTrench({at(50, 0), at(50, 50)});
    answer({L"50,0", L""});
    QGEraseWell();
    expectAllRead();
    EXPECT_THAT(said(), HasSubstr(utf8(L"有支线依赖于该井，无法执行删除操作")));
    EXPECT_FALSE(isErased(well));
    EXPECT_EQ(allRoutes().length(), 3);
}

// Two routes whose far ends meet in one well would join into a route from
// that well back to it: the well at (330,120) stays with both, nothing is
// added, and the place is named; whatever the kinds of the two, whether they
// run out and back over each other or round a loop, and whichever way each
// was drawn.
TEST_F(WellEraseTest, AWellWhoseTwoRoutesEndInOneFarWellStays) {
    using Points = std::initializer_list<AcGePoint3d>;
    const Points out = {at(300, 120), at(330, 120)}, back = {at(330, 120), at(300, 120)};
    const Points round = {at(330, 120), at(315, 140), at(300, 120)};
    struct Row {
        const char* name;
        std::function<void()> routes;
    } const kRows[] = {
        {"two duct banks out and back", [&] { addDuctBank(out, 10.0, 9.8); addDuctBank(back, 9.8, 10.0); }},
        {"two trenches out and back", [&] { addTrench(out); addTrench(back); }},
        {"a trench out, a duct bank back", [&] { addTrench(out); addDuctBank(back, 9.8, 10.0); }},
        {"two trenches round a loop, both from the far well", [&] { addTrench(out); addTrench({at(300, 120), at(315, 140), at(330, 120)}); }},
        {"two duct banks round a loop", [&] { addDuctBank(back, 10.0, 9.8); addDuctBank(round, 9.8, 10.0); }},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        newDrawing();
        output.clear();
        addWell(at(300, 120), L"TempJcqWell", Vemk::TempJcqWell, 1);
        const AcDbObjectId well = addWell(at(330, 120), L"PgJcjWell", Vemk::PgJcjWell, 1);
        row.routes();
        const AcDbObjectIdArray before = allRoutes();
        answer({L"330,120", L""});
        QGEraseWell();
        expectAllRead();
        EXPECT_THAT(said(), HasSubstr(utf8(L"该井两条线路的另一端都在(300.000,120.000)处，合并后线路首尾相接，无法执行删除操作")));
        EXPECT_FALSE(isErased(well));
        EXPECT_EQ(numberOf(well), 1);
        EXPECT_EQ(allRoutes(), before);
    }
}

}  // namespace
