// One curve turned into straight duct banks between its key points, wells at
// every key point, the order of the chosen curves and the overlap check.

#include "CurveDefFixture.h"
#include "DimManager.h"
#include "DuctCurveRoute.h"

#include <cmath>

using namespace ductdef;

namespace {

class DuctCurveRoute : public CurveDefTest {
protected:
    // Returns the pieces DefCurveRoute reports, so each test can check both the drawing and what
    // the caller gets; the parameters default to ductBankParams().
    AcDbObjectIdArray define(AcDbObjectId curve, const RouteParams& params = ductBankParams()) {
        AcDbObjectIdArray pieces;
        DefCurveRoute(curve, pieces, params);
        return pieces;
    }
};

TEST_F(DuctCurveRoute, PolylinesUpToFiftyLongAreOneDuctBankLongerOnesOnePerStretch) {
    struct Case {
        const char* label;
        double cornerX;  // the polyline runs (0,0) → (cornerX,10) → (2·cornerX,0)
        size_t banks, wells;
    } const kCases[] = {
        {"40 long", 16.4, 1, 2},
        {"60 long", 25, 2, 3},
    };
    // In the first case each leg is √(16.4² + 10²) ≈ 19.2, about 38.4 in all, which gives one bank
    // and two wells. In the second each leg is √(25² + 10²) ≈ 26.9, about 53.9 in all, which gives
    // one bank per leg and a well at each of the three vertices.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        newDrawing();
        const AcDbObjectId curve = addPolyline({at(0, 0), at(c.cornerX, 10), at(2 * c.cornerX, 0)});
        const AcDbObjectIdArray pieces = define(curve);
        EXPECT_TRUE(isErased(curve));
        EXPECT_EQ(static_cast<size_t>(pieces.length()), c.banks);
        EXPECT_EQ(routes().size(), c.banks);
        EXPECT_EQ(wells().size(), c.wells);
        // The first bank ends at the polyline's far end when it is the only one, and at the corner
        // otherwise. "2×3" and 0.7 are what ductBankParams() gives by default.
        EXPECT_EQ(route(pieces[0]), (RouteState{L"Pg", at(0, 0), c.banks == 1 ? at(2 * c.cornerX, 0) : at(c.cornerX, 10),
                                                L"2×3", 0.7, kNone, kNone, 0}));
    }
}

TEST_F(DuctCurveRoute, AnArcBecomesOneDuctBankAlongItsChordTurnedWellsAtItsEnds) {
    // The arc has centre (0,0), radius 10 and runs from 0 to 90 degrees, so its ends are (10,0)
    // and (0,10) and the single bank lies along the chord between them.
    const AcDbObjectIdArray pieces = define(addArc(at(0, 0), 10, 0, 90));
    ASSERT_EQ(pieces.length(), 1);
    EXPECT_EQ(route(pieces[0]).start, at(10, 0));
    EXPECT_EQ(route(pieces[0]).end, at(0, 10));
    const std::vector<WellState> all = wells();
    ASSERT_EQ(all.size(), 2u);
    // The chord from (10,0) to (0,10) points at 3π/4, and the first well is turned to that angle.
    EXPECT_NEAR(all[0].rotation, 3 * M_PI / 4, 1e-9);
    EXPECT_EQ(all[0].block, L"TempJcqWell");
}

TEST_F(DuctCurveRoute, ADuctBankIsOnlyGivenTheNewParameters) {
    const AcDbObjectId bank = addDuctBank({at(0, 0), at(100, 0)}, 10, 12);
    RouteParams params = ductBankParams(L"4×4", 1.2);
    params.existing = true;
    // A curve that is already a duct bank is changed in place: no pieces come back and no wells
    // are added. Its spec and cover take the new values and the last field goes from 0 to 1 with
    // params.existing set, while the values 10 and 12 given to addDuctBank stay.
    EXPECT_TRUE(define(bank, params).isEmpty());
    EXPECT_EQ(route(bank), (RouteState{L"Pg", at(0, 0), at(100, 0), L"4×4", 1.2, 10, 12, 1}));
    EXPECT_TRUE(wells().empty());
}

TEST_F(DuctCurveRoute, ATrenchIsReplacedAndItsLabelsGo) {
    const AcDbObjectId trench = addTrench({at(0, 0), at(30, 0)});
    const AcDbObjectId label = addLine(at(0, 2), at(30, 2));
    // The line is registered as a label of the trench under kXzDimName, so defining the trench has
    // to erase it too.
    ASSERT_EQ(CDimManager(trench).dimEntRec(CDimManager::kXzDimName, label), Acad::eOk);
    const AcDbObjectIdArray pieces = define(trench);
    EXPECT_TRUE(isErased(trench));
    EXPECT_TRUE(isErased(label));
    ASSERT_EQ(pieces.length(), 1);
    EXPECT_EQ(route(pieces[0]).kind, L"Pg");
}

