// Wells placed on routes: the split, the well standing there, the point at a
// distance from the nearer end, and "QGCreateWell" answered as a user types.

#include "wells/SelectWellDlg.h"
#include "plugin/ToolsetCommands.h"
#include "ToolsetFixture.h"
#include "plugin/ToolsetResources.h"
#include "wells/WellPlacement.h"

#include "AcDbBlockReference.h"
#include "AcEdCommandStack.h"
#include "HostServices.h"
#include "QvAcadUiBase.h"
#include "ResourceScope.h"

#include <gmock/gmock.h>

#include <numbers>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using WellPlacementTest = ToolsetTest;

// A route from (0,0) to (100,0), 100 long, is picked 3 off its line. On success the point lands on
// the route at the distance from the end nearer the pick: a pick at 90 with distance 30 is nearer
// (100,0), so x is 100 − 30 = 70. A distance of 100.5 exceeds the length, so the call fails,
// warns, and leaves the picked x of 10 as it was.
TEST_F(WellPlacementTest, APointAtADistanceIsMeasuredFromTheNearerEnd) {
    AcDbObjectId route = addTrench({at(0, 0), at(100, 0)});
    struct Case {
        double pickX, distance;
        Acad::ErrorStatus status;
        double x;
    } const kCases[] = {
        {10, 30, Acad::eOk, 30},      {90, 30, Acad::eOk, 70},
        {50, 30, Acad::eOk, 30},      // half-way counts as nearer the start
        {10, 100, Acad::eOk, 100},    // the whole length: the far end
        {90, 100, Acad::eOk, 0},      {10, 100.5, Acad::eInvalidInput, 10},
    };
    for (const Case& c : kCases) {
        // The key is unique per case, e.g. pick 90 and distance 30 give 90030, and pick 10 with
        // 100.5 gives 10100.5 against 10100 for distance 100.
        SCOPED_TRACE(c.pickX * 1000 + c.distance);
        // Each case must see only its own messages, or an earlier warning would break the
        // Not(HasSubstr) check.
        output.clear();
        AcGePoint3d p = at(c.pickX, 3);
        EXPECT_EQ(GetPointAtDistanceFromNearEnd(&route, &p, c.distance), c.status);
        EXPECT_NEAR(p.x, c.x, 1e-9);
        if (c.status == Acad::eOk) {
            EXPECT_NEAR(p.y, 0, 1e-9);
            // The length warning must appear exactly on the failing case and on no successful one.
            EXPECT_THAT(said(), Not(HasSubstr(utf8(L"输入距离大于线路长度"))));
        } else {
            EXPECT_THAT(said(), HasSubstr(utf8(L"输入距离大于线路长度")));
        }
    }
}

