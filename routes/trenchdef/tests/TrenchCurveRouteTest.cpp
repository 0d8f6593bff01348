// One curve turned into trenches that keep its shape, divided only where
// routes meet it; the order of the chosen curves and the loop check.

#include "CurveDefFixture.h"
#include "DimManager.h"
#include "TrenchCurveRoute.h"

using namespace trenchdef;

namespace {

using TrenchCurveRoute = CurveDefTest;

// The line is replaced by a polyline, so its own id ends up erased. The first well turns along the
// direction (30,40), giving atan2(40, 30).
TEST_F(TrenchCurveRoute, ALineBecomesATwoVertexTrenchWithAWellAtEachEnd) {
    const AcDbObjectId line = addLine(at(0, 0), at(30, 40));
    DefCurveRoute(line, trenchParams());
    EXPECT_TRUE(isErased(line));
    const AcDbObjectIdArray ids = routeIds();
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(route(ids[0]), (RouteState{L"Qg", at(0, 0), at(30, 40), L"浅沟600×500", kNone, kNone, kNone, 0}));
    AcDbObjectPointer<AcDbPolyline> polyline(ids[0], AcDb::kForRead);
    ASSERT_EQ(polyline.openStatus(), Acad::eOk);
    EXPECT_EQ(polyline->numVerts(), 2u);
    const std::vector<WellState> all = wells();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NEAR(all[0].rotation, std::atan2(40, 30), 1e-9);
    EXPECT_TRUE(markTexts().empty());
}

// Centre (0,0), radius 10, from 0 to 90 degrees: it starts at (10,0) and ends at (0,10). The
// tangent at the start points along +y, giving π/2.
TEST_F(TrenchCurveRoute, AnArcBecomesOnePolylineTrenchAlongIt) {
    const AcDbObjectId arc = addArc(at(0, 0), 10, 0, 90);
    DefCurveRoute(arc, trenchParams());
    EXPECT_TRUE(isErased(arc));
    const std::vector<RouteState> all = routes();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].start, at(10, 0));
    EXPECT_EQ(all[0].end, at(0, 10));
    ASSERT_EQ(wells().size(), 2u);
    EXPECT_NEAR(wells()[0].rotation, M_PI / 2, 1e-9);  // the tangent at the arc's start
}

// The bank runs x = 40 from y = -20 to 20 and crosses the polyline's first segment at (40,0). Both
// are divided there: two bank pieces and two trench pieces make 4 routes, and the trench pieces
// come at indexes 2 and 3.
TEST_F(TrenchCurveRoute, ACrossingDividesTheCurveAndTheRouteAndOneWellStandsThere) {
    const AcDbObjectId bank = addDuctBank({at(40, -20), at(40, 20)}, 10, 12);
    const AcDbObjectId curve = addPolyline({at(0, 0), at(60, 0), at(60, 30)});
    DefCurveRoute(curve, trenchParams());
    EXPECT_TRUE(isErased(bank));
    EXPECT_TRUE(isErased(curve));
    const std::vector<RouteState> all = routes();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2], (RouteState{L"Qg", at(0, 0), at(40, 0), L"浅沟600×500", kNone, kNone, kNone, 0}));
    EXPECT_EQ(all[3].start, at(40, 0));
    EXPECT_EQ(all[3].end, at(60, 30));
    int atCrossing = 0;
    for (const WellState& w : wells()) atCrossing += w.at.isEqualTo(at(40, 0)) ? 1 : 0;
    EXPECT_EQ(atCrossing, 1);
}

// The trench ends at (50,0), the line's middle. The line is cut there into two trenches, the
// trench is kept, and they meet in a single well.
TEST_F(TrenchCurveRoute, ARouteEndingOnTheCurvesMiddleDividesOnlyTheCurve) {
    const AcDbObjectId trench = addTrench({at(50, 0), at(50, 30)});
    DefCurveRoute(addLine(at(0, 0), at(100, 0)), trenchParams());
    EXPECT_FALSE(isErased(trench));
    EXPECT_EQ(routes().size(), 3u);
    int atJunction = 0;
    for (const WellState& w : wells()) atJunction += w.at.isEqualTo(at(50, 0)) ? 1 : 0;
    EXPECT_EQ(atJunction, 1);
}

// The bank is neither a line nor an arc, so it keeps its id as the trench. The label recorded on
// it goes through DeleteDim.
TEST_F(TrenchCurveRoute, ADuctBankBecomesATrenchAndItsLabelsGo) {
    const AcDbObjectId bank = addDuctBank({at(0, 0), at(30, 0)}, kNone, kNone);
    const AcDbObjectId label = addLine(at(0, 2), at(30, 2));
    ASSERT_EQ(CDimManager(bank).dimEntRec(CDimManager::kXzDimName, label), Acad::eOk);
    DefCurveRoute(bank, trenchParams());
    EXPECT_TRUE(isErased(label));
    EXPECT_EQ(route(bank).kind, L"Qg");
    EXPECT_EQ(route(bank).gg, L"浅沟600×500");
}

