// Wells moved: routes stretched after the well, duct banks across its trench
// carried along, elevations graded again, and the options of the target
// prompt. The road TESTROAD runs along the X axis, chainage = x from 0 to 200.

#include "CoreSpecifications.h"
#include "plugin/ToolsetCommands.h"
#include "ToolsetFixture.h"
#include "wells/WellMove.h"

#include "AcDbBlockReference.h"
#include "AcDbSymbolTable.h"
#include "wells/RidizIvRefAxis.h"
#include "HostDocuments.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class WellMoveTest : public ToolsetTest {
protected:
    WellMoveTest() {
        // A document of the host's, as the chainage window needs one to end a drag.
        cadhost::newDocument();
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        cadhost::setCurrentDocument(db.get());
    }
    ~WellMoveTest() override {
        cadhost::setCurrentDocument(nullptr);
        cadhost::closeAllDocuments();
    }

    // Runs the command with the answers; every one must be read.
    static void moveWith(std::vector<std::wstring> answers) {
        answer(std::move(answers));
        QGMoveWell();
        expectAllRead();
    }
    static void expectAt(const AcGePoint3d& actual, const AcGePoint3d& expected) {
        EXPECT_TRUE(actual.isEqualTo(expected, AcGeTol(1e-6, 1e-6))) << actual.x << "," << actual.y;
    }
    static void confirm(AcDbObjectId bank, double cover) {
        CVemkEntPointer<CVemkXL> route(bank, AcDb::kForWrite, false);
        route->writeZxFt(cover);
        route.object()->close();
        Vemk::SetPgElevStatus(bank, true);
    }
    static AcGePoint3d polar(const AcGePoint3d& from, double degrees, double length) {
        const double a = degrees * std::numbers::pi / 180;
        return from + AcGeVector3d(length * std::cos(a), length * std::sin(a), 0);
    }
};

TEST_F(WellMoveTest, AWellWithoutRoutesMovesAlone) {
    const AcDbObjectId well = addWell(at(10, 10));
    const AcDbObjectId trench = addTrench({at(0, 0), at(40, 0)});
    moveWith({L"10,10", L"20,30", L""});
    expectAt(positionOf(well), at(20, 30));
    expectAt(endOf(trench), at(40, 0));
    EXPECT_THAT(said(), HasSubstr(utf8(L"到点或[测量坐标(Z)/参考点(D)/线上移动(X)/垂直线移动(V)]<回车重选井>")));
}

TEST_F(WellMoveTest, ADuctBankAcrossTheTrenchIsCarriedOthersAreStretched) {
    struct Case {
        double degrees;  // the duct bank's direction from the well
        bool carried;
    } const kCases[] = {{-90, true}, {-80, true}, {-100, true}, {-79, false}, {-101, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.degrees);
        newDrawing();
        const AcDbObjectId well = addWell(at(50, 0), L"QjWell");
        const AcDbObjectId west = addTrench({at(0, 0), at(50, 0)});
        const AcDbObjectId east = addTrench({at(50, 0), at(100, 0)});
        const AcGePoint3d far = polar(at(50, 0), c.degrees, 30);
        const AcDbObjectId bank = addDuctBank({at(50, 0), far}, 10.0, 9.0);
        confirm(bank, 0.7);
        const AcDbObjectId farWell = addWell(far, L"PgJcjWell");
        moveWith({L"50,0", L"55,5", L""});
        // Carried whole or stretched, a duct bank at a moved well is to be
        // confirmed again.
        EXPECT_FALSE(Vemk::GetPgElevStatus(bank));
        expectAt(positionOf(well), at(55, 5));
        expectAt(endOf(west), at(55, 5));
        expectAt(startOf(east), at(55, 5));
        expectAt(startOf(bank), at(55, 5));
        expectAt(endOf(bank), c.carried ? far + AcGeVector3d(5, 5, 0) : far);
        expectAt(positionOf(farWell), c.carried ? far + AcGeVector3d(5, 5, 0) : far);
    }
}

