/*
 * Checks Vemk's topology queries on a cable network drawing. FindEntAtPoint collects the entities
 * near a point and sorts them by the world angle at which they leave it; its tolerances are in
 * paper millimetres, turned into drawing units by the scale. GetWellLinkInfo, GetWellType and
 * GetRoutesEndingAt classify wells by the trenches and duct banks that end in them, and FindWell
 * searches at the output scale. SelectAxis picks a road centre line by its xdata, and
 * GetLongestPath chains connected routes.
 */
#include "CableNetworkFixture.h"
#include "VemkEntXdata.h"

#include "AcDbArc.h"
#include "AcDbLine.h"
#include "AcDbText.h"
#include "AcEdView.h"
#include "CommandLineOutput.h"

#include <numbers>
#include <string>
#include <vector>

namespace {

using VemkTopology = CableNetworkTest;

std::vector<AcDbObjectId> asVector(const AcDbObjectIdArray& ids) { return std::vector<AcDbObjectId>(ids.begin(), ids.end()); }

TEST_F(VemkTopology, EntitiesAtAPointComeByTheAngleInWhichTheyLeaveIt) {
    const AcGePoint3d p(100, 100, 0);
    const AcDbObjectId north = addPolyline({p, AcGePoint3d(100, 150, 0)});
    // Drawn towards the point: it leaves the point eastwards.
    const AcDbObjectId eastReversed = addPolyline({AcGePoint3d(150, 100, 0), p});
    const AcDbObjectId text = append(new AcDbText(p, L"x"));
    const AcDbObjectId west = append(new AcDbLine(p, AcGePoint3d(50, 100, 0)));
    const AcDbObjectId well = addWell(p);
    const AcDbObjectId east = addPolyline({p, AcGePoint3d(160, 100, 0)});
    // Its nearer end is 0.7 off the point, within 3 paper millimetres.
    const AcDbObjectId southEast = addPolyline({AcGePoint3d(100.5, 99.5, 0), AcGePoint3d(150, 50, 0)});
    // The arc starts at p, the point at angle π/2 on a circle centred at (100, 50). It leaves
    // westwards at π and sorts after the earlier west line.
    const AcDbObjectId southWestArc = append(new AcDbArc(AcGePoint3d(100, 50, 0), 50, std::numbers::pi / 2, std::numbers::pi));
    // This polyline starts 3 units off, beyond the 1.5 units that 3 paper millimetres make at
    // 1:500, so it is not among the eight.
    addPolyline({AcGePoint3d(103, 100, 0), AcGePoint3d(200, 100, 0)});

    AcDbObjectIdArray ids;
    // The matches sort by leaving angle: 0 (eastReversed, text, well, east), π/2 (north), π (west,
    // then the arc), and 7π/4 for southEast, which heads towards (150, 50).
    ASSERT_EQ(Vemk::FindEntAtPoint(p, nullptr, 500, ids, 3.0), 8);
    // Ties (angle 0: eastwards, and anything that is no curve) keep the
    // creation order of the selection.
    EXPECT_EQ(asVector(ids),
              (std::vector<AcDbObjectId>{eastReversed, text, well, east, north, west, southWestArc, southEast}));

    // The output is emptied first.
    EXPECT_EQ(Vemk::FindEntAtPoint(AcGePoint3d(500, 500, 0), nullptr, 500, ids, 3.0), 0);
    EXPECT_TRUE(ids.isEmpty());
}

TEST_F(VemkTopology, ToleranceEdges) {
    const AcGePoint3d p(0, 0, 0);
    // At 1:500, 2 paper millimetres are 1 drawing unit.
    const AcDbObjectId curveAtOne = addPolyline({AcGePoint3d(1, 0, 0), AcGePoint3d(1, 50, 0)});
    const AcDbObjectId wellAtOne = addWell(AcGePoint3d(0, 1, 0));
    const AcDbObjectId curveBeyond = addPolyline({AcGePoint3d(-1.01, 0, 0), AcGePoint3d(-1.01, -50, 0)});
    const AcDbObjectId wellInside = addWell(AcGePoint3d(0, -0.99, 0));
    AcDbObjectIdArray ids;
    // The well at 0.99 is inside and the curve at 1.01 is outside. The well sorts first at angle
    // 0, and the curve leaving north at π/2 follows it.
    Vemk::FindEntAtPoint(p, nullptr, 500, ids, 2.0);
    // A curve end exactly at the tolerance stays, a block reference there does not.
    EXPECT_EQ(asVector(ids), (std::vector<AcDbObjectId>{wellInside, curveAtOne}));

    // No tolerance: the search half-width of 3 paper millimetres (1.5 units).
    for (double tol : {0.0, -1.0}) {
        Vemk::FindEntAtPoint(p, nullptr, 500, ids, tol);
        // With the wider reach of 1.5 units, both wells and both curves match; the curve leaving
        // south at 3π/2 comes last.
        EXPECT_EQ(asVector(ids), (std::vector<AcDbObjectId>{wellAtOne, wellInside, curveAtOne, curveBeyond})) << tol;
    }
    // The scale widens the search: at 1:100 3 millimetres are 0.3 units.
    Vemk::FindEntAtPoint(p, nullptr, 100, ids, 3.0);
    EXPECT_TRUE(ids.isEmpty());
}

TEST_F(VemkTopology, PointsAndAnglesAreWorldOnesWhateverTheUcs) {
    const AcGePoint3d p(1000, 500, 0);
    const AcDbObjectId north = addTrench({p, AcGePoint3d(1000, 600, 0)});
    const AcDbObjectId east = addTrench({p, AcGePoint3d(1100, 500, 0)});
    const AcDbObjectId well = addWell(p);
    cadhost::setCurrentUcs({AcGePoint3d(-300, 200, 0), std::numbers::pi / 6});
    AcDbObjectIdArray ids;
    // The point and the leaving angles stay in the WCS under a UCS that is moved and turned by
    // π/6. East and the well tie at 0 and keep their creation order.
    ASSERT_EQ(Vemk::FindEntAtPoint(p, nullptr, 500, ids, 0), 3);
    EXPECT_EQ(asVector(ids), (std::vector<AcDbObjectId>{east, well, north}));
}

TEST_F(VemkTopology, RoutesEndingInAWellByLeavingAngle) {
    const AcDbObjectId well = addWell(AcGePoint3d(0, 0, 0));
    addDuctBank({AcGePoint3d(0, 100, 0), AcGePoint3d(0, 0, 0)}, L"B");
    addTrench({AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)}, L"A");
    // Ends 4 paper millimetres (2 units) away, though it passes the well.
    addTrench({AcGePoint3d(-2, 0.5, 0), AcGePoint3d(100, 0.5, 0)}, L"C");
    addPolyline({AcGePoint3d(0, 0, 0), AcGePoint3d(-100, 0, 0)});

