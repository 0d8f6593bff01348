// The drawing loop and its options driven by answer lines: points, keywords,
// Enter and Esc as a user types them.

#include "PositionOptions.h"
#include "RouteDrawLoop.h"
#include "NetworkInvariants.h"
#include <gmock/gmock.h>
#include "RouteNetworkFixture.h"

#include "AcDbLine.h"
#include "DimManager.h"
#include "ArxDbgRbList.h"
#include "CommandLineOutput.h"
#include "QvAcadUiBase.h"
#include "QvSelSet.h"
#include "TextEncoding.h"

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

class RouteDrawing : public RouteNetworkTest {
protected:
    void answer(std::vector<std::wstring> lines) { cadhost::editorInput().setScript(std::move(lines)); }

    // Runs the loop on the answers, the whole of them read.
    void draw(std::vector<std::wstring> lines, const RouteParams& params) {
        answer(std::move(lines));
        CRouteDrawLoop(params).Run();
        EXPECT_FALSE(cadhost::editorInput().failed()) << cadhost::wideToUtf8(cadhost::editorInput().failedText());
    }

    // The routes of the drawing (erased ones left out), in creation order.
    std::vector<RouteState> routes() const { return states(Vemk::BulidXlSelFilter()); }
    AcDbObjectIdArray wells() const {
        const ArxDbgRbList filter(Vemk::BulidWellSelFilter());
        CQvSelSet set;
        AcDbObjectIdArray ids;
        if (set.allSelect(filter.data()) == 0) set.asArray(ids);
        return ids;
    }
    bool wellAt(double x, double y) const {
        AcDbObjectIdArray found;
        return Vemk::FindWell(at(x, y), found, -1);
    }

    static double sysVar(const wchar_t* name) {
        double value = -1;
        QvAcadUiBase::getSysVar(name, value);
        return value;
    }
    void setSnap(double angle, int ortho) {
        QvAcadUiBase::setSysVar(L"SNAPANG", angle);
        QvAcadUiBase::setSysVar(L"ORTHOMODE", ortho);
    }

    cadhost::CapturedOutput output;

private:
    std::vector<RouteState> states(resbuf* filterChain) const {
        const ArxDbgRbList filter(filterChain);
        CQvSelSet set;
        AcDbObjectIdArray ids;
        if (set.allSelect(filter.data()) == 0) set.asArray(ids);
        std::vector<RouteState> all;
        for (const AcDbObjectId& id : ids) all.push_back(route(id));
        return all;
    }
};

AcGePoint3d polar(const AcGePoint3d& from, double degrees, double distance) {
    const double a = degrees * M_PI / 180;
    return from + AcGeVector3d(std::cos(a), std::sin(a), 0) * distance;
}

TEST_F(RouteDrawing, PointByPointAWellAtEveryVertex) {
    draw({L"0,0", L"10,0", L"10,10", L"", L"^C"}, trenchParams());
    const std::vector<RouteState> drawn = routes();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], (RouteState{L"Qg", at(0, 0), at(10, 0), L"浅沟600×500", 0, kNone, kNone, 0}));
    EXPECT_EQ(drawn[1].end, at(10, 10));
    EXPECT_EQ(wells().length(), 3);
    EXPECT_TRUE(wellAt(0, 0) && wellAt(10, 0) && wellAt(10, 10));
}

TEST_F(RouteDrawing, EnterAtTheFirstPromptDrawsNothingAndRestoresTheSnap) {
    setSnap(0.5, 0);
    draw({L"S", L"Z", L""}, trenchParams());
    EXPECT_TRUE(routes().empty());
    EXPECT_DOUBLE_EQ(sysVar(L"SNAPANG"), 0.5);
    EXPECT_DOUBLE_EQ(sysVar(L"ORTHOMODE"), 0);
}

TEST_F(RouteDrawing, AStartWithoutASegmentIsTakenBack) {
    const std::vector<std::vector<std::wstring>> kCases = {
        {L"0,0", L"", L"^C"},              // Enter at the next point
        {L"0,0", L"U", L"^C"},             // undo of the start well
        {L"0,0", L"^C"},                   // Esc
    };
    for (const auto& lines : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(lines[1]));
        draw(lines, trenchParams());
        EXPECT_TRUE(wells().isEmpty());
        EXPECT_TRUE(routes().empty());
    }
}

