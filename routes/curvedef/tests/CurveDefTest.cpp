// What both curve definitions share: problem marks, wells at piece ends and
// the division of a curve and of the routes it meets.

#include "CheckMarks.h"
#include "CurveDefFixture.h"
#include "CurveDivision.h"
#include "CurveWells.h"

#include "AcDbSymbolTable.h"

#include <cmath>

namespace {

using CheckMarks = CurveDefTest;

TEST_F(CheckMarks, PiecesBelowFourOrWithinAHundredthOfItAreTooShort) {
    struct Case {
        double length;
        const wchar_t* message;
        std::vector<std::wstring> marks;
    } const kCases[] = {
        {3.99, L"", {L"管线长度过短"}},
        {4.005, L"", {L"管线长度过短"}},
        {4.02, L"", {}},
        {10, L"", {}},
        {10, L"存在重合线", {L"存在重合线"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.length);
        newDrawing();
        // True whether or not a mark is drawn, as long as the line opens.
        EXPECT_TRUE(DrawCheckMark(addLine(at(0, 0), at(c.length, 0)), c.message));
        EXPECT_EQ(markTexts(), c.marks);
    }
}

TEST_F(CheckMarks, TheTextStandsUpRightOfTheChordsMiddleWithALeaderToIt) {
    const double h = Vemk::GetSearchTol();
    ASSERT_TRUE(DrawCheckMark(addLine(at(0, 0), at(2, 0)), L""));
    const std::vector<MarkState> all = marks();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(all[0].at.isEqualTo(at(1 + 2 * h, 2 * h)));
    // Group 8 filters by layer, so the leader is the only LINE on "jcjc".
    const AcDbObjectIdArray leaders = selectAll(acutBuildList(RTDXF0, L"LINE", 8, L"jcjc", 0));
    ASSERT_EQ(leaders.length(), 1);
    AcDbObjectPointer<AcDbLine> leader(leaders[0], AcDb::kForRead);
    ASSERT_EQ(leader.openStatus(), Acad::eOk);
    EXPECT_TRUE(leader->startPoint().isEqualTo(at(1 + 2 * h, 2 * h)));
    EXPECT_TRUE(leader->endPoint().isEqualTo(at(1, 0)));
    AcDbObjectPointer<AcDbText> text(selectAll(acutBuildList(RTDXF0, L"TEXT", 0))[0], AcDb::kForRead);
    EXPECT_DOUBLE_EQ(text->height(), h);
}

// The closed square starts and ends at (0, 0), so its chord middle is there too and the text lands
// at (2h, 2h). A null id draws nothing and returns false.
TEST_F(CheckMarks, AClosedCurveIsMarkedAtItsStartAndAnUnopenableOneNotAtAll) {
    auto* square = new AcDbPolyline;
    square->addVertexAt(0, AcGePoint2d(0, 0));
    square->addVertexAt(1, AcGePoint2d(10, 0));
    square->addVertexAt(2, AcGePoint2d(10, 10));
    square->addVertexAt(3, AcGePoint2d(0, 10));
    square->setClosed(true);
    ASSERT_TRUE(DrawCheckMark(append(square), L"存在环或重合线"));
    const double h = Vemk::GetSearchTol();
    ASSERT_EQ(marks().size(), 1u);
    EXPECT_TRUE(marks()[0].at.isEqualTo(at(2 * h, 2 * h)));

    EXPECT_FALSE(DrawCheckMark(AcDbObjectId(), L""));
    EXPECT_EQ(marks().size(), 1u);
}

// When "jcjc" already exists, drawing a mark leaves its colour index 3 as it was.
TEST_F(CheckMarks, AnExistingJcjcLayerKeepsItsColour) {
    const AcDbObjectId layer = Vemk::CreateLayer(L"jcjc", 3, nullptr);
    DrawCheckMark(addLine(at(0, 0), at(1, 0)), L"");
    AcDbObjectPointer<AcDbLayerTableRecord> record(layer, AcDb::kForRead);
    ASSERT_EQ(record.openStatus(), Acad::eOk);
    EXPECT_EQ(record->color().colorIndex(), 3);
}

using CurveWells = CurveDefTest;

// A lone duct bank's end calls for "TempJcqWell"; the well is inserted at the point with the given
// rotation of 0.25.
TEST_F(CurveWells, AMissingWellIsInsertedForTheRoutesEndingThere) {
    addDuctBank({at(0, 0), at(30, 0)}, kNone, kNone);
    PlaceWellAt(at(30, 0), 0.25);
    const std::vector<WellState> all = wells();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].block, L"TempJcqWell");
    EXPECT_TRUE(all[0].at.isEqualTo(at(30, 0)));
    EXPECT_DOUBLE_EQ(all[0].rotation, 0.25);
}