    CArray<Vemk::Xltype> kinds;
    CStringArray specs;
    // Only routes with an end within reach count. A leaves east at 0; B, drawn into the well,
    // leaves north at π/2, so A comes first. C ends 2 units off, and the plain polyline is no
    // route.
    ASSERT_TRUE(Vemk::GetWellLinkInfo(well, kinds, specs));
    ASSERT_EQ(kinds.GetSize(), 2);
    ASSERT_EQ(specs.GetSize(), 2);
    EXPECT_EQ(kinds[0], Vemk::QgXl);
    EXPECT_EQ(specs[0], CString(L"A"));
    EXPECT_EQ(kinds[1], Vemk::PgXl);
    EXPECT_EQ(specs[1], CString(L"B"));
    // A well joined by a trench and a duct bank is typed QjWell.
    EXPECT_EQ(Vemk::GetWellType(well), Vemk::QjWell);

    const AcDbObjectId lonely = addWell(AcGePoint3d(500, 500, 0));
    // A well with no routes gives false and empties both arrays; a route id passed as the well
    // also gives false.
    EXPECT_FALSE(Vemk::GetWellLinkInfo(lonely, kinds, specs));
    EXPECT_TRUE(kinds.IsEmpty());
    EXPECT_TRUE(specs.IsEmpty());
    const AcDbObjectId route = addTrench({AcGePoint3d(0, 0, 0), AcGePoint3d(0, -100, 0)});
    EXPECT_FALSE(Vemk::GetWellLinkInfo(route, kinds, specs));
}