// A move that would leave two wells a step apart, a route about 0 long or a
// route through the moved well is refused alike whatever gave the target,
// with a word naming the place in the way, and changes nothing; the next
// well is asked for. The T口 at (50,0) between trenches to the wells at
// (0,0) and (100,0); a lone well at (50,20); a trench from (30,-10) to
// (70,-10) between its wells.
TEST_F(WellMoveTest, AMoveThatWouldBreakTheNetworkIsRefusedInEveryForm) {
    struct Row {
        const char* name;
        std::vector<std::wstring> target;  // after the well's pick
        const char* place;                 // named as in the way
    } const kRows[] = {
        {"a point on the lone well", {L"50,20"}, "(50.000,20.000)"},
        {"a point 0.5 beside it", {L"50.5,20"}, "(50.000,20.000)"},
        {"survey coordinates beside it", {L"Z", L"19.5", L"50"}, "(50.000,20.000)"},
        {"a reference point beside it", {L"D", L"40,10", L"10.5", L"10"}, "(50.000,20.000)"},
        {"across the trench onto it", {L"V", L"50,5", L"20"}, "(50.000,20.000)"},
        {"along the trench onto its far well", {L"X", L"10,0", L"50"}, "(0.000,0.000)"},
        {"along the trench, 0.5 short of its far well", {L"X", L"10,0", L"49.5"}, "(0.000,0.000)"},
        {"onto the middle of another trench", {L"50,-10.5"}, "(50.000,-10.000)"},
    };
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        newDrawing();
        output.clear();
        const AcDbObjectId well = addWell(at(50, 0), L"TkWell");
        addWell(at(0, 0));
        addWell(at(100, 0));
        const AcDbObjectId west = addTrench({at(0, 0), at(50, 0)});
        const AcDbObjectId east = addTrench({at(50, 0), at(100, 0)});
        addWell(at(50, 20));
        addWell(at(30, -10));
        addWell(at(70, -10));
        addTrench({at(30, -10), at(70, -10)});
        std::vector<std::wstring> answers = {L"50,0"};
        answers.insert(answers.end(), row.target.begin(), row.target.end());
        answers.push_back(L"");
        moveWith(answers);
        expectAt(positionOf(well), at(50, 0));
        expectAt(endOf(west), at(50, 0));
        expectAt(startOf(east), at(50, 0));
        EXPECT_THAT(said(), HasSubstr(utf8(L"处的井或线路太近，井未移动!")));
        EXPECT_THAT(said(), HasSubstr(row.place));
    }
}

TEST_F(WellMoveTest, ADuctBankKeepsItsGradeAndIsNoLongerConfirmed) {
    struct Case {
        const char* name;
        double startElev;
        double endElev;  // at the well
    } const kCases[] = {{"both elevations", 10.0, 9.4}, {"no start elevation", kNone, 9.5}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        newDrawing();
        addWell(at(50, 0), L"PgJcjWell");
        const AcDbObjectId bank = addDuctBank({at(0, 0), at(50, 0)}, c.startElev == kNone ? 0.0 : 10.0, 9.5);
        if (c.startElev == kNone) {
            CVemkEntPointer<CVemkXL> route(bank, AcDb::kForWrite, false);
            route->writeStartElev(kNone);
        }
        confirm(bank, 0.7);
        moveWith({L"50,0", L"60,0", L""});
        expectAt(endOf(bank), at(60, 0));
        EXPECT_DOUBLE_EQ(startElevOf(bank), c.startElev);
        EXPECT_NEAR(endElevOf(bank), c.endElev, 1e-9);
        EXPECT_FALSE(Vemk::GetPgElevStatus(bank));
    }
}

TEST_F(WellMoveTest, AJunctionWellSetsTheConfirmedDuctBanksFromItsGround) {
    const AcDbObjectId well = addWell(at(50, 0), L"SANTONGWELL");
    {
        CVemkEntPointer<CVemkWell> w(well, AcDb::kForWrite, false);
        w->writeSjbg(10.0);
    }
    const AcDbObjectId confirmed = addDuctBank({at(0, 0), at(50, 0)}, 12.0, 11.0);
    confirm(confirmed, 0.7);
    const AcDbObjectId unconfirmed = addDuctBank({at(50, 0), at(100, 0)}, 11.0, 10.5);
    const AcDbObjectId noCover = addDuctBank({at(50, 0), at(50, 50)}, 11.0, 10.5);
    confirm(noCover, kNone);
    moveWith({L"50,0", L"50,10", L""});
    EXPECT_DOUBLE_EQ(endElevOf(confirmed), 10.0 - 0.7 - 1.0);  // the shipped 3×3 is 1.0 high
    EXPECT_TRUE(Vemk::GetPgElevStatus(confirmed));
    EXPECT_DOUBLE_EQ(startElevOf(unconfirmed), 11.0);
    EXPECT_FALSE(Vemk::GetPgElevStatus(unconfirmed));
    // Without a cover depth nothing is written.
    EXPECT_DOUBLE_EQ(startElevOf(noCover), 11.0);
    EXPECT_TRUE(Vemk::GetPgElevStatus(noCover));

    // Without a ground elevation every duct bank there is no longer confirmed.
    {
        CVemkEntPointer<CVemkWell> w(well, AcDb::kForWrite, false);
        w->writeSjbg(kNone);
    }
    moveWith({L"50,10", L"50,0", L""});
    EXPECT_THAT(said(), HasSubstr(utf8(L"井没有定义地面标高，移动后周围连接的排管标高将被置为无效！")));
    for (const AcDbObjectId& bank : {confirmed, noCover}) EXPECT_FALSE(Vemk::GetPgElevStatus(bank));
    EXPECT_DOUBLE_EQ(endElevOf(confirmed), 10.0 - 0.7 - 1.0);
}

