/*
 * Tests the curve entities through the AcDbCurve interface: parameters and distances, extents,
 * offsets, splits, explode, projection, intersection, drawing, grips and snaps. Lines, arcs,
 * circles, lightweight and old-style polylines, rays and xlines are covered. Most entities are
 * built on the stack and used outside any database. Those whose results depend on ownership, undo
 * or layer locks are appended through the DbTest fixture and reopened by id. What the functions
 * hand out is held by Made or by a unique_ptr, so each test frees it.
 */
#include "../DbFixture.h"
#include "CurveTestUtil.h"

#include "AcDb2dPolyline.h"
#include "AcDb3dPolyline.h"
#include "AcDbArc.h"
#include "AcDbCircle.h"
#include "AcDbLine.h"
#include "AcDbPolyline.h"
#include "AcDbRay.h"
#include "AcDbXline.h"
#include "AcGe.h"
#include "GeMath.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using cadhost::kPi;

namespace {

// Owns what the curve functions hand out (pieces, offsets, copies).
struct Made {
    // The curve functions append newly made objects to items; the destructor deletes every item.
    AcDbVoidPtrArray items;
    ~Made() {
        for (void* p : items) delete static_cast<AcDbObject*>(p);
    }
    template <typename T>
    T* at(int i) const { return T::cast(static_cast<AcDbObject*>(items[i])); }
};

// The length of a curve is the distance at its end parameter.
double lengthOf(const AcDbCurve& curve) {
    double end = 0.0, dist = -1.0;
    curve.getEndParam(end);
    curve.getDistAtParam(end, dist);
    return dist;
}

// Two half-turns of radius 5 on (0,0), (10,0) and (20,0). Bulge 1 runs counterclockwise from (0,0)
// through (5,-5); bulge -1 runs clockwise from (10,0) through (15,5). The last vertex keeps bulge
// 0, as no segment follows it.
std::unique_ptr<AcDbPolyline> waves() {
    auto pline = std::make_unique<AcDbPolyline>();
    pline->addVertexAt(0, AcGePoint2d(0, 0), 1.0);
    pline->addVertexAt(1, AcGePoint2d(10, 0), -1.0);
    pline->addVertexAt(2, AcGePoint2d(20, 0));
    return pline;
}

}  // namespace

class CurveEntity : public DbTest {};

TEST_F(CurveEntity, LineMeasuresByLength) {
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0));
    double param = 0.0, dist = 0.0;
    // The parameter of a line is its distance, so the 3-4-5 line ends at 5.
    EXPECT_EQ(line.getEndParam(param), Acad::eOk);
    EXPECT_DOUBLE_EQ(param, 5.0);
    EXPECT_EQ(line.getDistAtPoint(AcGePoint3d(1.5, 2, 0), dist), Acad::eOk);
    EXPECT_NEAR(dist, 2.5, 1e-12);
    // (1.5,3,0) is off the line, so it has no distance.
    EXPECT_EQ(line.getDistAtPoint(AcGePoint3d(1.5, 3, 0), dist), Acad::eInvalidInput);
    AcGePoint3d p;
    EXPECT_EQ(line.getPointAtDist(0.0, p), Acad::eOk);
    EXPECT_TRUE(near(p, {0, 0, 0}));
    // (6,8,5) lies at 0.6*6 + 0.8*8 = 10 along the direction, past the end at 5. Without
    // extending, the closest point is the end (3,4,0); extended, it is (6,8,0).
    EXPECT_EQ(line.getClosestPointTo(AcGePoint3d(6, 8, 5), p), Acad::eOk);
    EXPECT_TRUE(near(p, {3, 4, 0}));
    EXPECT_EQ(line.getClosestPointTo(AcGePoint3d(6, 8, 5), p, Adesk::kTrue), Acad::eOk);
    EXPECT_TRUE(near(p, {6, 8, 0}));
    AcGeVector3d d;
    EXPECT_EQ(line.getFirstDeriv(AcGePoint3d(3, 4, 0), d), Acad::eOk);
    // Because the parameter is length, the derivative is the unit direction (0.6,0.8,0).
    EXPECT_TRUE(near(d, {0.6, 0.8, 0}));
    AcDbExtents ext;
    EXPECT_EQ(line.getGeomExtents(ext), Acad::eOk);
    EXPECT_TRUE(near(ext.maxPoint(), {3, 4, 0}));
    // The path follows the data.
    line.setEndPoint(AcGePoint3d(10, 0, 0));
    EXPECT_EQ(line.getEndParam(param), Acad::eOk);
    EXPECT_DOUBLE_EQ(param, 10.0);
}

TEST_F(CurveEntity, SettersNeedAWriteOpen) {
    const AcDbObjectId id = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
    // A read-open entity refuses setters and transformBy alike and keeps its geometry.
    EXPECT_EQ(line->setEndPoint(AcGePoint3d(5, 0, 0)), Acad::eNotOpenForWrite);
    EXPECT_EQ(line->transformBy(AcGeMatrix3d::translation({1, 0, 0})), Acad::eNotOpenForWrite);
    EXPECT_TRUE(near(line->endPoint(), {1, 0, 0}));
    line->close();
}

TEST_F(CurveEntity, UndoBringsTheOldGeometryBack) {
    const AcDbObjectId id = append(waves().release());
    // setPointAt falls between two newStep calls, so undoing one step puts the last vertex back at
    // (20,0).
    db->undoJournal().newStep();
    {
        AcDbObjectPointer<AcDbPolyline> pline(id, AcDb::kForWrite);
        pline->setPointAt(2, AcGePoint2d(30, 0));
    }
    db->undoJournal().newStep();
    db->undoJournal().undoSteps(1);
    AcDbObjectPointer<AcDbPolyline> pline(id, AcDb::kForRead);
    AcGePoint3d end;
    ASSERT_EQ(pline->getEndPoint(end), Acad::eOk);
    EXPECT_TRUE(near(end, {20, 0, 0}));
}

