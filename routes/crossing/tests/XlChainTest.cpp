// The chain of routes along a picked trench: how it is collected, measured
// and walked, and how it follows a split.

#include "CrossingFixture.h"
#include "XlChain.h"

#include "AcDbPolyline.h"
#include "QvAcadBase.h"

#include <gtest/gtest.h>

namespace {

using XlChain = CrossingTest;

// Picked at (90, 21), nearer the end at (100, 20), the chain starts there, so (90, 20) lies 100 −
// 90 = 10 along it. Picked at (40, 20), nearer the start, the same point lies 90 along.
TEST_F(XlChain, ASingleCurvePickedNearItsEndStartsThere) {
    const AcDbObjectId trench = addTrench({at(0, 20), at(100, 20)});
    const CXlChain nearEnd(trench, at(90, 21));
    ASSERT_TRUE(nearEnd.IsOk());
    EXPECT_EQ(nearEnd.GetFirstEnd(), at(100, 20));
    EXPECT_EQ(nearEnd.GetLastEnd(), at(0, 20));
    double d = 0;
    ASSERT_TRUE(nearEnd.GetDistAtPoint(at(90, 20), d));
    EXPECT_NEAR(d, 10, 1e-9);

    const CXlChain nearStart(trench, at(40, 20));
    EXPECT_EQ(nearStart.GetFirstEnd(), at(0, 20));
    ASSERT_TRUE(nearStart.GetDistAtPoint(at(90, 20), d));
    EXPECT_NEAR(d, 90, 1e-9);
}

// Three trenches end to end, the middle one drawn against the others.
class ThreeTrenches : public CrossingTest {
protected:
    // b is drawn from (100, 20) back to (40, 20), against a and c, but each of its ends touches an
    // end of one of them.
    void SetUp() override {
        a = addTrench({at(0, 20), at(40, 20)});
        b = addTrench({at(100, 20), at(40, 20)});
        c = addTrench({at(100, 20), at(150, 20)});
    }
    AcDbObjectId a, b, c;
};

// The chain spans all three curves: 40 + 60 + 50 = 150. Distances, points and tangents must run on
// smoothly across b even though b is drawn the other way.
TEST_F(ThreeTrenches, DistancesRunOnAcrossCurvesDrawnEitherWay) {
    const CXlChain chain(b, at(70, 20));
    ASSERT_TRUE(chain.IsOk());
    EXPECT_NEAR(chain.GetLength(), 150, 1e-9);
    // The longest path may run either way; both ends are the outer ones.
    const bool fromLeft = chain.GetFirstEnd().isEqualTo(at(0, 20));
    EXPECT_EQ(fromLeft ? chain.GetLastEnd() : chain.GetFirstEnd(), at(150, 20));
    // Maps an x to its chain distance: x itself when the chain starts at (0, 20), else 150 − x,
    // e.g. x = 120 gives 30.
    auto chainDistance = [&](double x) { return fromLeft ? x : 150 - x; };

    const AcGePoint3dArray entries = chain.GetEntryPoints();
    // Four entry points: the two outer ends and the joints at x = 40 and x = 100.
    ASSERT_EQ(entries.length(), 4);
    EXPECT_EQ(entries.first(), chain.GetFirstEnd());
    EXPECT_EQ(entries.last(), chain.GetLastEnd());

    for (double x : {0.0, 10.0, 40.0, 70.0, 100.0, 120.0, 150.0}) {
        SCOPED_TRACE(x);
        double d = -1;
        // A point picked 2 above the line (y = 22) is measured at the point beneath it.
        ASSERT_TRUE(chain.GetDistAtPoint(at(x, 22), d));
        EXPECT_NEAR(d, chainDistance(x), 1e-9);
        AcGePoint3d p;
        AcDbObjectId curve;
        ASSERT_TRUE(chain.GetPointAtDist(chainDistance(x), p, curve));
        EXPECT_TRUE(p.isEqualTo(at(x, 20)));
        AcGeVector3d tangent;
        // The tangent follows the chain, not the curve: on b, drawn toward −x, it still points +x
        // when the chain starts at the left.
        ASSERT_TRUE(chain.GetTangentAt(at(x, 20), tangent));
        EXPECT_NEAR(tangent.normal().x, fromLeft ? 1 : -1, 1e-9);  // along increasing distance
    }
}

// Distance 0 lies on the first curve (a from the left, else c). The joint at 40, or at 50 from the
// right, still reports that first curve, not the next one.
TEST_F(ThreeTrenches, APointAtASegmentsEndBelongsToThatSegment) {
    const CXlChain chain(a, at(1, 20));
    ASSERT_TRUE(chain.IsOk());
    const bool fromLeft = chain.GetFirstEnd().isEqualTo(at(0, 20));
    AcGePoint3d p;
    AcDbObjectId curve;
    ASSERT_TRUE(chain.GetPointAtDist(0, p, curve));
    EXPECT_EQ(p, chain.GetFirstEnd());
    EXPECT_EQ(curve, fromLeft ? a : c);
    ASSERT_TRUE(chain.GetPointAtDist(fromLeft ? 40 : 50, p, curve));
    EXPECT_EQ(curve, fromLeft ? a : c);
    // Distances outside [0, 150] fail, while 150 itself gives the last end.
    EXPECT_FALSE(chain.GetPointAtDist(-0.001, p, curve));
    EXPECT_FALSE(chain.GetPointAtDist(150.001, p, curve));
    EXPECT_TRUE(chain.GetPointAtDist(150, p, curve));
    EXPECT_EQ(p, chain.GetLastEnd());
}

// The permanent duct bank continuing to (170, 20) lengthens the chain to 150 + 20 = 170. The
// temporary one at (0, 20) is left out of the chain.
TEST_F(ThreeTrenches, TemporaryDuctBanksAreLeftOutAndAPermanentOneOnThePathIsKept) {
    const AcDbObjectId permanent = addDuctBank({at(150, 20), at(170, 20)});
    const AcDbObjectId temporary = addDuctBank({at(0, 20), at(0, -100)});
    Vemk::WriteTempPgFlag(temporary);
    const CXlChain chain(b, at(70, 20));
    ASSERT_TRUE(chain.IsOk());
    EXPECT_NEAR(chain.GetLength(), 170, 1e-9);  // not 0 → -100's 100 more
    AcDbObjectId curve;
    // (160, 20.5) lies 0.5 off the permanent duct bank, within the chain's 1.0.
    EXPECT_TRUE(chain.FindCurveAt(at(160, 20.5), curve));
    EXPECT_EQ(curve, permanent);
    // (0, -50) lies only on the left-out temporary duct bank.
    EXPECT_FALSE(chain.FindCurveAt(at(0, -50), curve));
    EXPECT_FALSE(chain.FindCurveAt(at(70, 22), curve));  // 2 off: beyond the chain's 1.0
}

// Distances measured before b is replaced by its two pieces must stand unchanged afterwards, on
// every curve and on both sides of the cut at x = 70.
TEST_F(ThreeTrenches, DistancesStandAfterASplit) {
    CXlChain chain(b, at(70, 20));
    ASSERT_TRUE(chain.IsOk());
    const std::vector<double> xs = {10, 55, 70, 85, 130};
    std::vector<double> before;
    for (double x : xs) {
        double d = 0;
        ASSERT_TRUE(chain.GetDistAtPoint(at(x, 20), d));
        before.push_back(d);
    }
    // b runs from 100 to 40: its pieces in curve order are 100-70 and 70-40.
    const AcDbObjectId first = addTrench({at(100, 20), at(70, 20)});
    const AcDbObjectId second = addTrench({at(70, 20), at(40, 20)});
    AcDbObjectIdArray pieces;
    pieces.append(first);
    pieces.append(second);
    const double total = chain.GetLength();
    const AcGePoint3d firstEnd = chain.GetFirstEnd();
    // b is swapped for its pieces in place; the entry points grow from 4 to 5 by the new joint at
    // (70, 20).
    ASSERT_TRUE(chain.ReplaceSegment(b, pieces));
    EXPECT_EQ(chain.GetLength(), total);
    EXPECT_EQ(chain.GetFirstEnd(), firstEnd);
    EXPECT_EQ(chain.GetEntryPoints().length(), 5);
    for (size_t i = 0; i < xs.size(); ++i) {
        SCOPED_TRACE(xs[i]);
        double d = 0;
        ASSERT_TRUE(chain.GetDistAtPoint(at(xs[i], 20), d));
        EXPECT_NEAR(d, before[i], 1e-9);
        AcGePoint3d p;
        AcDbObjectId curve;
        ASSERT_TRUE(chain.GetPointAtDist(before[i], p, curve));
        EXPECT_TRUE(p.isEqualTo(at(xs[i], 20)));
    }
    AcDbObjectId curve;
    // (60, 20) lies in the 70–40 piece, so the second piece is found there.
    ASSERT_TRUE(chain.FindCurveAt(at(60, 20), curve));
    EXPECT_EQ(curve, second);

    // Only two pieces of a route of the chain.
    EXPECT_FALSE(chain.ReplaceSegment(b, pieces));
    // A piece list that also holds c is refused for first.
    pieces.append(c);
    EXPECT_FALSE(chain.ReplaceSegment(first, pieces));
}

// The horizontal line y = 0 meets the U at x = 10 and at x = 50; the meeting nearer the given
// point wins, whichever way the direction points.
TEST_F(XlChain, ALineMeetingTheTrenchTwiceGivesTheNearerMeeting) {
    // A U: down at x = 10, along y = -30, up at x = 50.
    const AcDbObjectId trench = addTrench({at(10, 20), at(10, -30), at(50, -30), at(50, 20)});
    const CXlChain chain(trench, at(10, 0));
    ASSERT_TRUE(chain.IsOk());
    AcGePoint3d hit;
    AcGeVector3d tangent;
    AcDbObjectId curve;
    // From (40, 0) along +X the line meets x = 50 (10 away) and, extended back, x = 10 (30 away).
    ASSERT_TRUE(chain.IntersectLine(at(40, 0), AcGeVector3d(1, 0, 0), hit, tangent, curve));
    EXPECT_TRUE(hit.isEqualTo(at(50, 0)));
    EXPECT_EQ(curve, trench);
    // From the start (10, 20) the chain goes down, across and up, so at (50, 0) the tangent points
    // +y; from the other end it points −y.
    EXPECT_NEAR(tangent.normal().y, chain.GetFirstEnd().isEqualTo(at(10, 20)) ? 1 : -1, 1e-9);
    // From (15, 0) the meetings lie 5 away at x = 10 and 35 away at x = 50; the direction's length
    // of 3 does not matter.
    ASSERT_TRUE(chain.IntersectLine(at(15, 0), AcGeVector3d(-3, 0, 0), hit, tangent, curve));
    EXPECT_TRUE(hit.isEqualTo(at(10, 0)));
    // A zero direction gives no hit, and the line y = 50 misses the trench altogether.
    EXPECT_FALSE(chain.IntersectLine(at(15, 0), AcGeVector3d(0, 0, 0), hit, tangent, curve));
    EXPECT_FALSE(chain.IntersectLine(at(0, 50), AcGeVector3d(1, 0, 0), hit, tangent, curve));
}

TEST_F(ThreeTrenches, ARouteEndingJustOutsideTheToleranceIsNotConnectedThere) {
    // 1.25 from the joint at (40, 20): inside the 1.5 search window, outside
    // the chain's 1.0. Passed over, the chain still stands.
    addTrench({at(41.25, 20), at(41.25, 60)});
    const CXlChain chain(b, at(70, 20));
    ASSERT_TRUE(chain.IsOk());
    // The stray trench adds nothing: the length stays 40 + 60 + 50.
    EXPECT_NEAR(chain.GetLength(), 150, 1e-9);
}

// A null id cannot be opened, so that chain is not OK. A default-built chain reports OK but holds
// no curve, so it finds no distance.
TEST_F(XlChain, ACurveThatCannotBeOpenedGivesNoChain) {
    EXPECT_FALSE(CXlChain(AcDbObjectId(), at(0, 0)).IsOk());
    const CXlChain empty;
    EXPECT_TRUE(empty.IsOk());
    double d = 0;
    EXPECT_FALSE(empty.GetDistAtPoint(at(0, 0), d));
}

}  // namespace