// Both wells lie within 0.5 of (30, 0). The one added first stays, turned to 1.0 and scaled to
// GetWellScale, and takes the block of a single trench's well type.
TEST_F(CurveWells, OfTwoWellsOnOnePointTheSecondGoesAndTheFirstIsTurnedAndScaled) {
    addTrench({at(0, 0), at(30, 0)});
    const AcDbObjectId first = addWell(at(30, 0), L"TkWell");
    const AcDbObjectId second = addWell(at(30.2, 0), L"TkWell");
    PlaceWellAt(at(30, 0), 1.0);
    EXPECT_TRUE(isErased(second));
    ASSERT_FALSE(isErased(first));
    EXPECT_DOUBLE_EQ(rotationOf(first), 1.0);
    AcDbObjectPointer<AcDbBlockReference> well(first, AcDb::kForRead);
    const double scale = Vemk::GetWellScale();
    EXPECT_DOUBLE_EQ(well->scaleFactors().sx, scale);
    EXPECT_DOUBLE_EQ(well->scaleFactors().sz, scale);
    CArray<Vemk::Xltype> kinds;
    kinds.Add(Vemk::QgXl);
    EXPECT_EQ(blockOf(first), static_cast<LPCTSTR>(Vemk::GetWellBlackName(Vemk::GetWellType(kinds))));
}

// Once a trench also ends at (30, 0), the well type there changes, and the existing reference is
// switched to "QjWell" in place without adding a second well.
TEST_F(CurveWells, ALoneDuctBanksWellReceivingATrenchTakesTheLoadedQjWellBlock) {
    addDuctBank({at(0, 0), at(30, 0)}, kNone, kNone);
    const AcDbObjectId well = addWell(at(30, 0), L"TempJcqWell");
    addTrench({at(30, 0), at(30, 40)});
    ASSERT_TRUE(Vemk::GetBlockName(well) == L"TempJcqWell");
    PlaceWellAt(at(30, 0), 0);
    EXPECT_EQ(blockOf(well), L"QjWell");
    EXPECT_EQ(wells().size(), 1u);
}

// Two trenches and a duct bank meet at (30, 0), which calls for "TkWell", so the rule's angle of
// 2.0 replaces the requested π/2.
TEST_F(CurveWells, ATJunctionRuleTurnsOnlyTkWells) {
    addTrench({at(0, 0), at(30, 0)});
    addTrench({at(30, 0), at(60, 0)});
    addDuctBank({at(30, 0), at(30, 30)}, kNone, kNone);
    auto rule = [](const AcGePoint3d&, double& angle) {
        angle = 2.0;
        return true;
    };
    PlaceWellAt(at(30, 0), M_PI / 2, rule);
    ASSERT_EQ(wells().size(), 1u);
    EXPECT_EQ(wells()[0].block, L"TkWell");
    EXPECT_DOUBLE_EQ(wells()[0].rotation, 2.0);

    PlaceWellAt(at(30, 30), M_PI / 2, rule);  // a lone duct bank's end: no T-junction
    // The rule does not apply at (30, 30), so the second well keeps π/2.
    EXPECT_DOUBLE_EQ(wells()[1].rotation, M_PI / 2);
}