TEST_F(CurveEntity, ArcAnglesAreItsParameters) {
    // The arc crosses angle 0 on its way from 350 to 10 degrees.
    AcDbArc arc(AcGePoint3d(0, 0, 0), 2.0, 350 * kPi / 180, 10 * kPi / 180);
    double start = 0.0, end = 0.0;
    ASSERT_EQ(arc.getStartParam(start), Acad::eOk);
    ASSERT_EQ(arc.getEndParam(end), Acad::eOk);
    EXPECT_NEAR(start, 350 * kPi / 180, 1e-12);
    // The end parameter is 370 degrees, the end angle plus a full turn, so parameters grow along
    // the arc.
    EXPECT_NEAR(end, 370 * kPi / 180, 1e-12);
    AcDbExtents ext;
    ASSERT_EQ(arc.getGeomExtents(ext), Acad::eOk);
    // The arc passes angle 0, so its box reaches x = 2, the radius.
    EXPECT_NEAR(ext.maxPoint().x, 2.0, 1e-12);
    // A mirror keeps the normal; the arc then runs from its old end.
    ASSERT_EQ(arc.transformBy(AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis))),
              Acad::eOk);
    EXPECT_TRUE(near(arc.normal(), {0, 0, 1}));
    // The mirror in x = 0 sends an angle a to 180 - a, so 350 and 10 become 190 and 170; the ends
    // swap so that the arc still runs counterclockwise, from 170 to 190.
    EXPECT_NEAR(arc.startAngle(), 170 * kPi / 180, 1e-12);
    EXPECT_NEAR(arc.endAngle(), 190 * kPi / 180, 1e-12);
    Made offsets;
    // Offset 1 grows radius 2 to 3. Offset -2 would shrink it to zero, which is refused.
    ASSERT_EQ(arc.getOffsetCurves(1.0, offsets.items), Acad::eOk);
    ASSERT_EQ(offsets.items.length(), 1);
    EXPECT_DOUBLE_EQ(offsets.at<AcDbArc>(0)->radius(), 3.0);
    EXPECT_EQ(arc.getOffsetCurves(-2.0, offsets.items), Acad::eInvalidInput);
}

// A full turn is an arc whose end is its start. Edited (turned, scaled,
// mirrored, tilted) it starts elsewhere and stays whole: its end the new
// start itself, where the start and a turn more came a rounding off it, a
// sliver of an arc or a sliver short of a circle.
TEST_F(CurveEntity, AFullTurnStaysWholeWhateverTheEdit) {
    const double kStarts[] = {0.0, 90.0, 33.3, 271.7};
    const struct {
        const char* what;
        AcGeMatrix3d edit;
    } kEdits[] = {
        {"turned", AcGeMatrix3d::rotation(30 * kPi / 180, AcGeVector3d::kZAxis, AcGePoint3d(1, 2, 0))},
        {"scaled", AcGeMatrix3d::scaling(2.5, AcGePoint3d(1, 2, 0))},
        {"mirrored", AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(1, 0, 0), AcGeVector3d(1, 1, 0).normal()))},
        {"tilted", AcGeMatrix3d::rotation(0.7, AcGeVector3d(1, -2, 0.5).normal(), AcGePoint3d(3, 0, 0))},
    };
    for (const double start : kStarts) {
        for (const auto& e : kEdits) {
            SCOPED_TRACE(std::to_string(start) + " " + e.what);
            // A start equal to the end makes a full turn.
            AcDbArc arc(AcGePoint3d(5, 5, 0), 2.0, start * kPi / 180, start * kPi / 180);
            ASSERT_EQ(arc.transformBy(e.edit), Acad::eOk);
            // The two angles are compared exactly: any rounding difference would make a sliver or
            // a near-circle.
            EXPECT_EQ(arc.endAngle(), arc.startAngle());
            double from = 0.0, to = 0.0;
            ASSERT_EQ(arc.getStartParam(from), Acad::eOk);
            ASSERT_EQ(arc.getEndParam(to), Acad::eOk);
            // The parameters still span the whole turn after the edit.
            EXPECT_NEAR(to - from, cadhost::kTwoPi, 1e-12);
        }
    }
}

TEST_F(CurveEntity, SplitPiecesKeepPropertiesAndXData) {
    registerApp(L"VEMK");
    auto* circle = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0);
    circle->setLayer(addLayer(L"ROUTE"));
    RbChain xdata(acutBuildList(1001, L"VEMK", 1000, L"cable", 0));
    const AcDbObjectId id = append(circle);
    {
        AcDbObjectPointer<AcDbCircle> c(id, AcDb::kForWrite);
        ASSERT_EQ(c->setXData(xdata.get()), Acad::eOk);
    }
    AcDbObjectPointer<AcDbCircle> c(id, AcDb::kForRead);
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 1, 0));
    points.append(AcGePoint3d(-1, 0, 0));
    points.append(AcGePoint3d(5, 5, 0));  // off the circle: no cut
    Made pieces;
    // Two cuts on a closed circle make two pieces: 90 to 180 degrees, and 180 round to 90, which
    // is 3/4 of 2*pi*1 = 1.5*pi long.
    ASSERT_EQ(c->getSplitCurves(points, pieces.items), Acad::eOk);
    ASSERT_EQ(pieces.items.length(), 2);
    const AcDbArc* quarter = pieces.at<AcDbArc>(0);
    const AcDbArc* rest = pieces.at<AcDbArc>(1);
    ASSERT_TRUE(quarter && rest);
    EXPECT_NEAR(quarter->startAngle(), kPi / 2, 1e-12);
    EXPECT_NEAR(quarter->endAngle(), kPi, 1e-12);
    EXPECT_NEAR(lengthOf(*rest), 1.5 * kPi, 1e-12);
    EXPECT_STREQ(rest->layer(), L"ROUTE");
    RbChain kept(rest->xData(L"VEMK"));
    ASSERT_EQ(kept.length(), 2);
    EXPECT_STREQ(kept.at(1)->resval.rstring, L"cable");
    // The pieces keep the layer and the extended data but are not in the database.
    EXPECT_TRUE(rest->objectId().isNull());
}

