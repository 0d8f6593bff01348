// The profile helpers on plan geometry, the duct-bank mark and the
// chainage direction: every object they open is closed again.

#include "ProfilePlanFixture.h"

#include "AcDb3dPolyline.h"
#include "AcDbArc.h"
#include "AcDbPoint.h"
#include "AcEdView.h"
#include "CommandLineOutput.h"
#include "DmCtData.h"
#include "DmData.h"
#include "DmDiscretePoints.h"
#include "DmParams.h"
#include "DmPgFlag.h"
#include "DmPlanGeometry.h"
#include "DmXrecord.h"
#include "DmZhStrategy.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Fixture on the profile plan scene, with helpers to check that an object was released, to add
// survey POINTs and to build scripted picks.
class DmHelpersTest : public ProfilePlanTest {
protected:
    // Nothing the helper opened is still open: the object opens for write.
    void ExpectClosed(const AcDbObjectId& id) {
        // The open for write succeeds only when no earlier open of the object is still
        // outstanding, so eOk shows the helper under test closed what it opened.
        AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite);
        EXPECT_EQ(object.openStatus(), Acad::eOk);
    }

    // A POINT at the position, a survey point of natural ground when tagged.
    AcDbObjectId surveyPoint(const AcGePoint3d& at, bool tagged = true) {
        // An untagged POINT gets no xdata, so it stands for a point that the survey-point
        // selection has to pass over.
        const AcDbObjectId id = append(new AcDbPoint(at));
        if (!tagged) return id;
        // The application name is registered before xdata under it is attached to the point.
        registerApp(L"ZRBG");
        AcDbObjectPointer<AcDbEntity> point(id, AcDb::kForWrite);
        resbuf* xdata = acutBuildList(1001, L"ZRBG", 1000, L"", 0);
        point->setXData(xdata);
        // The list built by acutBuildList is released here once it has been handed to setXData.
        acutRelRb(xdata);
        return id;
    }

    // The object's handle behind a "#", used as a scripted editor answer that picks that object.
    static std::wstring pick(const AcDbObjectId& id) {
        ACHAR handle[32] = {};
        id.handle().getIntoAsciiBuffer(handle);
        return std::wstring(L"#") + handle;
    }
};

TEST_F(DmHelpersTest, PlanGeometry) {
    AcGePoint3dArray vertices;
    vertices.append(P(0, 0, 10));
    vertices.append(P(30, 0, 12));
    vertices.append(P(30, 40, 20));
    // The elevation is not taken from this polyline's own heights (10 to 20). It comes from the
    // range passed in: at 40 of 70 along, 100 + (107 − 100) × 40 / 70 = 104.
    const AcDbObjectId sloped = append(new AcDb3dPolyline(AcDb::k3dSimplePoly, vertices));
    // Upper half circle of radius 10 at z = 5, while the straight line lies at z = −3. They only
    // cross in plan, at y = 5 and x = ±√(100 − 25) = ±√75.
    const AcDbObjectId arc = append(new AcDbArc(P(0, 0, 5), 10, 0, std::numbers::pi));
    const AcDbObjectId straight = line(P(-20, 5, -3), P(20, 5, -3));
    // At y = 50 this line is beyond the arc's highest point, y = 10, so it never meets the arc.
    const AcDbObjectId farLine = line(P(-20, 50, 0), P(20, 50, 0));
    const AcDbObjectId point = append(new AcDbPoint(P(1, 1, 0)));

    // Plan length 70; the point beside the second leg at 30 + 10 along.
    EXPECT_NEAR(GetElevAtPointOnCurve(sloped, P(33, 10, 99), 100, 107), 104, 1e-9);
    // A POINT has no curve to run along, so it gets the no-value mark.
    EXPECT_EQ(GetElevAtPointOnCurve(point, P(0, 0, 0), 1, 2), kDmNoValue);

    struct Case {
        AcDbObjectId a, b;
        int crossings;
    };
    // A POINT as either operand gives no crossing, in both orders.
    const Case kCases[] = {{arc, straight, 2}, {arc, farLine, 0}, {arc, point, 0}, {point, arc, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.crossings);
        AcGePoint3dArray crossings;
        // The stray seed point must be gone afterwards. The length check expects exactly the
        // crossings, so the helper has to clear the array, including when nothing crosses.
        crossings.append(P(9, 9));
        // The return is true exactly when at least one crossing was found.
        EXPECT_EQ(IntersectCurvesOnXYPlane(c.a, c.b, crossings, AcDb::kOnBothOperands), c.crossings > 0);
        ASSERT_EQ(crossings.length(), c.crossings);
        for (const AcGePoint3d& p : crossings) {
            EXPECT_NEAR(std::fabs(p.x), std::sqrt(75.0), 1e-9);
            EXPECT_NEAR(p.y, 5, 1e-9);
        }
    }
    AcGePoint3dArray extended;
    // Two lines at y = 5 and y = 50 stay parallel however far they are extended.
    EXPECT_FALSE(IntersectCurvesOnXYPlane(straight, farLine, extended, AcDb::kExtendBoth));  // parallel
    EXPECT_TRUE(IntersectCurvesOnXYPlane(straight, arc, extended, AcDb::kExtendBoth));

    AcGePoint3d at;
    const AcDbObjectId well = addWell(P(7, 8));
    // The block reference's position comes back as its insertion point. A line is no block, so the
    // next call is false.
    EXPECT_TRUE(GetBlockPosition(well, at));
    EXPECT_EQ(at, P(7, 8));
    EXPECT_FALSE(GetBlockPosition(straight, at));
    // Each object any helper opened, including the well block, must be closed again.
    for (const AcDbObjectId& id : {sloped, arc, straight, farLine, point, well}) ExpectClosed(id);
}