TEST_F(RouteDrawing, UndoTakesBackTheLastVertexThenTheStart) {
    draw({L"0,0", L"10,0", L"20,0", L"U", L"", L"^C"}, trenchParams());
    ASSERT_EQ(routes().size(), 1u);
    EXPECT_EQ(routes()[0].end, at(10, 0));
    EXPECT_FALSE(wellAt(20, 0));

    draw({L"50,0", L"U", L"60,0", L"70,0", L"", L"^C"}, trenchParams());
    EXPECT_FALSE(wellAt(50, 0));
    ASSERT_EQ(routes().size(), 2u);
    EXPECT_EQ(routes()[1].start, at(60, 0));
}

TEST_F(RouteDrawing, ARouteStartedOnARouteSplitsItAndTheLastWellIsRetypedAtTheEnd) {
    const AcDbObjectId trench = addTrench({at(0, 0), at(100, 0)});
    draw({L"40,0", L"40,30", L"", L"^C"}, trenchParams());
    EXPECT_TRUE(isErased(trench));
    EXPECT_EQ(routes().size(), 3u);
    AcDbObjectIdArray found;
    ASSERT_TRUE(Vemk::FindWell(at(40, 30), found, -1));
    // One trench ends there: the route was counted for a segment that never came.
    EXPECT_EQ(blockOf(found[0]), L"TempWell");
    ASSERT_TRUE(Vemk::FindWell(at(40, 0), found, -1));
    EXPECT_EQ(blockOf(found[0]), L"TempWell");
}

TEST_F(RouteDrawing, TurnsGoToTheSideOfThePick) {
    struct Case {
        const wchar_t* label;
        std::vector<std::wstring> turn;
        AcGePoint3d end;
    } const kCases[] = {
        {L"R 20, right", {L"R", L"20", L"15,-5"}, polar(at(10, 0), -20, 10)},
        {L"R 20, ahead", {L"R", L"20", L"20,0"}, polar(at(10, 0), 20, 10)},
        {L"R 20, behind", {L"R", L"20", L"0,0"}, polar(at(10, 0), 20, 10)},
        {L"45, left", {L"F", L"12,5"}, polar(at(10, 0), 45, 10)},
        {L"90, right", {L"J", L"12,-5"}, polar(at(10, 0), -90, 10)},
        {L"22.5, right", {L"O", L"12,-5"}, polar(at(10, 0), -22.5, 10)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.label));
        newDrawing();
        std::vector<std::wstring> lines{L"0,0", L"10,0", L"F"};
        lines.insert(lines.end(), c.turn.begin(), c.turn.end());
        lines.insert(lines.end(), {L"10", L"", L"^C"});
        draw(lines, trenchParams());
        ASSERT_EQ(routes().size(), 2u);
        EXPECT_TRUE(routes()[1].end.isEqualTo(c.end, AcGeTol(1e-9, 1e-9))) << routes()[1];
    }
}

TEST_F(RouteDrawing, TheFirstDirectionIsAbsolute) {
    draw({L"0,0", L"F", L"30", L"10", L"", L"^C"}, trenchParams());
    ASSERT_EQ(routes().size(), 1u);
    EXPECT_TRUE(routes()[0].end.isEqualTo(polar(at(0, 0), 30, 10), AcGeTol(1e-9, 1e-9)));
}

TEST_F(RouteDrawing, AParallelFollowsTheLineInTheDirectionMeant) {
    append(new AcDbLine(at(100, 50), at(0, 50)));  // drawn east to west
    answer({L"50,50", L"10", L"5"});
    CRouteDrawLoop loop(trenchParams());
    AcGePoint3d point;
    ASSERT_EQ(loop.ParallelLineOption(at(0, 0), point), 3);
    EXPECT_TRUE(point.isEqualTo(at(5, 0)));
}