TEST_F(WellMoveTest, AJunctionMoveKeepsTheDuctBanksTopsUnderTheirCover) {
    // A flat run at 8.50 beside a four-way well with its ground at 11.0 and a
    // cover of 1.0: the moved end's bottom lies the section height below the
    // cover, so that the top is the cover below the ground.
    cadhost::unloadAllPlugins();
    loadCoreSpecifications(files, L"13,2,3×3,1.0,1.0,1.3,1.0\n"
                                  L"11,2,2×2,0.75,0.75,1.05,0.75\n");
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    cadhost::setCurrentDocument(db.get());
    struct Case {
        const wchar_t* spec;
        double bottom;  // at the well after the move
    } const kCases[] = {{L"3×3", 9.0}, {L"2×2", 9.25}, {L"9×9", 10.0}};  // a name the table lacks has no height
    for (const Case& c : kCases) {
        SCOPED_TRACE(utf8(c.spec));
        newDrawing();
        const AcDbObjectId well = addWell(at(50, 0), L"SiTongWell");
        {
            CVemkEntPointer<CVemkWell> w(well, AcDb::kForWrite, false);
            w->writeSjbg(11.0);
        }
        const AcDbObjectId bank = addDuctBank({at(0, 0), at(50, 0)}, 8.5, 8.5, c.spec);
        confirm(bank, 1.0);
        moveWith({L"50,0", L"50,5", L""});
        EXPECT_DOUBLE_EQ(startElevOf(bank), 8.5);
        EXPECT_NEAR(endElevOf(bank), c.bottom, 1e-9);
        EXPECT_TRUE(Vemk::GetPgElevStatus(bank));
    }
}

TEST_F(WellMoveTest, AMaskedWellTakesItsMaskAlongAndSoDoTheFarWellsItCarries) {
    // The well between two trenches carries the duct bank across them and
    // its far well; a lone well moves too, and one whose group is no mask.
    const AcDbObjectId well = addWell(at(50, 0), L"QjWell");
    addTrench({at(0, 0), at(50, 0)});
    addTrench({at(50, 0), at(100, 0)});
    addDuctBank({at(50, 0), at(50, -30)}, 10.0, 9.0);
    const AcDbObjectId far = addWell(at(50, -30), L"PgJcjWell");
    const AcDbObjectId west = addWell(at(0, 0), L"TkWell");
    const AcDbObjectId lone = addWell(at(200, 50));
    const AcDbObjectId plain = addWell(at(200, -50));
    for (const AcDbObjectId& id : {well, far, west, lone}) addMask(id);
    addMask(plain, L"plain");
    moveWith({L"50,0", L"55,5", L"200,50", L"210,60", L"200,-50", L"190,-50", L""});
    const std::vector<AcGePoint3d> expected = {at(55, 5), at(55, -25), at(0, 0), at(210, 60), at(200, -50)};
    const std::vector<AcGePoint3d> centres = wipeoutCentres();
    ASSERT_EQ(centres.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        expectAt(centres[i], expected[i]);
    }
    expectAt(positionOf(far), at(55, -25));
    expectAt(positionOf(plain), at(190, -50));
    EXPECT_EQ(groupNames(), (std::vector<std::wstring>{L"tmcl_0", L"tmcl_1", L"tmcl_2", L"tmcl_3", L"plain"}));
}