TEST_F(WellPlacementTest, ADuctBankSplitsAtTheWellWithTheElevationThere) {
    // The bank's polyline is 60 + 40 = 100 long, with elevation 10 at its start and 12 at its end.
    AcDbObjectId bank = addDuctBank({at(0, 0), at(60, 0), at(60, 40)}, 10.0, 12.0);
    Vemk::SetPgElevStatus(bank, true);
    {
        // These values are set on the original bank so the test can check that both pieces inherit
        // them; the braces end the pointer's life before placement reopens the entity.
        CVemkEntPointer<CVemkXL> route(bank, AcDb::kForWrite, false);
        route->writeZxFt(0.9);
        route->writeOld(1);
    }
    Vemk::WellType type = Vemk::TkWell;
    ASSERT_TRUE(PlaceWellAt(at(25, 0), &bank, &type));
    EXPECT_THAT(said(), HasSubstr(utf8(L"在点(25.000,0.000)布置井成功.")));
    // A well inside a route replaces that route with two new pieces, so the original id is erased.
    EXPECT_TRUE(isErased(bank));

    const AcDbObjectIdArray wells = allWells();
    ASSERT_EQ(wells.length(), 1);
    EXPECT_TRUE(positionOf(wells[0]).isEqualTo(at(25, 0)));
    EXPECT_EQ(blockOf(wells[0]), L"TkWell");
    EXPECT_EQ(typeOf(wells[0]), Vemk::TkWell);
    // The split point lies on the first segment, which runs along +x, so the well's rotation is 0.
    EXPECT_NEAR(rotationOf(wells[0]), 0, 1e-12);

    ASSERT_EQ(allRoutes().length(), 2);
    const AcDbObjectId first = routeFrom(at(0, 0)), second = routeFrom(at(25, 0));
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(endOf(first).isEqualTo(at(25, 0)));
    EXPECT_TRUE(endOf(second).isEqualTo(at(60, 40)));
    for (const AcDbObjectId& piece : {first, second}) {
        EXPECT_TRUE(isDuctBank(piece));
        EXPECT_TRUE(Vemk::GetPgElevStatus(piece));
        CVemkEntPointer<CVemkXL> route(piece, AcDb::kForRead, false);
        EXPECT_DOUBLE_EQ(route->readZxFt(), 0.9);
        EXPECT_EQ(route->readOld(), 1);
        EXPECT_EQ(route->readGg(), CString(L"3×3"));
    }
    // The elevation at the well is interpolated by length along the route: 25 of 100 gives 10 +
    // 0.25 × (12 − 10) = 10.5. That value ends the first piece and starts the second.
    EXPECT_DOUBLE_EQ(startElevOf(first), 10.0);
    EXPECT_DOUBLE_EQ(endElevOf(first), 10.5);
    EXPECT_DOUBLE_EQ(startElevOf(second), 10.5);
    EXPECT_DOUBLE_EQ(endElevOf(second), 12.0);
}

TEST_F(WellPlacementTest, ATrenchSplitsIntoTrenchesAndAWellOnTheVerticalTurnsWithIt) {
    // The trench runs downwards from (0,100) to (0,0), so its direction is −y.
    AcDbObjectId trench = addTrench({at(0, 100), at(0, 0)}, L"浅沟600×500");
    Vemk::WellType type = Vemk::QjWell;
    ASSERT_TRUE(PlaceWellAt(at(0, 40), &trench, &type));
    ASSERT_EQ(allRoutes().length(), 2);
    const AcDbObjectId first = routeFrom(at(0, 100)), second = routeFrom(at(0, 40));
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_FALSE(isDuctBank(first));
    EXPECT_FALSE(isDuctBank(second));
    // Elevations a trench has none of stay unset.
    EXPECT_FALSE(Vemk::IsValidData(endElevOf(first)));
    const AcDbObjectIdArray wells = allWells();
    ASSERT_EQ(wells.length(), 1);
    EXPECT_EQ(blockOf(wells[0]), L"QjWell");
    // Direction −y has angle 270°, which is 1.5π, so the well turns with the vertical route.
    EXPECT_NEAR(rotationOf(wells[0]), 1.5 * std::numbers::pi, 1e-12);
}

TEST_F(WellPlacementTest, AWellOfTheSameTypeStaysAnotherTypeIsReplaced) {
    AcDbObjectId left = addTrench({at(0, 0), at(50, 0)});
    addTrench({at(50, 0), at(100, 0)});
    // The well sits on the joint between the two trenches, at their shared end (50,0).
    const AcDbObjectId well = addWell(at(50, 0));
    Vemk::WellType tk = Vemk::TkWell;
    {
        CVemkEntPointer<CVemkWell> standing(well, AcDb::kForWrite, false);
        standing->writeType(tk);
    }
    // A pick at 50.5 finds the standing well at 50. Because it already has the requested type,
    // nothing is reported and neither trench is split.
    ASSERT_TRUE(PlaceWellAt(at(50.5, 0), &left, &tk));
    EXPECT_EQ(said(), "");
    EXPECT_EQ(allRoutes().length(), 2);

    Vemk::WellType inspection = Vemk::PgJcjWell;  // its block is loaded on demand
    ASSERT_TRUE(PlaceWellAt(at(50.5, 0), &left, &inspection));
    // The message reports the picked point, 50.5, while the existing well is retyped where it
    // stands. The well count stays 1 and the same id carries the new type and block.
    EXPECT_THAT(said(), HasSubstr(utf8(L"在点(50.500,0.000)替换井成功.")));
    EXPECT_EQ(allWells().length(), 1);
    EXPECT_EQ(typeOf(well), Vemk::PgJcjWell);
    EXPECT_EQ(blockOf(well), L"PgJcjWell");
    EXPECT_EQ(allRoutes().length(), 2);
}