// An existing trench only has its parameters rewritten: the existing flag becomes 1 and the
// specification is replaced. No wells are placed.
TEST_F(TrenchCurveRoute, ATrenchIsOnlyGivenTheNewParameters) {
    const AcDbObjectId trench = addTrench({at(0, 0), at(30, 0)}, L"浅沟400×400");
    RouteParams params = trenchParams();
    params.existing = true;
    DefCurveRoute(trench, params);
    EXPECT_EQ(route(trench), (RouteState{L"Qg", at(0, 0), at(30, 0), L"浅沟600×500", kNone, kNone, kNone, 1}));
    EXPECT_TRUE(wells().empty());
}

// The crossing at x = 2 leaves a piece from (0,0) to (2,0), and only that piece gets the
// short-length mark.
TEST_F(TrenchCurveRoute, PiecesTooShortAreMarked) {
    addTrench({at(2, -10), at(2, 10)});
    DefCurveRoute(addLine(at(0, 0), at(30, 0)), trenchParams());
    EXPECT_EQ(markTexts(), std::vector<std::wstring>{L"管线长度过短"});
}

// The bank counts as a route, so it goes first; arc and line keep their given order.
TEST_F(TrenchCurveRoute, RoutesComeFirstEachGroupInTheGivenOrder) {
    const AcDbObjectId line = addLine(at(0, 0), at(30, 0));
    const AcDbObjectId arc = addArc(at(0, 0), 10, 0, 90);
    const AcDbObjectId bank = addDuctBank({at(0, 80), at(20, 80)}, kNone, kNone);
    AcDbObjectIdArray ids;
    for (AcDbObjectId id : {arc, line, bank}) ids.append(id);
    const AcDbObjectIdArray ordered = OrderCurvesForDef(ids);
    ASSERT_EQ(ordered.length(), 3);
    EXPECT_EQ(ordered[0], bank);
    EXPECT_EQ(ordered[1], arc);
    EXPECT_EQ(ordered[2], line);
}

using LoopCheck = CurveDefTest;

TEST_F(LoopCheck, CurvesSharingBothEndsWithAnotherAreMarkedAndDropped) {
    struct Case {
        const char* label;
        int curves;                 // A, B, C: A and C from (0,0) to (30,0), B reversed
        std::vector<int> picked;    // indexes
        std::vector<int> kept;      // indexes
        size_t marks;
    } const kCases[] = {
        {"nothing picked: the later goes", 2, {}, {0}, 1},
        {"the later picked: the earlier goes", 2, {1}, {1}, 1},
        {"three: the later two go, the last marked twice", 3, {}, {0}, 3},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        newDrawing();
        AcDbObjectIdArray ids, picked;
        ids.append(addLine(at(0, 0), at(30, 0)));
        ids.append(addPolyline({at(30, 0), at(15, 10), at(0, 0)}));
        // Centre (15,-20), radius 25: the start angle lands on (0,0) and the end angle on (30,0),
        // so C has the same ends as A.
        if (c.curves == 3) ids.append(addArc(at(15, -20), 25, std::atan2(20, -15) * 180 / M_PI, std::atan2(20, 15) * 180 / M_PI));
        for (int i : c.picked) picked.append(ids[i]);
        // With three curves the pairs are (A,B), (A,C) and (B,C). The later of each is marked (B,
        // C, C), so only A is kept. C is marked twice but reported once.
        const AcDbObjectIdArray kept = CheckLoopCurves(ids, picked);
        ASSERT_EQ(static_cast<size_t>(kept.length()), c.kept.size());
        for (size_t i = 0; i < c.kept.size(); ++i) EXPECT_EQ(kept[static_cast<int>(i)], ids[c.kept[i]]);
        EXPECT_EQ(marks().size(), c.marks);
        for (const std::wstring& text : markTexts()) EXPECT_EQ(text, L"存在环或重合线");
    }
}

// The null id cannot be read, so CheckLoopCurves returns nothing even for the valid line.
TEST_F(LoopCheck, OneCurveThatCannotBeOpenedLeavesNothingToDefine) {
    AcDbObjectIdArray ids;
    ids.append(addLine(at(0, 0), at(30, 0)));
    ids.append(AcDbObjectId());
    EXPECT_TRUE(CheckLoopCurves(ids, AcDbObjectIdArray()).isEmpty());
}

}  // namespace