TEST_F(CurveEntity, LightweightPolylineVerticesAndSegments) {
    AcDbPolyline pline;
    // The constant width is lost once a vertex gets widths of its own, as the check at vertex 2
    // shows.
    pline.setConstantWidth(0.5);
    pline.addVertexAt(0, AcGePoint2d(0, 0));
    pline.addVertexAt(1, AcGePoint2d(10, 0), 1.0, 0.2, 0.4);
    pline.addVertexAt(2, AcGePoint2d(20, 0));
    pline.addVertexAt(3, AcGePoint2d(20, 0));
    pline.addVertexAt(99, AcGePoint2d(30, 0));  // past the end: appended
    EXPECT_EQ(pline.numVerts(), 5u);
    double sw = 0.0, ew = 0.0;
    pline.getWidthsAt(1, sw, ew);
    EXPECT_EQ(ew, 0.4);
    pline.getWidthsAt(2, sw, ew);
    EXPECT_EQ(sw, 0.0);  // no constant width any more: the default is 0
    // Segment 0 is a line from (0,0) to (10,0), segment 1 the bulge-1 arc, and segment 2 joins two
    // equal points. Segment 3 is a line, and segment 4 is empty because the polyline is open and
    // vertex 4 is the last.
    const AcDbPolyline::SegType types[] = {AcDbPolyline::kLine, AcDbPolyline::kArc, AcDbPolyline::kCoincident,
                                           AcDbPolyline::kLine, AcDbPolyline::kEmpty};
    for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(pline.segType(i), types[i]) << i;

    AcGeCircArc2d arc2d;
    ASSERT_EQ(pline.getArcSegAt(1, arc2d), Acad::eOk);
    // The bulge-1 half-turn from (10,0) to (20,0) has its center at the midpoint (15,0) and radius
    // 5. It runs counterclockwise from angle pi to 2*pi, passing (15,-5) at 1.5*pi.
    EXPECT_TRUE(arc2d.center().isEqualTo(AcGePoint2d(15, 0)));
    EXPECT_DOUBLE_EQ(arc2d.radius(), 5.0);
    EXPECT_NEAR(arc2d.startAng(), kPi, 1e-12);
    EXPECT_NEAR(arc2d.endAng(), 2 * kPi, 1e-12);
    EXPECT_FALSE(arc2d.isClockWise());
    EXPECT_TRUE(arc2d.evalPoint(1.5 * kPi).isEqualTo(AcGePoint2d(15, -5)));
    // A negative bulge makes the same chord clockwise, with its midpoint at (15,5) instead.
    pline.setBulgeAt(1, -1.0);
    ASSERT_EQ(pline.getArcSegAt(1, arc2d), Acad::eOk);
    EXPECT_TRUE(arc2d.isClockWise());
    EXPECT_TRUE(arc2d.startPoint().isEqualTo(AcGePoint2d(10, 0)));
    EXPECT_TRUE(arc2d.evalPoint((arc2d.startAng() + arc2d.endAng()) / 2).isEqualTo(AcGePoint2d(15, 5)));
    AcGeCircArc3d arc3d;
    ASSERT_EQ(pline.getArcSegAt(1, arc3d), Acad::eOk);
    EXPECT_TRUE(near(arc3d.startPoint(), {10, 0, 0}));
    EXPECT_TRUE(near(arc3d.endPoint(), {20, 0, 0}));
    // Segment 0 is straight, so no arc can be taken from it.
    EXPECT_EQ(pline.getArcSegAt(0, arc2d), Acad::eNotApplicable);
    AcGeLineSeg3d seg3d;
    ASSERT_EQ(pline.getLineSegAt(3, seg3d), Acad::eOk);
    EXPECT_TRUE(near(seg3d.endPoint(), {30, 0, 0}));

    // World coordinates follow the normal and the elevation.
    pline.setElevation(2.0);
    // For normal (0,0,-1), the DXF arbitrary-axis rule gives the plane an x axis of (-1,0,0) and a
    // y axis of (0,1,0). Elevation 2 along the normal is z = -2, so vertex (30,0) lands at
    // (-30,0,-2).
    pline.setNormal(AcGeVector3d(0, 0, -1));
    AcGePoint3d world;
    ASSERT_EQ(pline.getPointAt(4, world), Acad::eOk);
    EXPECT_TRUE(near(world, {-30, 0, -2}));
    // Five vertices have indices 0 to 4.
    EXPECT_EQ(pline.getPointAt(5, world), Acad::eInvalidIndex);
    ASSERT_EQ(pline.getStartPoint(world), Acad::eOk);
    EXPECT_TRUE(near(world, {0, 0, -2}));
}