TEST_F(RouteDrawing, TheSnapAngleOption) {
    append(new AcDbLine(at(0, 0), at(10, 10)));
    struct Case {
        const wchar_t* label;
        std::vector<std::wstring> lines;
        int result;
        double snap;
    } const kCases[] = {
        {L"picked line", {L"5,5"}, 1, M_PI / 4},
        {L"typed", {L"I", L"30"}, 1, M_PI / 6},
        {L"horizontal", {L"Z"}, 1, 0},
        {L"Esc", {L"^C"}, 0, 0.25},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.label));
        setSnap(0.25, 0);
        answer(c.lines);
        EXPECT_EQ(CRouteDrawLoop(trenchParams()).SnapAngleOption(), c.result);
        EXPECT_NEAR(sysVar(L"SNAPANG"), c.snap, 1e-12);
        EXPECT_EQ(sysVar(L"ORTHOMODE"), c.result);
    }
}

TEST_F(RouteDrawing, AReferencePointOffsetsAlongItsAxesAndLeavesNoSymbol) {
    struct Case {
        const wchar_t* label;
        std::vector<std::wstring> lines;
        int result;
        AcGePoint3d point;
    } const kCases[] = {
        {L"3, 4", {L"10,10", L"3", L"4"}, 3, at(13, 14)},
        {L"turned 90", {L"10,10", L"Z", L"90", L"3", L"4"}, 3, at(6, 13)},
        {L"Esc at Y", {L"10,10", L"3", L"^C"}, 0, at(0, 0)},
        {L"Enter", {L""}, 1, at(0, 0)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.label));
        answer(c.lines);
        AcGePoint3d point;
        EXPECT_EQ(ReferencePointOption(point), c.result);
        EXPECT_TRUE(point.isEqualTo(c.point, AcGeTol(1e-9, 1e-9)));
        CQvSelSet everything;
        EXPECT_EQ(everything.allSelect(nullptr), 1);  // the symbol is gone
    }
}

TEST_F(RouteDrawing, AReferenceLineGivesThePointAtTheDistanceOnThePicksSide) {
    append(new AcDbLine(at(0, 0), at(100, 0)));
    answer({L"50,0", L"2", L"40,10"});
    AcGePoint3d point(1, 1, 5);
    ASSERT_EQ(ReferenceLineOption(point), 3);
    EXPECT_TRUE(point.isEqualTo(at(40, 2)));
}

TEST_F(RouteDrawing, OnAnExistingRoute) {
    addTrench({at(0, 0), at(100, 0)});
    struct Case {
        const wchar_t* label;
        std::vector<std::wstring> lines;
        AcGePoint3d point;
    } const kCases[] = {
        {L"picked point", {L"30,0", L""}, at(30, 0)},
        {L"nearer end", {L"30,0", L"E"}, at(0, 0)},
        {L"0 from the nearer end", {L"30,0", L"D", L"0"}, at(0, 0)},
        {L"the whole length", {L"30,0", L"D", L"100"}, at(100, 0)},
        {L"from the far side", {L"80,0", L"D", L"10"}, at(90, 0)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.label));
        answer(c.lines);
        AcGePoint3d point;
        EXPECT_EQ(ExistingRouteOption(point), 3);
        EXPECT_TRUE(point.isEqualTo(c.point, AcGeTol(1e-9, 1e-9)));
    }
}

TEST_F(RouteDrawing, SurveyCoordinatesWithoutSurveyDataSwapXAndY) {
    answer({L"100", L"200"});
    AcGePoint3d point(0, 0, 7);
    ASSERT_EQ(SurveyCoordOption(point), 3);
    EXPECT_TRUE(point.isEqualTo(AcGePoint3d(200, 100, 7)));
}