TEST_F(DmHelpersTest, MarkedDuctBanksNearAPointInARotatedUcs) {
    // Only lines linked to this ruler and carrying the flag are candidates. The four lines cover
    // linked and flagged, linked only, flagged only, and a second linked and flagged line farther
    // off.
    const AcDbObjectId ruler = addPolyline({P(0, 0), P(0, 80)});
    const AcDbObjectId marked = line(P(10, 0), P(10, 50));
    const AcDbObjectId unmarked = line(P(11, 0), P(11, 50));
    const AcDbObjectId farther = line(P(12.5, 0), P(12.5, 50));
    const AcDbObjectId unlinked = line(P(9, 0), P(9, 50));
    for (const AcDbObjectId& id : {marked, farther}) {
        ASSERT_TRUE(WriteBiaoChiXdata(ruler, id));
        ASSERT_TRUE(SetPgFlag(id));
    }
    ASSERT_TRUE(WriteBiaoChiXdata(ruler, unmarked));
    ASSERT_TRUE(SetPgFlag(unlinked));
    EXPECT_TRUE(HasPgFlag(marked));
    EXPECT_FALSE(HasPgFlag(unmarked));

    // The current UCS is moved and turned before the search. Finding the line at x = 10 shows the
    // pick point is used as world coordinates, unaffected by the UCS.
    cadhost::UcsState ucs;
    ucs.origin = P(100, 0);
    ucs.rotation = std::numbers::pi / 2;
    cadhost::setCurrentUcs(ucs);
    AcDbObjectIdArray found;
    // The ruler's id is seeded in the result to show that the search replaces what the array held.
    found.append(ruler);
    EXPECT_TRUE(SelectProfilePgsNear(P(10.2, 25), found));
    // The world UCS is restored before the fatal assertion, so a failure cannot leave it turned
    // for later tests.
    cadhost::setCurrentUcs(cadhost::UcsState());
    ASSERT_EQ(found.length(), 1);
    EXPECT_EQ(found[0], marked);

    // Where nothing is near, the result is false and the array is emptied.
    EXPECT_FALSE(SelectProfilePgsNear(P(30, 25), found));
    EXPECT_TRUE(found.isEmpty());
    for (const AcDbObjectId& id : {marked, unmarked, farther, unlinked}) ExpectClosed(id);
}