// A straight polyline's box comes from its vertices, not its path: the same
// box, in a tilted plane and at an elevation too.
TEST_F(CurveEntity, PolylineExtentsAreThoseOfItsPath) {
    struct Case {
        const char* what;
        std::vector<AcGePoint2d> points;
        double bulge;
        AcGeVector3d normal;
        bool closed;
    } cases[] = {
        {"straight", {{0, 0}, {10, 5}, {-3, 8}}, 0.0, AcGeVector3d::kZAxis, false},
        {"tilted", {{0, 0}, {10, 5}, {-3, 8}}, 0.0, AcGeVector3d(1, 2, 3), true},
        {"upside down", {{1, 1}, {4, -2}}, 0.0, -AcGeVector3d::kZAxis, false},
        {"bulged", {{0, 0}, {10, 0}, {10, 10}}, 1.0, AcGeVector3d::kZAxis, false},
        {"one vertex", {{2, 2}}, 0.0, AcGeVector3d::kZAxis, false},
    };
    // Each polyline's own box is compared with the one AcDbCurve computes, called by its qualified
    // name. The two calls must also agree on the status, and a case that fails in both skips the
    // box check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AcDbPolyline pline;
        for (const AcGePoint2d& p : c.points) pline.addVertexAt(pline.numVerts(), p, c.bulge);
        pline.setNormal(c.normal);
        pline.setElevation(7.5);
        pline.setClosed(c.closed);
        AcDbExtents fromVertices;
        AcDbExtents fromPath;
        const Acad::ErrorStatus es = pline.getGeomExtents(fromVertices);
        EXPECT_EQ(es, pline.AcDbCurve::getGeomExtents(fromPath));
        if (es != Acad::eOk) continue;
        EXPECT_TRUE(fromVertices.minPoint().isEqualTo(fromPath.minPoint(), AcGeTol(1e-9, 1e-9)));
        EXPECT_TRUE(fromVertices.maxPoint().isEqualTo(fromPath.maxPoint(), AcGeTol(1e-9, 1e-9)));
    }
}

TEST_F(CurveEntity, PolylinePiecesKeepWidthsAndBulges) {
    auto pline = waves();
    pline->setWidthsAt(0, 1.0, 3.0);
    AcGeDoubleArray params;
    // Parameter 0.5 halves the first arc and 1.0 cuts at vertex 1, giving three pieces: two
    // quarter-turns and the second half-turn.
    params.append(0.5);
    params.append(1.0);
    Made pieces;
    ASSERT_EQ(pline->getSplitCurves(params, pieces.items), Acad::eOk);
    ASSERT_EQ(pieces.items.length(), 3);
    const AcDbPolyline* first = pieces.at<AcDbPolyline>(0);
    ASSERT_EQ(first->numVerts(), 2u);
    double bulge = 0.0, sw = 0.0, ew = 0.0;
    first->getBulgeAt(0, bulge);
    // A quarter-turn has bulge tan(sweep / 4) = tan(pi / 8).
    EXPECT_NEAR(bulge, std::tan(kPi / 8), 1e-12);
    first->getWidthsAt(0, sw, ew);
    EXPECT_DOUBLE_EQ(sw, 1.0);
    // Widths 1 to 3 over the first segment give 2 at its middle, where the first piece ends at
    // (5,-5).
    EXPECT_DOUBLE_EQ(ew, 2.0);
    AcGePoint3d end;
    first->getEndPoint(end);
    EXPECT_TRUE(near(end, {5, -5, 0}));
    // The third piece is the second arc, a half-turn of radius 5: 5*pi long.
    EXPECT_NEAR(lengthOf(*pieces.at<AcDbPolyline>(2)), 5 * kPi, 1e-9);

    Made parts;
    // Each segment becomes an arc of its own; AcDbArc always runs counterclockwise about its
    // normal.
    ASSERT_EQ(pline->explode(parts.items), Acad::eOk);
    ASSERT_EQ(parts.items.length(), 2);
    const AcDbArc* down = parts.at<AcDbArc>(0);
    ASSERT_TRUE(down);
    EXPECT_TRUE(near(down->center(), {5, 0, 0}));
    EXPECT_NEAR(down->startAngle(), kPi, 1e-12);
    const AcDbArc* up = parts.at<AcDbArc>(1);
    EXPECT_NEAR(up->startAngle(), 0.0, 1e-12);  // the clockwise arc, walked the other way
    EXPECT_NEAR(up->endAngle(), kPi, 1e-12);
}

TEST_F(CurveEntity, PolylineOffsetAndProjection) {
    AcDbPolyline square;
    square.addVertexAt(0, AcGePoint2d(0, 0));
    square.addVertexAt(1, AcGePoint2d(10, 0));
    square.addVertexAt(2, AcGePoint2d(10, 10));
    square.addVertexAt(3, AcGePoint2d(0, 10));
    square.setClosed(Adesk::kTrue);
    square.setElevation(5.0);
    Made offsets;
    // The square runs counterclockwise, and offset -1 moves it inward to an 8 by 8 square of area
    // 64.
    ASSERT_EQ(square.getOffsetCurves(-1.0, offsets.items), Acad::eOk);
    double area = 0.0;
    offsets.at<AcDbPolyline>(0)->getArea(area);
    EXPECT_NEAR(area, 64.0, 1e-9);
    EXPECT_TRUE(offsets.at<AcDbPolyline>(0)->isClosed());
    AcDbCurve* flat = nullptr;
    // Projected onto the XY plane, it stays a lightweight polyline, drops its elevation of 5 to 0
    // and keeps its 4 vertices.
    ASSERT_EQ(square.getOrthoProjectedCurve(AcGePlane::kXYPlane, flat), Acad::eOk);
    std::unique_ptr<AcDbCurve> owned(flat);
    ASSERT_TRUE(AcDbPolyline::cast(flat));
    EXPECT_DOUBLE_EQ(AcDbPolyline::cast(flat)->elevation(), 0.0);
    EXPECT_EQ(AcDbPolyline::cast(flat)->numVerts(), 4u);
}