// The offset is remembered for the plug-in's life: all of it in one test.
TEST_F(RouteDrawing, AChainageAndAnOffsetRememberedFromUseToUse) {
    registerApp(L"DLZH_R1");
    const AcDbObjectId road = addPolyline({at(0, 0), at(200, 0)});
    {
        AcDbObjectPointer<AcDbEntity> axis(road, AcDb::kForWrite);
        resbuf* xdata = acutBuildList(1001, L"DLZH_R1", 1000, L"R1", 1040, 0.0, 1070, 1, 0);
        axis->setXData(xdata);
        acutRelRb(xdata);
    }
    AcGePoint3d point;
    // The first use insists on an offset.
    answer({L"50", L"", L"5", L"50,10"});
    ASSERT_EQ(ChainageOption(true, point), 3);
    EXPECT_TRUE(point.isEqualTo(at(50, 5), AcGeTol(1e-9, 1e-9)));
    // Then Enter keeps it; the side follows the pick.
    answer({L"30", L"", L"30,-10"});
    ASSERT_EQ(ChainageOption(false, point), 3);
    EXPECT_TRUE(point.isEqualTo(at(30, -5), AcGeTol(1e-9, 1e-9)));
    // A chainage off the road is refused and asked again.
    answer({L"250", L"120", L"2", L"0,10"});
    ASSERT_EQ(ChainageOption(false, point), 3);
    EXPECT_TRUE(point.isEqualTo(at(120, 2), AcGeTol(1e-9, 1e-9)));
    // At the road's end the side is picked beyond it, where the road gives
    // no chainage: the pick's side of the road's direction still holds.
    for (const auto& [side, expected] : {std::pair{L"205,10", at(200, 2)}, std::pair{L"205,-10", at(200, -2)}}) {
        answer({L"200", L"", side});
        ASSERT_EQ(ChainageOption(false, point), 3);
        EXPECT_TRUE(point.isEqualTo(expected, AcGeTol(1e-9, 1e-9))) << side;
    }
}

// A route ending within the pick reach of another route ends on it: the
// other route is cut there and a well joins the three pieces. Ends farther
// off cut nothing or cross it as any segment does.
TEST_F(RouteDrawing, AnEndNearARouteEndsOnItWithAWellJoiningThePieces) {
    struct Case {
        const wchar_t* end;
        AcGePoint3d lastWell;
    } const kCases[] = {
        {L"58.8,-50", at(60, -50)},  // 1.2 short: onto the branch
        {L"61,-50", at(60, -50)},    // 1 past: back onto it
        {L"58,-50", at(58, -50)},    // 2 short: left alone
        {L"62,-50", at(62, -50)},    // 2 past: crossed, then on
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(cadhost::wideToUtf8(c.end));
        newDrawing();
        addWell(at(60, -20), L"TempWell");
        addWell(at(60, -60), L"TempWell");
        addTrench({at(60, -20), at(60, -60)});
        draw({L"30,-50", c.end, L"", L"^C"}, trenchParams());
        EXPECT_TRUE(wellAt(c.lastWell.x, c.lastWell.y));
        EXPECT_THAT(NetworkProblems(), ::testing::IsEmpty());
    }
}