TEST_F(DuctCurveRoute, ACrossingDividesBothAndOneWellStandsThere) {
    const AcDbObjectId trench = addTrench({at(0, 0), at(100, 0)});
    // The vertical line at x 40 crosses the trench at (40,0), and both are divided there. That
    // makes four routes in all, with exactly one well at the crossing.
    const AcDbObjectIdArray pieces = define(addLine(at(40, -20), at(40, 20)));
    EXPECT_TRUE(isErased(trench));
    ASSERT_EQ(pieces.length(), 2);
    EXPECT_EQ(route(pieces[0]).end, at(40, 0));
    EXPECT_EQ(routes().size(), 4u);
    int atCrossing = 0;
    for (const WellState& w : wells()) atCrossing += w.at.isEqualTo(at(40, 0)) ? 1 : 0;
    EXPECT_EQ(atCrossing, 1);
}

// A key point too near the one before makes no duct bank, and no end in the
// open either: the duct banks run on from the point before, and a bend
// within reach of a junction gives way to it.
TEST_F(DuctCurveRoute, KeyPointsTooNearEachOtherMakeOneJoint) {
    struct Case {
        const char* what;
        std::initializer_list<AcGePoint3d> polyline;
        bool trench;  // one ending 0.05 past the bend at (30,0)
        AcGePoint3d joint;
    } const kCases[] = {
        {"a route's end 0.05 from a bend", {at(0, 0), at(30, 0), at(60, 0)}, true, at(30.05, 0)},
        {"two bends 0.05 apart", {at(0, 0), at(30, 0), at(30.05, 0.02), at(60, 0)}, false, at(30, 0)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        newDrawing();
        // In the first case the trench and its two wells put a route end at (30.05,0), 0.05 past
        // the bend. The joint moves to that end, and four wells stand in all. In the second case
        // the vertex at (30.05,0.02) merges into (30,0), leaving three wells.
        if (c.trench) {
            addWell(at(30.05, 0), L"TempWell");
            addWell(at(30.05, 20), L"TempWell");
            addTrench({at(30.05, 0), at(30.05, 20)});
        }
        const AcDbObjectIdArray pieces = define(addPolyline(c.polyline));
        ASSERT_EQ(pieces.length(), 2);
        EXPECT_EQ(route(pieces[0]).end, c.joint);
        EXPECT_EQ(route(pieces[1]).start, c.joint);
        EXPECT_EQ(wells().size(), c.trench ? 4u : 3u);
    }
}

TEST_F(DuctCurveRoute, AWellWhereTwoTrenchesMeetTheDuctBankFollowsTheFirstTrench) {
    // The first trench added runs from (30,0) to (60,30) at π/4. The junction well must be a
    // "TkWell" turned to that angle, even though the second trench also ends there.
    addTrench({at(30, 0), at(60, 30)});
    addTrench({at(0, 0), at(30, 0)});
    define(addLine(at(30, -30), at(30, 0)));
    int junctions = 0;
    for (const WellState& w : wells()) {
        if (!w.at.isEqualTo(at(30, 0))) continue;
        ++junctions;
        EXPECT_EQ(w.block, L"TkWell");
        EXPECT_NEAR(w.rotation, M_PI / 4, 1e-9);
    }
    EXPECT_EQ(junctions, 1);
}

TEST_F(DuctCurveRoute, RoutesComeFirstThenOtherCurvesThenArcsAndUnopenableIdsAreDropped) {
    const AcDbObjectId arc = addArc(at(0, 0), 10, 0, 90);
    const AcDbObjectId polyline = addPolyline({at(0, 50), at(20, 50)});
    const AcDbObjectId bank = addDuctBank({at(0, 80), at(20, 80)}, kNone, kNone);
    AcDbObjectIdArray ids;
    // The null id cannot be opened and is dropped. The rest come back as the duct bank, then the
    // polyline, then the arc, whatever their order in the input.
    for (AcDbObjectId id : {arc, AcDbObjectId(), polyline, bank}) ids.append(id);
    const AcDbObjectIdArray ordered = OrderCurvesForDef(ids);
    ASSERT_EQ(ordered.length(), 3);
    EXPECT_EQ(ordered[0], bank);
    EXPECT_EQ(ordered[1], polyline);
    EXPECT_EQ(ordered[2], arc);
}

TEST_F(DuctCurveRoute, OfTwoNewDuctBanksWithinAHundredthTheLaterIsMarkedAndShortOnesToo) {
    AcDbObjectIdArray pieces;
    pieces.append(addDuctBank({at(0, 0), at(10, 0)}, kNone, kNone));
    // The second bank runs back over the first with each end 0.005 from one of the first's ends,
    // which makes it the later bank of an overlapping pair. The third bank, 3 long, is marked only
    // for its length.
    pieces.append(addDuctBank({at(10.005, 0), at(0, 0.005)}, kNone, kNone));
    pieces.append(addDuctBank({at(50, 0), at(53, 0)}, kNone, kNone));
    CheckPieceOverlaps(pieces);
    const std::vector<MarkState> all = marks();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].text, L"管线长度过短");
    EXPECT_EQ(all[1].text, L"存在重合线");
    // 5.0025 is the midpoint x of the second bank, (10.005 + 0) / 2, and the overlap mark stands
    // two search tolerances past it.
    EXPECT_NEAR(all[1].at.x, 5.0025 + 2 * Vemk::GetSearchTol(), 1e-9);
}

}  // namespace