TEST_F(CurveEntity, OldStylePolylineOwnsItsVertices) {
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(10, 0, 0));
    AcGeDoubleArray bulges;
    bulges.append(1.0);
    // One bulge for the two points: the segment from (0,0) to (10,0) is a half-turn of radius 5.
    auto* pline = new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 0.0, Adesk::kFalse, 0.0, 0.0, &bulges);
    pline->appendVertex(new AcDb2dVertex(AcGePoint3d(20, 0, 0)));
    const AcDbObjectId id = append(pline);

    std::vector<AcDbObjectId> vertexIds;
    {
        AcDbObjectPointer<AcDb2dPolyline> p(id, AcDb::kForRead);
        double length = 0.0;
        // Parameter 2 is the end of the second segment: the half-turn 5*pi plus the straight run
        // from 10 to 20, which adds 10.
        ASSERT_EQ(p->getDistAtParam(2.0, length), Acad::eOk);
        EXPECT_NEAR(length, 5 * kPi + 10, 1e-9);
        std::unique_ptr<AcDbObjectIterator> it(p->vertexIterator());
        // The vertices are separate objects in the database, owned by the polyline.
        for (it->start(); !it->done(); it->step()) vertexIds.push_back(it->objectId());
    }
    ASSERT_EQ(vertexIds.size(), 3u);
    for (AcDbObjectId vid : vertexIds) {
        AcDbObjectPointer<AcDb2dVertex> v(vid, AcDb::kForRead);
        ASSERT_EQ(v.openStatus(), Acad::eOk);
        EXPECT_EQ(v->ownerId(), id);
    }
    {
        AcDbObjectPointer<AcDb2dVertex> v(vertexIds[2], AcDb::kForWrite);
        v->setPosition(AcGePoint3d(10, 10, 0));
    }
    {
        AcDbObjectPointer<AcDb2dPolyline> p(id, AcDb::kForWrite);
        AcGePoint3d end;
        ASSERT_EQ(p->getEndPoint(end), Acad::eOk);
        EXPECT_TRUE(near(end, {10, 10, 0}));  // the vertex's own change shows
        // The zero translation leaves only the half-turn about the origin, which sends (10,10,0)
        // to (-10,-10,0).
        ASSERT_EQ(p->transformBy(AcGeMatrix3d::translation({0, 0, 0}) * AcGeMatrix3d::rotation(kPi, AcGeVector3d::kZAxis)), Acad::eOk);
        ASSERT_EQ(p->getEndPoint(end), Acad::eOk);
        EXPECT_TRUE(near(end, {-10, -10, 0}));
        AcDbEntity* copy = nullptr;
        ASSERT_EQ(p->getTransformedCopy(AcGeMatrix3d::translation({100, 0, 0}), copy), Acad::eOk);
        std::unique_ptr<AcDbEntity> owned(copy);
        ASSERT_EQ(AcDbCurve::cast(copy)->getEndPoint(end), Acad::eOk);
        EXPECT_TRUE(near(end, {90, -10, 0}));
        ASSERT_EQ(p->getEndPoint(end), Acad::eOk);
        EXPECT_TRUE(near(end, {-10, -10, 0}));  // the copy has vertices of its own
        EXPECT_EQ(p->erase(), Acad::eOk);
    }
    // Erasing the polyline erases its vertices too.
    for (AcDbObjectId vid : vertexIds) EXPECT_TRUE(vid.isErased());
}

TEST_F(CurveEntity, SpacePolylineFlattens) {
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(10, 0, 5));
    points.append(AcGePoint3d(10, 10, 10));
    AcDb3dPolyline pline(AcDb::k3dSimplePoly, points);
    double length = 0.0;
    ASSERT_EQ(pline.getDistAtParam(1.0, length), Acad::eOk);
    // The first segment runs from (0,0,0) to (10,0,5): sqrt(100 + 25).
    EXPECT_NEAR(length, std::sqrt(125.0), 1e-12);
    AcDbCurve* flat = nullptr;
    ASSERT_EQ(pline.getOrthoProjectedCurve(AcGePlane::kXYPlane, flat), Acad::eOk);
    std::unique_ptr<AcDbCurve> owned(flat);
    ASSERT_TRUE(AcDb3dPolyline::cast(flat));
    ASSERT_EQ(flat->getDistAtParam(2.0, length), Acad::eOk);
    // Flattened, the two segments are 10 long each, making 20 in all.
    EXPECT_NEAR(length, 20.0, 1e-12);
    Made none;
    // A 3-D polyline gives no offsets.
    EXPECT_EQ(pline.getOffsetCurves(1.0, none.items), Acad::eNotApplicable);
}