TEST_F(WellMoveTest, AWellThatCannotFollowLeavesItsRoutesAlone) {
    const AcDbObjectId well = addWell(at(50, 0), L"QjWell");
    const AcDbObjectId trench = addTrench({at(0, 0), at(50, 0)});
    {
        AcDbObjectPointer<AcDbBlockReference> reference(well, AcDb::kForWrite);
        reference->setLayer(Vemk::GetLayer(L"locked"));
    }
    {
        AcDbLayerTable* layers = nullptr;
        db->getLayerTable(layers, AcDb::kForRead);
        AcDbLayerTableRecord* locked = nullptr;
        layers->getAt(L"locked", locked, AcDb::kForWrite);
        layers->close();
        locked->setIsLocked(true);
        locked->close();
    }
    moveWith({L"50,0", L"60,10", L""});
    expectAt(positionOf(well), at(50, 0));
    expectAt(endOf(trench), at(50, 0));
}

TEST_F(WellMoveTest, TheReferenceAxisTurnsTheDistancesAndGoes) {
    const AcDbObjectId well = addWell(at(10, 10));
    moveWith({L"10,10", L"D", L"100,100", L"", L"90", L"3", L"4", L""});
    expectAt(positionOf(well), at(96, 103));
    for (const AcDbObjectId& id : allRoutes(nullptr)) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        EXPECT_FALSE(entity.openStatus() == Acad::eOk && CRidizIvRefAxis::cast(entity.object()));
    }
}

TEST_F(WellMoveTest, AcrossTheRouteATieGoesNegativeAlongItPositive) {
    const AcDbObjectId well = addWell(at(50, 0), L"QjWell");
    addTrench({at(0, 0), at(50, 0)});
    addTrench({at(50, 0), at(100, 0)});
    // V: the direction point on the route's line.
    moveWith({L"50,0", L"V", L"20,0", L"5", L""});
    expectAt(positionOf(well), at(50, -5));
    // X: the direction point straight across the route (both trenches tie).
    newDrawing();
    const AcDbObjectId again = addWell(at(50, 0), L"QjWell");
    addTrench({at(0, 0), at(50, 0)});
    addTrench({at(50, 0), at(100, 0)});
    moveWith({L"50,0", L"X", L"50,20", L"5", L""});
    expectAt(positionOf(again), at(55, 0));
}

TEST_F(WellMoveTest, EnterAsksForAnotherWellAndEscEnds) {
    const AcDbObjectId well = addWell(at(10, 10));
    moveWith({L"10,10", L"", L"10,10", L"^C"});
    expectAt(positionOf(well), at(10, 10));
}

TEST_F(WellMoveTest, ByChainageADifferenceIsTurnedIntoAChainage) {
    addPiece(polyline({{0, 0}, {200, 0}}), L"TESTROAD", 0, true);
    const AcDbObjectId well = addWell(at(100, 20), L"QjWell");
    addTrench({at(0, 20), at(100, 20)});
    addTrench({at(100, 20), at(200, 20)});
    moveWith({L"100,20", L"X", L"", L"A", L"@ZhDiff=5", L"@ENTER", L""});
    expectAt(positionOf(well), at(105, 20));
    EXPECT_THAT(said(), HasSubstr(utf8(L"点取桩号或[编辑桩号 A ]:")));

    // A chainage the road does not reach, past either end, is said and ends
    // the command; the well stays.
    const std::string beyond = utf8(L"桩号超出井周围线路范围!");
    for (const wchar_t* typed : {L"@Zh=250", L"@Zh=-5"}) {
        SCOPED_TRACE(utf8(typed));
        const std::size_t before = said().size();
        moveWith({L"105,20", L"X", L"", L"A", typed, L"@ENTER"});
        expectAt(positionOf(well), at(105, 20));
        EXPECT_THAT(said().substr(before), HasSubstr(beyond));
    }
}

TEST_F(WellMoveTest, ByChainageADraggedPointFindsTheRouteAcrossTheRoad) {
    addPiece(polyline({{0, 0}, {200, 0}}), L"TESTROAD", 0, true);
    const AcDbObjectId well = addWell(at(100, 20), L"QjWell");
    addTrench({at(100, 20), at(150, 20)});
    // One route: the target may lie on its extension.
    moveWith({L"100,20", L"X", L"", L">80,3", L"80,3", L""});
    expectAt(positionOf(well), at(80, 20));
}

}  // namespace