// Segments that meet the network beside a well meet it in the well, bent or
// straight, whatever they pass first: the trench of the issue bent through
// a well that another trench ends in leaves no piece over that trench, one
// ending 1.6 from a well and 0.78 beside its duct bank ends in the well, and
// an end put on a polyline trench's middle cuts it, a well passed or not.
TEST_F(RouteDrawing, ASegmentMeetingTheNetworkBesideAWellMeetsItInTheWell) {
    struct Case {
        const char* what;
        std::function<void()> build;
        std::vector<std::wstring> lines;
        RouteParams params;
        AcGePoint3d well;  // a well the new route ends in
    } const kCases[] = {
        {"bent through a well a trench ends in",
         [this] {
             addWell(at(200, 40));
             addWell(at(200, 80));
             addTrench({at(200, 40), at(200, 80)});
         },
         {L"225.817,40.981", L"201.414,41.414", L"181.961,21.961", L"", L"^C"}, trenchParams(), at(200, 40)},
        {"ending 1.6 from a well and 0.78 beside its duct bank",
         [this] {
             addWell(at(100, 0), L"TempJcqWell");
             addWell(at(140, 0), L"TempJcqWell");
             addDuctBank({at(100, 0), at(140, 0)}, kNone, kNone);
         },
         {L"101.397,20", L"101.397,0.78", L"", L"^C"}, trenchParams(), at(100, 0)},
        {"onto a polyline trench after a well passed",
         [this] {
             addWell(at(0, 0));
             addWell(at(50, 50));
             addTrench({at(0, 0), at(50, 0), at(50, 50)});
             addWell(at(20, -20));
             addWell(at(60, -20));
             addTrench({at(20, -20), at(60, -20)});
         },
         {L"20,-40", L"20,0", L"", L"^C"}, ductBankParams(), at(20, 0)},
        {"onto a polyline trench, no well passed",
         [this] {
             addWell(at(0, 0));
             addWell(at(50, 50));
             addTrench({at(0, 0), at(50, 0), at(50, 50)});
         },
         {L"20,-40", L"20,0", L"", L"^C"}, ductBankParams(), at(20, 0)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        newDrawing();
        setOutputScale(500);
        c.build();
        draw(c.lines, c.params);
        EXPECT_THAT(NetworkProblems(), ::testing::IsEmpty());
        EXPECT_TRUE(wellAt(c.well.x, c.well.y));
        int endingThere = 0;
        for (const RouteState& r : routes()) endingThere += r.start.isEqualTo(c.well) || r.end.isEqualTo(c.well);
        EXPECT_GE(endingThere, 2);
    }
}

// "回退(U)" gives back what the segment changed as the host's U does: the
// route it cut whole, with its label and the label's records; the well it
// passed with its block, the kind it stored and its number.
TEST_F(RouteDrawing, UndoGivesBackTheRouteCutWithItsLabelsAndTheWellPassedWithItsNumber) {
    addWell(at(0, 0));
    addWell(at(100, 0));
    const AcDbObjectId trench = addTrench({at(0, 0), at(100, 0)});
    const AcDbObjectId text = append(new AcDbLine(at(40, 3), at(60, 3)));
    ASSERT_EQ(CDimManager(trench).dimEntRec(L"TestDim", text), Acad::eOk);
    // A T口 as QGCreateWell leaves it, number 3; a well of no kind elsewhere
    // carries 3 too, so that turned that kind it would take another.
    const AcDbObjectId passed = addWell(at(50, 30), L"TkWell");
    addWell(at(90, 30));
    addTrench({at(50, 30), at(90, 30)});
    const AcDbObjectId other = addWell(at(200, 200));
    for (const auto& [well, type] : {std::pair{passed, static_cast<int>(Vemk::TkWell)}, std::pair{other, 0}}) {
        CVemkEntPointer<CVemkWell> w(well, AcDb::kForWrite, false);
        w->writeBh(3);
        if (type) w->writeType(type);
    }
    draw({L"50,-20", L"50,60", L"U", L"", L"^C"}, trenchParams());
    EXPECT_FALSE(isErased(trench));
    EXPECT_FALSE(isErased(text));
    // Its records name the label again, which stands.
    EXPECT_THAT(NetworkProblems(), ::testing::IsEmpty());
    EXPECT_EQ(blockOf(passed), L"TkWell");
    CVemkEntPointer<CVemkWell> w(passed, AcDb::kForRead, false);
    EXPECT_EQ(w->readBh(), 3);
    EXPECT_EQ(w->readType(), static_cast<int>(Vemk::TkWell));
    w.object()->close();
    EXPECT_EQ(routes().size(), 2u);
}

// A well the new route turns into another kind keeps its number unless a
// well of that kind carries it: then it takes that kind's next.
TEST_F(RouteDrawing, AWellTurnedAnotherKindTakesAFreeNumberOfIt) {
    auto numbered = [&](const AcGePoint3d& p, const wchar_t* block, int number) {
        const AcDbObjectId id = addWell(p, block);
        CVemkEntPointer<CVemkWell> w(id, AcDb::kForWrite, false);
        w->writeBh(number);
        return id;
    };
    const AcDbObjectId threeWay = numbered(at(0, 0), L"SanTongWell", 1);
    for (const AcGePoint3d& p : {at(40, 0), at(0, 40), at(-40, 0)}) {
        addWell(p, L"TempJcqWell");
        addDuctBank({at(0, 0), p}, kNone, kNone);
    }
    numbered(at(100, 100), L"TempWell", 1);
    addWell(at(140, 100), L"TempWell");
    addTrench({at(100, 100), at(140, 100)});
    draw({L"0,0", L"0,-30", L"", L"^C"}, trenchParams());
    EXPECT_EQ(blockOf(threeWay), L"TempWell");
    CVemkEntPointer<CVemkWell> w(threeWay, AcDb::kForRead, false);
    EXPECT_EQ(w->readBh(), 2);
    w.object()->close();
    EXPECT_THAT(NetworkProblems(), ::testing::IsEmpty());
}

}  // namespace