TEST_F(CurveEntity, IntersectWithEveryKind) {
    AcDbLine line(AcGePoint3d(-10, 0, 0), AcGePoint3d(10, 0, 0));
    AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0);
    AcDbRay ray;
    ray.setBasePoint(AcGePoint3d(5, -5, 0));
    ray.setUnitDir(AcGeVector3d(0, 1, 0));
    AcDbXline xline;
    xline.setBasePoint(AcGePoint3d(20, 1, 0));
    xline.setUnitDir(AcGeVector3d(0, 2, 0));
    AcGePoint3dArray points;
    ASSERT_EQ(line.intersectWith(&circle, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    // Intersections come in order along the line, so (-2,0,0) is first.
    EXPECT_TRUE(near(points[0], {-2, 0, 0}));  // along the line
    points.removeAll();
    line.intersectWith(&ray, AcDb::kOnBothOperands, points);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(near(points[0], {5, 0, 0}));
    points.removeAll();
    line.intersectWith(&xline, AcDb::kOnBothOperands, points);
    // The xline at x = 20 misses the line, which ends at x = 10; kExtendThis extends the line and
    // finds (20,0,0).
    EXPECT_EQ(points.length(), 0);
    line.intersectWith(&xline, AcDb::kExtendThis, points);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(near(points[0], {20, 0, 0}));
    double param = 0.0;
    // A ray has no end.
    EXPECT_EQ(ray.getEndParam(param), Acad::eNotApplicable);

    // Seen from above: a line high over the XY plane crosses one on it, and
    // the point comes back on this line.
    AcDbLine high(AcGePoint3d(0, -5, 7), AcGePoint3d(0, 5, 9));
    points.removeAll();
    ASSERT_EQ(high.intersectWith(&line, AcDb::kOnBothOperands, points), Acad::eOk);
    // In 3-D the two lines do not meet. Seen from above they cross at y = 0, halfway along the
    // high line, where z is (7 + 9) / 2 = 8.
    EXPECT_EQ(points.length(), 0);
    ASSERT_EQ(high.intersectWith(&line, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(near(points[0], {0, 0, 8}));
    // The same for a sloping ray, whose plan view is shorter than itself.
    AcDbRay rising;
    rising.setBasePoint(AcGePoint3d(0, -5, 0));
    rising.setUnitDir(AcGeVector3d(0, 1, 1));
    points.removeAll();
    ASSERT_EQ(rising.intersectWith(&line, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    // The ray meets y = 0 after 5 in y, and it rises as much as it advances, so z is 5.
    EXPECT_TRUE(near(points[0], {0, 0, 5}));
    AcGePoint3d closest;
    ASSERT_EQ(rising.getClosestPointTo(AcGePoint3d(3, 2, 0), AcGeVector3d::kZAxis, closest), Acad::eOk);
    // In plan the ray is the line x = 0, so the closest point to (3,2) is (0,2). The ray reaches y
    // = 2 after 7 in y, so that point is at height 7.
    EXPECT_TRUE(near(closest, {0, 2, 7}));
}

TEST_F(CurveEntity, ClassesCarryTheirDxfNames) {
    struct Case { const ACHAR* dxf; AcRxClass* cls; };
    const Case cases[] = {{L"LINE", AcDbLine::desc()},         {L"ARC", AcDbArc::desc()},
                          {L"CIRCLE", AcDbCircle::desc()},     {L"LWPOLYLINE", AcDbPolyline::desc()},
                          {L"POLYLINE", AcDb2dPolyline::desc()}, {L"VERTEX", AcDb2dVertex::desc()},
                          {L"RAY", AcDbRay::desc()},           {L"XLINE", AcDbXline::desc()}};
    // Each DXF name must find its class.
    for (const Case& c : cases) EXPECT_EQ(cadhost::rxClassByDxfName(c.dxf), c.cls) << c.dxf;
    EXPECT_TRUE(AcDbPolyline::desc()->isDerivedFrom(AcDbCurve::desc()));
}

namespace {

// Records what an entity draws.
class RecordingDraw : public AcGiWorldDraw, public AcGiWorldGeometry, public AcGiSubEntityTraits {
public:
    std::vector<std::string> calls;

    AcGiWorldGeometry& geometry() const override { return const_cast<RecordingDraw&>(*this); }
    AcGiSubEntityTraits& subEntityTraits() const override { return const_cast<RecordingDraw&>(*this); }
    AcGiRegenType regenType() const override { return kAcGiStandardDisplay; }
    Adesk::Boolean isDragging() const override { return false; }

    Adesk::Boolean circle(const AcGePoint3d&, double radius, const AcGeVector3d&) const override {
        return note("circle " + std::to_string(radius));
    }
    Adesk::Boolean circularArc(const AcGePoint3d&, double radius, const AcGeVector3d&, const AcGeVector3d&,
                               double sweep, AcGiArcType) const override {
        return note("arc " + std::to_string(radius) + " " + std::to_string(sweep));
    }
    Adesk::Boolean polyline(Adesk::UInt32 n, const AcGePoint3d*, const AcGeVector3d*, Adesk::IntPtr) const override {
        return note("polyline " + std::to_string(n));
    }
    Adesk::Boolean polygon(Adesk::UInt32, const AcGePoint3d*) const override { return note("polygon"); }
    Adesk::Boolean text(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&, double, double, double,
                        const ACHAR*) const override {
        return note("text");
    }
    Adesk::Boolean pushModelTransform(const AcGeMatrix3d&) override { return true; }
    Adesk::Boolean popModelTransform() override { return true; }

    void setColor(Adesk::UInt16) override {}
    Adesk::UInt16 color() const override { return 7; }
    void setLayer(AcDbObjectId) override {}
    AcDbObjectId layerId() const override { return AcDbObjectId::kNull; }
    void setLineType(AcDbObjectId) override {}
    AcDbObjectId lineTypeId() const override { return AcDbObjectId::kNull; }

private:
    // The primitives are const overrides, so recording them needs a const_cast.
    Adesk::Boolean note(const std::string& call) const {
        const_cast<RecordingDraw*>(this)->calls.push_back(call);
        return true;
    }
};

}  // namespace

TEST_F(CurveEntity, DrawsStraightRunsAndArcs) {
    auto pline = waves();
    // The two added vertices give two straight segments after the two arcs: (20,0) to (30,0) and
    // (30,0) to (30,10).
    pline->addVertexAt(3, AcGePoint2d(30, 0));
    pline->addVertexAt(4, AcGePoint2d(30, 10));
    RecordingDraw draw;
    pline->worldDraw(&draw);
    // Each arc is drawn with radius 5 and sweep pi, then the two straight segments together as one
    // 3-point polyline.
    EXPECT_EQ(draw.calls, (std::vector<std::string>{"arc 5.000000 3.141593", "arc 5.000000 3.141593", "polyline 3"}));
    draw.calls.clear();
    AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0).worldDraw(&draw);
    EXPECT_EQ(draw.calls, (std::vector<std::string>{"circle 2.000000"}));

    AcGePoint3dArray grips;
    AcDbIntArray modes, ids;
    pline->getGripPoints(grips, modes, ids);
    // One grip for each of the 5 vertices.
    EXPECT_EQ(grips.length(), 5);
    AcGePoint3dArray snaps;
    pline->getOsnapPoints(AcDb::kOsModeCen, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d::kIdentity, snaps, ids);
    ASSERT_EQ(snaps.length(), 2);
    // A center snap for each arc, at (5,0,0) and at (15,0,0).
    EXPECT_TRUE(near(snaps[1], {15, 0, 0}));
    snaps.removeAll();
    pline->getOsnapPoints(AcDb::kOsModeMid, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d::kIdentity, snaps, ids);
    ASSERT_EQ(snaps.length(), 4);
    // A midpoint snap for each of the 4 segments; the first arc's midpoint is (5,-5,0).
    EXPECT_TRUE(near(snaps[0], {5, -5, 0}));
}

TEST_F(CurveEntity, OldStylePolylineMeetsItself) {
    AcGePoint3dArray points;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(0, 10, 0)})
        points.append(p);
    AcDb2dPolyline bowtie(AcDb::k2dSimplePoly, points);
    AcGePoint3dArray hits;
    // Given itself, the polyline reports where its segments cross: (0,0)-(10,10) and (10,0)-(0,10)
    // meet at (5,5).
    ASSERT_EQ(bowtie.intersectWith(&bowtie, AcDb::kOnBothOperands, hits), Acad::eOk);
    EXPECT_TRUE(hits.contains(AcGePoint3d(5, 5, 0)));
}

TEST_F(CurveEntity, VertexAlreadyInTheDatabaseKeepsItsHandle) {
    const AcDbObjectId id = append(new AcDb3dPolyline);
    AcDbObjectPointer<AcDb3dPolyline> pline(id, AcDb::kForWrite);
    auto* vertex = new AcDb3dPolylineVertex(AcGePoint3d(1, 2, 3));
    AcDbObjectId vertexId;
    // The vertex is added to the database first and stays open from addAcDbObject until the close
    // below.
    ASSERT_EQ(db->addAcDbObject(vertexId, vertex), Acad::eOk);
    AcDbObjectId appended;
    ASSERT_EQ(pline->appendVertex(appended, vertex), Acad::eOk);
    // Appending it keeps the id it already has and makes the polyline its owner.
    EXPECT_EQ(appended, vertexId);
    EXPECT_EQ(vertex->ownerId(), id);
    vertex->close();
    ASSERT_EQ(pline->appendVertex(new AcDb3dPolylineVertex(AcGePoint3d(4, 2, 3))), Acad::eOk);
    double length = 0.0;
    ASSERT_EQ(pline->getDistAtParam(1.0, length), Acad::eOk);
    // The appended vertex runs from (1,2,3) to (4,2,3), a length of 3.
    EXPECT_DOUBLE_EQ(length, 3.0);
    AcDbDatabase other;
    auto* stranger = new AcDb3dPolylineVertex;
    ASSERT_EQ(other.addAcDbObject(stranger), Acad::eOk);
    // A vertex from another database is refused.
    EXPECT_EQ(pline->appendVertex(stranger), Acad::eWrongDatabase);
    stranger->close();
}

// A polyline's vertices are parts of it, as a reference's attributes are:
// on a locked layer, where nothing opens them to change them on their own,
// they go where their polyline goes (its layer's lock is the one that
// counts) and are erased with it. A vertex open elsewhere stops an edit,
// which then moves none of them.
TEST_F(CurveEntity, VerticesOnALockedLayerGoWithTheirPolyline) {
    const AcDbObjectId locked = addLayer(L"LOCKED", true);
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(3, 1, 0));
    points.append(AcGePoint3d(4, 4, 0));
    const struct {
        const char* name;
        std::function<AcDbCurve*()> make;
    } kCases[] = {
        {"2-D", [&] { return new AcDb2dPolyline(AcDb::k2dSimplePoly, points); }},
        {"3-D", [&] { return new AcDb3dPolyline(AcDb::k3dSimplePoly, points); }},
    };
    const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(10, 5, 0));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const AcDbObjectId id = append(c.make());
        std::vector<AcDbObjectId> vertices;
        {
            AcDbObjectPointer<AcDbCurve> p(id, AcDb::kForRead);
            const std::unique_ptr<AcDbObjectIterator> it(AcDb2dPolyline::cast(p.object())
                                                              ? AcDb2dPolyline::cast(p.object())->vertexIterator()
                                                              : AcDb3dPolyline::cast(p.object())->vertexIterator());
            // Collects the vertex ids while the polyline is open for read.
            for (; !it->done(); it->step()) vertices.push_back(it->objectId());
        }
        // Only the vertices go on the locked layer; the polyline's own layer is not locked.
        for (const AcDbObjectId& vertex : vertices) {
            AcDbObjectPointer<AcDbEntity> v(vertex, AcDb::kForWrite);
            ASSERT_EQ(v->setLayer(locked), Acad::eOk);
        }
        {
            AcDbObjectPointer<AcDbEntity> alone(vertices[0], AcDb::kForWrite);
            // A vertex on a locked layer cannot be opened for write alone.
            EXPECT_EQ(alone.openStatus(), Acad::eOnLockedLayer);
        }
        {
            AcDbObjectPointer<AcDbEntity> held(vertices[2], AcDb::kForRead);
            AcDbObjectPointer<AcDbCurve> p(id, AcDb::kForWrite);
            // A vertex held open for read stops the whole edit, and the start point shows that no
            // vertex moved.
            EXPECT_EQ(p->transformBy(move), Acad::eSubentitiesStillOpen);
            AcGePoint3d start;
            ASSERT_EQ(p->getStartPoint(start), Acad::eOk);
            EXPECT_TRUE(near(start, {0, 0, 0})) << "no vertex moved";
        }
        {
            AcDbObjectPointer<AcDbCurve> p(id, AcDb::kForWrite);
            ASSERT_EQ(p->transformBy(move), Acad::eOk);
            AcGePoint3d start, end;
            ASSERT_EQ(p->getStartPoint(start), Acad::eOk);
            ASSERT_EQ(p->getEndPoint(end), Acad::eOk);
            EXPECT_TRUE(near(start, {10, 5, 0}));
            // With nothing held, every vertex moves by (10,5,0): (0,0,0) to (10,5,0) and (4,4,0)
            // to (14,9,0).
            EXPECT_TRUE(near(end, {14, 9, 0}));
            EXPECT_EQ(p->erase(), Acad::eOk);
        }
        for (const AcDbObjectId& vertex : vertices) EXPECT_TRUE(vertex.isErased());
    }
}