// A numbered well given another kind keeps its number unless a well of the
// new kind carries it already: no two "1#排管检查井" on one plan.
TEST_F(WellPlacementTest, AWellOfAnotherKindKeepsItsNumberWhereThatKindHasItNot) {
    struct Case {
        const char* what;
        std::vector<int> inspectionNumbers;  // of the inspection wells elsewhere
        int number;
    } const kCases[] = {
        {"taken", {1, 4}, 5},
        {"free", {2, 4}, 1},
        {"no other inspection well", {}, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        newDrawing();
        AcDbObjectId left = addTrench({at(0, 0), at(50, 0)});
        addTrench({at(50, 0), at(100, 0)});
        const AcDbObjectId well = addWell(at(50, 0), L"TkWell", Vemk::TkWell, 1);
        double x = 200;
        // The extra wells are spaced 20 apart from x = 220, well clear of the routes, which end at
        // 100.
        for (int n : c.inspectionNumbers) addWell(at(x += 20, 0), L"PgJcjWell", Vemk::PgJcjWell, n);
        Vemk::WellType inspection = Vemk::PgJcjWell;
        ASSERT_TRUE(PlaceWellAt(at(50.5, 0), &left, &inspection));
        EXPECT_EQ(blockOf(well), L"PgJcjWell");
        EXPECT_EQ(numberOf(well), c.number);
    }
}

// A masked well given another kind has its mask drawn again round the new
// symbol (the outline table's at its scale 1 and turn) and over every route
// at it, also one drawn after it was masked; turned or not.
TEST_F(WellPlacementTest, AMaskedWellGivenAnotherKindHasItsMaskFitTheNewSymbol) {
    struct Row {
        const char* what;
        Vemk::WellType type;
        // These are the outline dimensions the new symbol's mask is expected to have, at scale 1.
        double e, g;  // the table's outline of its block
        double turned;
    } const kRows[] = {
        {"a four-way well", Vemk::SiTongWell, 6, 6, 0},
        {"a four-way well, turned 30°", Vemk::SiTongWell, 6, 6, std::numbers::pi / 6},
        {"an inspection well, turned 30°", Vemk::PgJcjWell, 4, 2.4, std::numbers::pi / 6},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        newDrawing();
        AcDbObjectId west = addTrench({at(0, 0), at(50, 0)});
        const AcDbObjectId east = addTrench({at(50, 0), at(100, 0)});
        const AcDbObjectId well = addWell(at(50, 0), L"TkWell", Vemk::TkWell, 1);
        {
            AcDbObjectPointer<AcDbBlockReference> reference(well, AcDb::kForWrite);
            reference->setRotation(row.turned);
        }
        // The mask is made while the well is still a TkWell, so placement must redraw it for the
        // new block.
        addMask(well);
        putOnTop(well);
        // This assumes addMask created exactly one wipeout, which becomes the first in model
        // space.
        const AcDbObjectId wipeout = EntitiesIn<AcDbWipeout>(db->modelSpaceId()).front();
        // The branch is added after the mask, so it starts out drawn above the wipeout. The order
        // checks below require placement to push every route at the well beneath the mask.
        const AcDbObjectId branch = addDuctBank({at(50, 0), at(50, 40)}, L"3×3");
        Vemk::WellType type = row.type;
        ASSERT_TRUE(PlaceWellAt(at(50, 0), &west, &type));
        const std::vector<std::vector<AcGePoint3d>> frames = wipeoutFrames();
        ASSERT_EQ(frames.size(), 1u);
        // The expected frame is the outline rectangle centred on the well and rotated by the
        // well's own turn.
        const std::vector<AcGePoint3d> expected = turnedRectangle(at(50, 0), row.e, row.g, row.turned);
        ASSERT_EQ(frames[0].size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(frames[0][i].isEqualTo(expected[i], AcGeTol(1e-9, 1e-9))) << i;
        EXPECT_TRUE(drawnInOrder({west, wipeout, well}));
        EXPECT_TRUE(drawnInOrder({east, wipeout, well}));
        EXPECT_TRUE(drawnInOrder({branch, wipeout, well}));
    }
}

TEST_F(WellPlacementTest, AWellAtAnEndOfItsRouteKeepsTheRoute) {
    AcDbObjectId route = addTrench({at(0, 0), at(100, 0)});
    Vemk::WellType type = Vemk::TkWell;
    for (const AcGePoint3d& end : {at(100, 0), at(0, 0)}) {
        // A well at either end of the route leaves nothing to split, so the route survives and
        // each end gets its own well.
        ASSERT_TRUE(PlaceWellAt(end, &route, &type));
        EXPECT_FALSE(isErased(route));
    }
    EXPECT_EQ(allWells().length(), 2);
    EXPECT_EQ(allRoutes().length(), 1);
}

TEST_F(WellPlacementTest, TheDialogChoosesByClickDoubleClickOrNotAtAll) {
    struct Case {
        std::vector<std::wstring> answers;
        int selection;
    } const kCases[] = {
        {{L"OK"}, 0},
        {{L"DBLCLK LSPGJCJ"}, 3},
        {{L"SiTong", L"OK"}, 5},
        {{L"105", L"QJ", L""}, 1},
    };
    // The dialog's template has to come from the toolset resources while the dialogs are shown.
    CResourceScope resources(toolset::toolsetResources());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.selection);
        // The scripted answers drive the dialog: "OK" alone keeps the default selection 0, and a
        // double-click both picks an item and closes the dialog.
        answer(c.answers);
        CSelectWellDlg dlg(acedGetAcadFrame());
        ASSERT_EQ(dlg.DoModal(), IDOK);
        // This fails if the dialog left any scripted answer unread.
        expectAllRead();
        EXPECT_EQ(dlg.selection(), c.selection);
    }
    answer({L"CANCEL"});
    CSelectWellDlg dlg(acedGetAcadFrame());
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(WellPlacementTest, QGCreateWellPlacesByPickAndDistanceAndRestoresTheVariables) {
    addDuctBank({at(0, 0), at(100, 0)}, 10.0, 12.0);
    addTrench({at(0, 50), at(100, 50)});
    // These values are recorded before the command runs so the test can check afterwards that the
    // command restored them.
    QvAcadUiBase::setSysVar(L"OSMODE", 16384 | 1);
    QvAcadUiBase::setSysVar(L"LTSCALE", 2.5);
    // The dialog is closed by a double-click on SanTong, then a pick near the bank is placed with
    // an empty distance. The pick at (80,50) near the trench is given distance 30 from its nearer
    // end (100,50), giving (70,50). Picks that hit no route only produce the no-route message.
    answer({L"DBLCLK SanTong", L"40,0.2", L"", L"70,60", L"80,50", L"30", L"200,200", L""});
    QGCreateWell();
    expectAllRead();
    EXPECT_THAT(said(), HasSubstr(utf8(L"没有选中线路")));
    EXPECT_THAT(said(), HasSubstr(utf8(L"在点(40.000,0.000)布置井成功.")));
    EXPECT_THAT(said(), HasSubstr(utf8(L"在点(70.000,50.000)布置井成功.")));
    EXPECT_EQ(allWells().length(), 2);
    // Each of the two placements splits one route, so 2 routes become 4.
    EXPECT_EQ(allRoutes().length(), 4);
    for (const AcDbObjectId& well : allWells()) EXPECT_EQ(blockOf(well), L"SanTongWell");
    // The bank runs from 10 to 12 over a length of 100, so a well at 40 splits it at 10 + 0.4 × 2
    // = 10.8.
    EXPECT_DOUBLE_EQ(endElevOf(routeFrom(at(0, 0))), 10.8);

    int osmode = 0;
    double ltscale = 0;
    QvAcadUiBase::getSysVar(L"OSMODE", osmode);
    QvAcadUiBase::getSysVar(L"LTSCALE", ltscale);
    EXPECT_EQ(osmode, 16384 | 1);
    EXPECT_DOUBLE_EQ(ltscale, 2.5);
}

}  // namespace