using CurveDivision = CurveDefTest;

// A line at x = 25 crosses the duct bank at (25, 0), 20 from the line's start at (25, -20), and
// the bank is replaced by two pieces. With end elevations of 10 and 12, the cut, a quarter of the
// way along, gets 10 + 0.25 × 2 = 10.5; when either end has none, the cut has none.
TEST_F(CurveDivision, ACrossedDuctBankIsDividedWithElevationsOnlyWhereBothEndsHaveThem) {
    struct Case {
        const char* label;
        double start, end;
        double middle;  // the elevation at the cut
    } const kCases[] = {
        {"both set", 10, 12, 10.5},
        {"start missing", kNone, 12, kNone},
        {"end missing", 10, kNone, kNone},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        newDrawing();
        const AcDbObjectId bank = addDuctBank({at(0, 0), at(100, 0)}, c.start, c.end);
        const AcDbObjectId curve = addLine(at(25, -20), at(25, 20));
        DivisionPoints points;
        ASSERT_TRUE(CollectDivisionPoints(curve, points));
        ASSERT_EQ(points.size(), 1u);
        EXPECT_DOUBLE_EQ(points.begin()->first, 20);
        EXPECT_TRUE(points.begin()->second.isEqualTo(at(25, 0)));
        EXPECT_TRUE(isErased(bank));
        EXPECT_EQ(routes(), (std::vector<RouteState>{
                                {L"Pg", at(0, 0), at(25, 0), L"3×3", 0.9, c.start, c.middle, 0},
                                {L"Pg", at(25, 0), at(100, 0), L"3×3", 0.9, c.middle, c.end, 0},
                            }));
    }
}

// The trench ends on the line at (50, 0): that end divides the line at distance 50, and the trench
// stays whole.
TEST_F(CurveDivision, ARouteEndingOnTheCurveDividesOnlyTheCurve) {
    const AcDbObjectId trench = addTrench({at(50, 0), at(50, 30)});
    DivisionPoints points;
    ASSERT_TRUE(CollectDivisionPoints(addLine(at(0, 0), at(100, 0)), points));
    ASSERT_EQ(points.size(), 1u);
    EXPECT_DOUBLE_EQ(points.begin()->first, 50);
    EXPECT_FALSE(isErased(trench));
}

// The line starts on the trench's middle, so the trench is split at (50, 0) into two routes and
// the point is stored at distance 0 along the line.
TEST_F(CurveDivision, ACurveEndingOnARoutesMiddleDividesOnlyTheRoute) {
    const AcDbObjectId trench = addTrench({at(0, 0), at(100, 0)});
    DivisionPoints points;
    ASSERT_TRUE(CollectDivisionPoints(addLine(at(50, 0), at(50, 30)), points));
    ASSERT_EQ(points.size(), 1u);
    EXPECT_DOUBLE_EQ(points.begin()->first, 0);
    EXPECT_TRUE(isErased(trench));
    EXPECT_EQ(routes().size(), 2u);
}

// A trench given duct-bank parameters is refused. With trench parameters it takes the new
// specification and the existing state; a plain line is refused, and the rewrite places no well.
TEST_F(CurveDivision, ACurveOfTheKindOnlyTakesTheNewParameters) {
    const AcDbObjectId trench = addTrench({at(0, 0), at(100, 0)}, L"浅沟600×500");
    RouteParams params = trenchParams(L"浅沟800×600");
    params.existing = true;
    EXPECT_FALSE(RewriteOwnKind(trench, ductBankParams()));
    ASSERT_TRUE(RewriteOwnKind(trench, params));
    EXPECT_EQ(route(trench), (RouteState{L"Qg", at(0, 0), at(100, 0), L"浅沟800×600", kNone, kNone, kNone, 1}));
    EXPECT_FALSE(RewriteOwnKind(addLine(at(0, 5), at(9, 5)), params));
    EXPECT_TRUE(wells().empty());
}

}  // namespace