// Two wells a reach (1.5 at 1:500) apart, or a little more: each counts only
// the routes ending in it, whatever the window sees of the other's, and
// takes its kind from them; a route ending beside a well with none nearer
// still counts there.
TEST_F(VemkTopology, AWellsRoutesAreNoneOfItsNeighboursAReachAway) {
    for (const double away : {1.5, 1.6}) {
        SCOPED_TRACE(away);
        newDrawing();
        const AcDbObjectId well = addWell(AcGePoint3d(0, 0, 0));
        const AcDbObjectId beside = addWell(AcGePoint3d(away, 0, 0));
        addTrench({AcGePoint3d(-40, 0, 0), AcGePoint3d(0, 0, 0)});
        addTrench({AcGePoint3d(0, 0, 0), AcGePoint3d(away, 0, 0)});
        addTrench({AcGePoint3d(away, 0, 0), AcGePoint3d(40, 0, 0)});
        addDuctBank({AcGePoint3d(away, 0, 0), AcGePoint3d(away, -40, 0)});
        AcArray<AcDbObjectId> routes;
        // Only the trench from -40 and the trench between the wells end at the origin; the routes
        // at the neighbour are not counted, and both wells are TkWell.
        EXPECT_EQ(Vemk::GetRoutesEndingAt(AcGePoint3d(0, 0, 0), routes), 2);
        EXPECT_EQ(Vemk::GetWellType(well), Vemk::TkWell);
        EXPECT_EQ(Vemk::GetWellType(beside), Vemk::TkWell);
    }
    newDrawing();
    addTrench({AcGePoint3d(0.5, 0, 0), AcGePoint3d(40, 0, 0)});
    AcArray<AcDbObjectId> routes;
    // With no well nearby, a route ending 0.5 away still counts.
    EXPECT_EQ(Vemk::GetRoutesEndingAt(AcGePoint3d(0, 0, 0), routes), 1);
}

TEST_F(VemkTopology, WellsAreFoundAtTheOutputScaleEvenWhenTheSetupHoldsZeroOrOne) {
    const AcDbObjectId well = addWell(AcGePoint3d(0, 0, 0));
    struct Case {
        double setupScale;
        AcGePoint3d at;
        bool found;
    };
    // The well symbol is 3 paper millimetres at 1:500 and 1:1000: 1.5 and 3 units.
    const Case cases[] = {
        {0, AcGePoint3d(0.5, 0.3, 0), true},   {1, AcGePoint3d(0.5, 0.3, 0), true},
        {500, AcGePoint3d(0.5, 0.3, 0), true}, {500, AcGePoint3d(1.4, 0, 0), true},
        {500, AcGePoint3d(2.5, 0, 0), false},  {1, AcGePoint3d(2.5, 0, 0), false},
        {1000, AcGePoint3d(2.5, 0, 0), true},
    };
    for (const Case& c : cases) {
        // A setup scale of 0 or 1 acts as 1:500: (2.5, 0) is missed at 1, just as at 500, and is
        // found only at 1:1000.
        setOutputScale(c.setupScale);
        AcDbObjectIdArray wells;
        EXPECT_EQ(Vemk::FindWell(c.at, wells, 0), c.found) << c.setupScale << " " << c.at.x;
        if (c.found) {
            EXPECT_EQ(asVector(wells), std::vector<AcDbObjectId>{well});
        }
    }
    // A tolerance of 1 paper millimetre at 1:500 is 0.5 units.
    setOutputScale(500);
    AcDbObjectIdArray wells;
    EXPECT_TRUE(Vemk::FindWell(AcGePoint3d(0.4, 0, 0), wells, 1));
    EXPECT_FALSE(Vemk::FindWell(AcGePoint3d(0.6, 0, 0), wells, 1));
    // Routes are no wells.
    addTrench({AcGePoint3d(50, 0, 0), AcGePoint3d(60, 0, 0)});
    EXPECT_FALSE(Vemk::FindWell(AcGePoint3d(50, 0, 0), wells, 0));
}