// A vertex opened through its polyline answers to the polyline's layer: on
// a locked one it is not changed alone, while the polyline open for write
// (as an edit or a copy opens it) has answered that lock for its vertices.
TEST_F(CurveEntity, AVertexOpenedThroughItsPolylineAnswersToThePolylinesLayer) {
    const AcDbObjectId free = addLayer(L"FREE");
    const AcDbObjectId locked = addLayer(L"LOCKED");
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(3, 1, 0));
    const struct {
        const char* name;
        AcDbObjectId own, vertex;
        AcDb::OpenMode polylineOpen;
        Acad::ErrorStatus expected;
    } kCases[] = {
        {"vertex locked, polyline read", free, locked, AcDb::kForRead, Acad::eOk},
        {"polyline locked, read", locked, free, AcDb::kForRead, Acad::eOnLockedLayer},
        {"polyline locked, written", locked, locked, AcDb::kForWrite, Acad::eOk},
    };
    // In each case the polyline and one vertex are put on layers, and then the LOCKED layer is
    // locked. For a read open the lock comes before the polyline is opened, for a write open after
    // it.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto* made = new AcDb2dPolyline(AcDb::k2dSimplePoly, points);
        made->setLayer(c.own);
        const AcDbObjectId id = append(made);
        AcDbObjectId vertexId;
        {
            AcDbObjectPointer<AcDb2dPolyline> p(id, AcDb::kForRead);
            const std::unique_ptr<AcDbObjectIterator> it(p->vertexIterator());
            // The iterator's first object is the first vertex.
            vertexId = it->objectId();
        }
        {
            AcDbObjectPointer<AcDbEntity> v(vertexId, AcDb::kForWrite);
            ASSERT_EQ(v->setLayer(c.vertex), Acad::eOk);
        }
        // Locks or unlocks the LOCKED layer; an ASSERT failing inside the lambda returns only from
        // the lambda.
        const auto lock = [&](bool locking) {
            AcDbLayerTableRecord* layer = nullptr;
            ASSERT_EQ(acdbOpenObject(layer, locked, AcDb::kForWrite), Acad::eOk);
            layer->setIsLocked(locking);
            layer->close();
        };
        {
            // Open for write before the lock, as an edit or a copy holds it.
            if (c.polylineOpen == AcDb::kForRead) lock(true);
            AcDbObjectPointer<AcDb2dPolyline> p(id, c.polylineOpen);
            ASSERT_EQ(p.openStatus(), Acad::eOk);
            if (c.polylineOpen == AcDb::kForWrite) lock(true);
            AcDb2dVertex* vertex = nullptr;
            // Opened through the polyline, the vertex answers to the polyline's layer, not its
            // own. In the first case it opens although its own layer is locked; in the second it
            // is refused although its own layer is free.
            EXPECT_EQ(p->openVertex(vertex, vertexId, AcDb::kForWrite), c.expected);
            EXPECT_EQ(vertex != nullptr, c.expected == Acad::eOk);
            if (vertex) {
                EXPECT_EQ(vertex->setStartWidth(0.5), Acad::eOk);
                vertex->close();
            }
            AcDb2dVertex* read = nullptr;
            // Opening a vertex for read succeeds in every case.
            ASSERT_EQ(p->openVertex(read, vertexId, AcDb::kForRead), Acad::eOk);
            read->close();
        }
        // Unlocking restores the layer for the next case.
        lock(false);
    }
}
