// The guide curve beside the road, the vertices of a dragged segment, the
// crossings of a new route and the order of points along a curve.

#include "StakeCreLinePub.h"

#include <cmath>

#include "AcDbPolyline.h"
#include "CommandLineOutput.h"
#include "CurveSegment.h"
#include "StakeLayFixture.h"

namespace {

using Pub = CStakeCreLinePub;

// Builds the guide beside road R1 through BuildGuideCurve and keeps its success in built, so each
// test must add the road's pieces first and then assert built before using the id it returns.
class GuideCurveTest : public StakeLayTest {
protected:
    // The guide of road R1 at the offset, toward the side point.
    AcDbObjectId guide(double offset, const AcGePoint3d& side = AcGePoint3d(50, 10, 0)) {
        // The stake is read from the drawing by the road's name, so a guide asked for before
        // addStraightRoad or addBentRoad finds no road.
        CVemkStake stake;
        stake.initStake(CString(L"R1"));
        AcDbObjectId id;
        // Swallows what the build prints, so messages from a failed join do not reach the test
        // output.
        cadhost::CapturedOutput quiet;
        built = Pub::BuildGuideCurve(stake, side, offset, id);
        return id;
    }
    static Pub::PolyLine vertices(int lineType, AcDbObjectId guideId, AcGePoint3d a, AcGePoint3d b,
                                  bool straight = false) {
        Pub::PolyLine list;
        Pub::GetSegmentVertices(lineType, guideId, a, b, list, straight);
        return list;
    }
    // The layer of an entity, by name.
    static CString layerOf(AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> e(id, AcDb::kForRead);
        return e.openStatus() == Acad::eOk ? CString(e->layer()) : CString(L"?");
    }
    bool built = false;
};

// A road along y = 0 from 0 to 100, offset 7 toward the side point (50, 10), gives a line from (0,
// 7) to (100, 7).
TEST_F(GuideCurveTest, AStraightRoadGivesAParallelLineAndChords) {
    addStraightRoad();
    const size_t before = entityCount();
    const AcDbObjectId id = guide(7);
    ASSERT_TRUE(built);
    EXPECT_EQ(entityCount(), before + 1);  // the offset copy only: the joined copy is gone
    AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    EXPECT_TRUE(line->startPoint().isEqualTo(at(0, 7)));
    EXPECT_TRUE(line->endPoint().isEqualTo(at(100, 7)));
    EXPECT_EQ(CString(line->layer()), CString(L"0"));
    line.close();

    // On a straight guide both route kinds get the bare chord, and the drag from 60 back to 10
    // keeps its order, unlike the bent guide below.
    for (int lineType : {Pub::kTrench, Pub::kDuctBank}) {
        const Pub::PolyLine list = vertices(lineType, id, at(60, 7), at(10, 7));
        ASSERT_EQ(list.GetSize(), 2);
        EXPECT_EQ(list[0].pt, at(60, 7));  // a line keeps the drag's order
        EXPECT_EQ(list[0].bulge, 0.0);
        EXPECT_EQ(list[1].pt, at(10, 7));
    }
}

// The arc starts at (100 + gap, 0) and turns north to (150 + gap, 50), so only the gap decides
// whether the line and arc chain within the 0.1 join.
TEST_F(GuideCurveTest, PiecesMeetingWithinTheJoinToleranceMakeOnePolylineElseNoGuide) {
    // Road libraries may chain pieces that do not quite meet: the guide joins
    // copies within 0.1, as the pieces come in chainage order.
    const struct {
        const char* name;
        double gap;
        bool joined;
    } kCases[] = {{"0.05 apart", 0.05, true}, {"0.2 apart", 0.2, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        newDrawing();
        AcDbObjectIdArray pieces;
        pieces.append(append(new AcDbLine(at(0, 0), at(100, 0))));
        pieces.append(append(new AcDbArc(AcGePoint3d(100 + c.gap, 50, 0), 50, -kPi / 2, 0)));
        const size_t before = entityCount();
        AcDbObjectId id;
        cadhost::CapturedOutput quiet;
        // At a gap of 0.2 the build fails, returns a null id and leaves the entity count as it
        // was.
        ASSERT_EQ(Pub::BuildGuideCurve(pieces, at(50, 10), 7, id), c.joined);
        if (!c.joined) {
            EXPECT_TRUE(id.isNull());
            EXPECT_EQ(entityCount(), before);
            continue;
        }
        AcDbObjectPointer<AcDbPolyline> polyline(id, AcDb::kForRead);
        ASSERT_EQ(polyline.openStatus(), Acad::eOk);
        ASSERT_EQ(polyline->numVerts(), 3u);
        double bulge = 0;
        polyline->getBulgeAt(1, bulge);
        EXPECT_NEAR(bulge, std::tan(kPi / 8), 1e-9);  // the quarter arc, now of radius 43
        // The arc centre is at x 100.05, and its offset radius is 50 − 7 = 43, so the guide ends
        // at (143.05, 50).
        AcGePoint3d end;
        polyline->getEndPoint(end);
        EXPECT_NEAR(end.distanceTo(at(143.05, 50)), 0.0, 1e-6);
        EXPECT_EQ(entityCount(), before + 1);
    }
}

TEST_F(GuideCurveTest, APolylineDrawnAgainstTheOthersKeepsEveryPiece) {
    // The road starts at (100, 0): the line first, then a polyline drawn from
    // the line's end away from it, so its own first piece leads away too.
    addPiece(new AcDbLine(at(50, 0), at(100, 0)), L"R1", 1000, true);
    addPiece(polyline({AcGePoint2d(50, 0), AcGePoint2d(25, 0), AcGePoint2d(0, 0)}), L"R1", 1000);
    const AcDbObjectId id = guide(0.0005);  // no offset: the joined copy is the guide
    ASSERT_TRUE(built);
    AcDbObjectPointer<AcDbPolyline> joined(id, AcDb::kForRead);
    ASSERT_EQ(joined.openStatus(), Acad::eOk);
    double length = 0;
    // The distance at the last vertex's parameter is the whole length: 50 of line plus 50 of
    // polyline. Both pieces are counted, the second not reversed away.
    joined->getDistAtParam(joined->numVerts() - 1, length);
    EXPECT_NEAR(length, 100.0, 1e-9);
    EXPECT_EQ(CString(joined->layer()), CString(L"0"));
}

TEST_F(GuideCurveTest, ATinyOffsetKeepsTheCopyAndAnOffsetMakingNothingLeavesNothing) {
    addStraightRoad();
    const AcDbObjectId copy = guide(0.0005);
    ASSERT_TRUE(built);
    AcDbObjectPointer<AcDbLine> line(copy, AcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    // The copy starts exactly on the road, so an offset of 0.0005 is not applied and the joined
    // copy itself is returned.
    EXPECT_TRUE(line->startPoint().isEqualTo(at(0, 0)));
    EXPECT_EQ(CString(line->layer()), CString(L"0"));
    line.close();

    // A piece OFFSET cannot offset (it has no length): nothing is made, and
    // nothing else is touched.
    newDrawing();
    AcDbObjectIdArray pieces;
    // Two equal vertices make a piece of zero length.
    pieces.append(append(polyline({AcGePoint2d(5, 5), AcGePoint2d(5, 5)})));
    const AcDbObjectId other = append(new AcDbLine(at(20, 20), at(30, 20)));
    const size_t before = entityCount();
    AcDbObjectId id;
    cadhost::CapturedOutput quiet;
    EXPECT_FALSE(Pub::BuildGuideCurve(pieces, at(0, 0), 7, id));
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(entityCount(), before);
    EXPECT_FALSE(isErased(other));
}

// The bent road offset 7 inward gives a guide that runs straight for 100 and then follows a
// quarter arc of radius 43 about (100, 50), so distances above 100 fall on the arc.
class SegmentTest : public GuideCurveTest {
protected:
    void SetUp() override {
        GuideCurveTest::SetUp();
        addBentRoad();
        id = guide(7);
        ASSERT_TRUE(built);
    }
    // The guide's point at a distance along it.
    AcGePoint3d along(double distance) const {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        AcGePoint3d p;
        curve->getPointAtDist(distance, p);
        return p;
    }
    AcDbObjectId id;
    // The length of that quarter arc, 43 × π/2, about 67.54.
    const double arcLength = 43.0 * kPi / 2;
};

TEST_F(SegmentTest, DraggingBackwardsListsTheVerticesInTheGuidesDirection) {
    // Dragged from 120 back to 30, the list runs 30, 100, 120. The vertex at 100 starts 20 of arc,
    // which turns 20/43 rad, so its bulge is tan(20/43/4).
    const Pub::PolyLine list = vertices(Pub::kTrench, id, along(120), along(30));
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_NEAR(list[0].pt.distanceTo(along(30)), 0.0, 1e-9);
    EXPECT_EQ(list[0].bulge, 0.0);  // along the straight part
    EXPECT_NEAR(list[1].pt.distanceTo(along(100)), 0.0, 1e-9);
    EXPECT_NEAR(list[1].bulge, std::tan(20.0 / 43.0 / 4.0), 1e-9);  // 20 of the arc: its exact bulge
    EXPECT_NEAR(list[2].pt.distanceTo(along(120)), 0.0, 1e-9);
}

TEST_F(SegmentTest, ATrenchOnOneArcFollowsItExactlyAndADuctBankIsTheChord) {
    // Both ends lie on the arc: 110 is 10 into it and the second is half an arc farther.
    const AcGePoint3d a = along(110), b = along(110 + arcLength / 2);
    const Pub::PolyLine trench = vertices(Pub::kTrench, id, a, b);
    ASSERT_EQ(trench.GetSize(), 2);
    // The part's own bulge: its middle lies on the guide.
    const auto part = cadhost::curves::Segment::bulged(trench[0].pt, trench[1].pt, trench[0].bulge,
                                                        AcGeVector3d(0, 0, 1));
    // If the bulge matches the guide's arc, the part's midpoint lies on the guide within 1e-9.
    const AcGePoint3d middle = part.pointAt(part.length / 2);
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    AcGePoint3d onGuide;
    curve->getClosestPointTo(middle, onGuide);
    EXPECT_NEAR(middle.distanceTo(onGuide), 0.0, 1e-9);
    curve.close();

    const Pub::PolyLine bank = vertices(Pub::kDuctBank, id, a, b);
    ASSERT_EQ(bank.GetSize(), 2);
    EXPECT_EQ(bank[0].bulge, 0.0);
    // The straight flag drops the bulge even for a trench.
    const Pub::PolyLine straight = vertices(Pub::kTrench, id, a, b, /*straight=*/true);
    EXPECT_EQ(straight[0].bulge, 0.0);
}

TEST_F(SegmentTest, TheSegmentPolylineIsDashedRedAndNeedsTwoVertices) {
    Pub::PolyLine list = vertices(Pub::kTrench, id, along(10), along(120));
    AcDbObjectId added;
    AcGePoint3d end;
    // end receives the last vertex of the list, here the point 120 along the guide.
    Pub::BuildSegmentPolyline(list, nullptr, added, end);
    ASSERT_FALSE(added.isNull());
    EXPECT_NEAR(end.distanceTo(along(120)), 0.0, 1e-9);
    AcDbObjectPointer<AcDbPolyline> made(added, AcDb::kForRead);
    ASSERT_EQ(made.openStatus(), Acad::eOk);
    EXPECT_EQ(made->colorIndex(), 1);
    EXPECT_EQ(CString(made->linetype()), CString(L"DASHED"));
    double width = 0;
    made->getConstantWidth(width);
    EXPECT_EQ(width, 1.0);
    made.close();

    // With one vertex left no polyline is made: the id stays null and the count stays the same.
    list.SetSize(1);
    AcDbObjectId none;
    const size_t before = entityCount();
    Pub::BuildSegmentPolyline(list, nullptr, none, end);
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(entityCount(), before);
}

class CrossingTest : public StakeLayTest {};

// A route ending within 0.0005 of the new one counts as crossing, but one ending 0.002 short does
// not. A crossing at x 100.0005, just past the new route's end at 100, still counts.
TEST_F(CrossingTest, RoutesCrossingOrEndingWithinTheToleranceAreFoundInOrder) {
    const AcDbObjectId added = addTrench({at(0, 0), at(100, 0)});
    const struct {
        const char* name;
        AcGePoint3d from, to;
        bool crosses;
        AcGePoint3d point;
    } kCases[] = {
        {"across", {30, -5, 0}, {30, 5, 0}, true, {30, 0, 0}},
        {"ending 0.0005 short", {60, 5, 0}, {60, 0.0005, 0}, true, {60, 0, 0}},
        {"ending 0.002 short", {70, 5, 0}, {70, 0.002, 0}, false, {}},
        {"beyond the new route's end", {100.0005, -5, 0}, {100.0005, 5, 0}, true, {100.0005, 0, 0}},
        {"apart", {120, -5, 0}, {120, 5, 0}, false, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case adds one more duct bank but passes only its own id with the new route's, and
        // expects at most one point.
        const AcDbObjectId existing = addDuctBank({c.from, c.to});
        AcGePoint3dArray points;
        EXPECT_EQ(Pub::GetCrossPoints(existing, added, points), c.crosses);
        if (!c.crosses) continue;
        ASSERT_EQ(points.length(), 1);
        EXPECT_NEAR(points[0].distanceTo(c.point), 0.0, 1e-9);
    }

    AcGePoint3dArray points;
    // This point lies 0.0002 off the route. Sorting orders the points by their place along the
    // curve and moves each onto it, so it comes back as (80, 0).
    points.append(at(80, 0.0002));
    points.append(at(10, 0));
    points.append(at(45, 0));
    EXPECT_TRUE(Pub::SortPointsAlongCurve(points, added));
    ASSERT_EQ(points.length(), 3);
    EXPECT_EQ(points[0], at(10, 0));
    EXPECT_EQ(points[1], at(45, 0));
    EXPECT_EQ(points[2], at(80, 0));  // moved onto the curve
}

}  // namespace