TEST_F(DmHelpersTest, DiscretePointGrid) {
    // A right triangle of survey points on the plane z = 10 + 0.1 x (the
    // hypotenuse's far half of the 50 × 50 grid lies outside), one point off
    // its line, and an untagged POINT that is never taken.
    const AcDbObjectId a = surveyPoint(P(0, 0, 10));
    const AcDbObjectId b = surveyPoint(P(98, 0, 19.8));
    const AcDbObjectId c = surveyPoint(P(0, 98, 10));
    // The point (49, 0) lies on the segment from a to b, so picking a, b and it gives three points
    // on one line.
    const AcDbObjectId onLine = surveyPoint(P(49, 0, 14.9));
    surveyPoint(P(500, 500, 0), false);
    struct Case {
        const char* what;
        int method;
        std::vector<std::wstring> answers;
        int result;
        int nodes;  // -1: the grid untouched
        const char* message;
    };
    // 50 × 51 / 2 = 1275 is the count of grid nodes on or below the hypotenuse: 50 on the first
    // row, then one fewer on each row, down to 1.
    const Case kCases[] = {
        {"another method asks nothing", 0, {}, 1, -1, ""},
        {"Enter takes all four", 3, {L""}, 1, 50 * 51 / 2, "已选择所有离散点... ...检查离散点的有效性... ..."},
        {"three picked", 3, {pick(a), pick(b), pick(c), L""}, 1, 50 * 51 / 2, "检查离散点的有效性... ..."},
        {"two picked", 3, {pick(a), pick(b), L""}, 0, -1, "离散点少于三个"},
        {"an untagged pick is not taken", 3, {pick(a), pick(b), L"500,500", L""}, 0, -1, "离散点少于三个"},
        {"three on one line", 3, {pick(a), pick(b), pick(onLine), L""}, 0, 0, "离散点数据异常"},
        {"Esc", 3, {L"^C"}, 0, -1, "没有选择离散点"},
    };
    stuDmPubParam param;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        param.nNatureMethod = c.method;
        AcGePoint3dArray grid;
        // Seeded so that each case shows whether it leaves the grid as it was (−1) or rewrites it.
        // An empty grid (0) is the collinear case.
        grid.append(P(-1, -1));
        cadhost::CapturedOutput output;
        cadhost::editorInput().setScript(c.answers);
        EXPECT_EQ(PickDiscretePointGrid(param, grid), c.result);
        // Every scripted answer must have been used, and none left over, so a case can't pass by
        // asking fewer questions.
        EXPECT_FALSE(cadhost::editorInput().hasPending());
        EXPECT_NE(output.text().find(c.message), std::string::npos) << output.text();
        if (c.nodes < 0) {
            ASSERT_EQ(grid.length(), 1);
            continue;
        }
        ASSERT_EQ(grid.length(), c.nodes);
        // Each node's height must lie on the plane through the survey points.
        for (const AcGePoint3d& node : grid) EXPECT_NEAR(node.z, 10 + 0.1 * node.x, 1e-9);
    }
    for (const AcDbObjectId& id : {a, b, c, onLine}) ExpectClosed(id);
}

TEST_F(DmHelpersTest, ChainageDirection) {
    // Two pipelines from (x0, 0) over (50, 0) to (x1, 0).
    const auto profile = [](double x0, double x1) {
        stuDmData data;
        data.vecGx.resize(2);
        const double xs[2][2] = {{x0, 50}, {50, x1}};
        for (int i = 0; i < 2; ++i) {
            data.vecGx[i].vecJd.resize(2);
            for (int j = 0; j < 2; ++j) data.vecGx[i].vecJd[j].pEnt->SetInstPoint(P(xs[i][j], 0));
        }
        return data;
    };
    const stuDmData forward = profile(0, 100);
    const stuDmData backward = profile(100, 0);
    const AcDbObjectId stakeLine = line(P(-10, -5), P(120, -5));  // chainage 0 at its start
    carryChainage(stakeLine);

    stuDmPubParam* pub = GetDmCtData()->GetPubParam();
    // The public parameters are global and shared with other tests, so they are copied here and
    // put back at the end.
    const stuDmPubParam kept = *pub;
    struct Case {
        const char* name;
        const stuDmData* data;
        int noStakeLine;
        AcDbObjectId stakeLine;
        AcGePoint3d rangeStart;
        int direction;
    };
    const Case kCases[] = {
        {"stake line with the pipeline", &forward, 0, stakeLine, P(200, 0), 1},
        {"stake line against it", &backward, 0, stakeLine, P(-200, 0), 0},
        {"no stake line, range start at the first well", &forward, 0, AcDbObjectId(), P(-10, 0), 1},
        {"no stake line, range start at the last well", &forward, 0, AcDbObjectId(), P(110, 0), 0},
        {"without road chainage nothing is set", &forward, 1, stakeLine, P(110, 0), 7},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        pub->bNoStakeLine = c.noStakeLine;
        pub->idStakeLine = c.stakeLine;
        pub->ptRef = c.rangeStart;
        // 7 is neither result, so a case that sets no direction shows it.
        pub->nZhDir = 7;
        EXPECT_EQ(ComputeZhDirection(*c.data), 1);
        EXPECT_EQ(pub->nZhDir, c.direction);
    }
    pub->nZhDir = 7;
    // Data without pipelines returns 0 and leaves the direction untouched.
    EXPECT_EQ(ComputeZhDirection(stuDmData()), 0);
    EXPECT_EQ(pub->nZhDir, 7);
    *pub = kept;
}

}  // namespace