class VemkSelectAxis : public CableNetworkTest {
protected:
    AcDbObjectId addCentreLine(const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* road) {
        const AcDbObjectId id = append(new AcDbLine(from, to));
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        EXPECT_EQ(entity.openStatus(), Acad::eOk);
        // A foreign application is written before the road's own, whose name identifies the road;
        // lines that share that name belong to one road.
        CVemkEntXdata::Set(entity.object(), L"QvOther", L"x", 0);
        CVemkEntXdata::Set(entity.object(), road, L"道路", 0);
        return id;
    }
};

TEST_F(VemkSelectAxis, TheOnlyRoadIsTakenWithoutAsking) {
    const AcDbObjectId first = addCentreLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), L"DLZH_Main");
    addCentreLine(AcGePoint3d(100, 0, 0), AcGePoint3d(200, 0, 0), L"DLZH_Main");
    addCentreLine(AcGePoint3d(200, 0, 0), AcGePoint3d(300, 0, 0), L"DLZH_Main");
    addPolyline({AcGePoint3d(0, 10, 0), AcGePoint3d(100, 10, 0)});
    cadhost::CapturedOutput out;
    AcDbObjectId axis;
    // The three lines share one road name, so SelectAxis returns the first one created without
    // prompting or printing. The unmarked polyline is ignored.
    ASSERT_TRUE(Vemk::SelectAxis(axis));
    EXPECT_EQ(axis, first);
    EXPECT_EQ(out.text(), "");
}

TEST_F(VemkSelectAxis, TwoRoadsAskForOne) {
    addCentreLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), L"DLZH_Main");
    const AcDbObjectId side = addCentreLine(AcGePoint3d(50, -50, 0), AcGePoint3d(50, -10, 0), L"DLZH_Side");
    cadhost::CapturedOutput out;
    // The script picks the point (50, -30) on the side road's line. The empty reply and the ^C are
    // left for the loop below, where each makes SelectAxis fail, print its notice and leave axis
    // unchanged.
    cadhost::editorInput().setScript({L"50,-30", L"", L"^C"});
    AcDbObjectId axis;
    ASSERT_TRUE(Vemk::SelectAxis(axis));
    EXPECT_EQ(axis, side);
    EXPECT_NE(out.text().find("请选择参照道路桩号线："), std::string::npos);

    for (int answer = 0; answer < 2; ++answer) {
        out.clear();
        EXPECT_FALSE(Vemk::SelectAxis(axis));
        EXPECT_NE(out.text().find("\n Quorvel提示: 没有选择参照道路桩号线!"), std::string::npos);
        EXPECT_EQ(axis, side);
    }
}

TEST_F(VemkSelectAxis, NoRoadInTheDrawing) {
    addPolyline({AcGePoint3d(0, 10, 0), AcGePoint3d(100, 10, 0)});
    cadhost::CapturedOutput out;
    AcDbObjectId axis;
    // With no road line in the drawing, SelectAxis prints its notice and leaves axis null.
    EXPECT_FALSE(Vemk::SelectAxis(axis));
    EXPECT_EQ(out.text(), "\n Quorvel提示: 当前图面没有定义道路桩号线!");
    EXPECT_TRUE(axis.isNull());
}

TEST_F(VemkTopology, LongestPathIsTheSupportLibrarysAnswer) {
    const AcDbObjectId a = addTrench({AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)});
    const AcDbObjectId b = addTrench({AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0)});
    const AcDbObjectId c = addDuctBank({AcGePoint3d(20, 10, 0), AcGePoint3d(10, 10, 0)});
    const AcDbObjectId apart = addTrench({AcGePoint3d(50, 50, 0), AcGePoint3d(60, 50, 0)});
    AcDbObjectIdArray curves;
    for (const AcDbObjectId& id : {a, apart, c, b}) curves.append(id);
    AcDbObjectIdArray path;
    bool allUsed = true;
    // Starting from b with a tolerance of 0.5, a, b and c join end to end, with c drawn backwards.
    // apart touches none of them, so allUsed is false. Either direction of the path is accepted.
    ASSERT_TRUE(Vemk::GetLongestPath(curves, b, 0.5, path, allUsed));
    EXPECT_FALSE(allUsed);
    const std::vector<AcDbObjectId> got = asVector(path);
    const bool forward = got == std::vector<AcDbObjectId>{a, b, c};
    const bool backward = got == std::vector<AcDbObjectId>{c, b, a};
    EXPECT_TRUE(forward || backward);
}

}  // namespace
