/*
 * Checks the line segment, circular arc and plane classes: closest points, parameters, evaluation
 * and on-curve tests. It also covers building arcs from angles or from three points, sweeps that
 * wrap round zero, clockwise 2-D arcs and projection onto a plane. Points are compared with
 * expectNear, and scalars mostly to 1e-12.
 */
#include "AcGeCircArc2d.h"
#include "AcGeCircArc3d.h"
#include "AcGeLineSeg2d.h"
#include "AcGeLineSeg3d.h"
#include "AcGePlane.h"
#include "GeTestUtil.h"

using cadhost::kPi;

TEST(LineSeg, ClosestPointClampsToTheEnds) {
    const AcGeLineSeg3d seg({0, 0, 0}, {10, 0, 0});
    struct Case { AcGePoint3d p, closest; double param; };
    // paramOf does not clamp, so (-4, 3, 0) gets -4/10 = -0.4, while the closest point clamps to
    // the start.
    const Case cases[] = {
        {{5, 3, 0}, {5, 0, 0}, 0.5},
        {{-4, 3, 0}, {0, 0, 0}, -0.4},
        {{14, -3, 2}, {10, 0, 0}, 1.4},
        {{10, 0, 0}, {10, 0, 0}, 1.0},
    };
    for (const Case& c : cases) {
        expectNear(seg.closestPointTo(c.p), c.closest);
        EXPECT_NEAR(seg.paramOf(c.p), c.param, 1e-12);
        EXPECT_NEAR(seg.distanceTo(c.p), c.p.distanceTo(c.closest), 1e-12);
    }
    EXPECT_DOUBLE_EQ(seg.length(), 10.0);
    EXPECT_TRUE(seg.isOn({3, 0, 0}));
    EXPECT_FALSE(seg.isOn({11, 0, 0}));
    expectNear(seg.evalPoint(0.25), {2.5, 0, 0});
}

TEST(LineSeg, ZeroLengthSegmentIsAPoint) {
    const AcGeLineSeg3d seg({1, 2, 3}, {1, 2, 3});
    expectNear(seg.closestPointTo({5, 5, 5}), {1, 2, 3});
    // A zero-length segment gives parameter 0 for any point.
    EXPECT_EQ(seg.paramOf({5, 5, 5}), 0.0);
    EXPECT_EQ(seg.length(), 0.0);
    EXPECT_TRUE(seg.isOn({1, 2, 3}));
    const AcGeLineSeg2d flat({1, 2}, {1, 2});
    expectNear(flat.closestPointTo({-3, 0}), {1, 2});
    // From (1, 2) to (4, 6) is a 3-4-5 triangle.
    EXPECT_NEAR(flat.distanceTo({4, 6}), 5.0, 1e-12);
}

TEST(CircArc3d, ParamAndPointAcrossZeroDegrees) {
    // From 300° to 60° (wrapping through 0°).
    const AcGeCircArc3d arc({0, 0, 0}, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2.0, 5 * kPi / 3, kPi / 3);
    // The stored end angle is the start plus the wrapped sweep, 5π/3 + 2π/3 = 7π/3. The length is
    // radius times sweep, 2 · 2π/3.
    EXPECT_NEAR(arc.endAng(), 5 * kPi / 3 + 2 * kPi / 3, 1e-12);
    EXPECT_NEAR(arc.length(), 2.0 * 2 * kPi / 3, 1e-12);
    struct Case { AcGePoint3d p; double param; };
    // Parameters run upward from the start angle, so +X is at 2π here, not 0.
    const Case cases[] = {
        {{2, 0, 0}, 2 * kPi},
        {{1, std::sqrt(3.0), 0}, 2 * kPi + kPi / 3},
        {{1, -std::sqrt(3.0), 0}, 5 * kPi / 3},
        {{2 * std::cos(-0.1), 2 * std::sin(-0.1), 0}, 2 * kPi - 0.1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(arc.paramOf(c.p), c.param, 1e-12) << c.p.x << "," << c.p.y;
        expectNear(arc.evalPoint(c.param), c.p);
        EXPECT_TRUE(arc.isOn(c.p));
    }
    expectNear(arc.startPoint(), {1, -std::sqrt(3.0), 0});
    expectNear(arc.endPoint(), {1, std::sqrt(3.0), 0});
    // (-2, 0, 0), at π, lies in the gap between 60° and 300°.
    EXPECT_FALSE(arc.isOn({-2, 0, 0}));
}

TEST(CircArc3d, ClosestPointOutsideInsideAndAtTheCentre) {
    // Upper half circle of radius 5 about (10, 10).
    const AcGeCircArc3d arc({10, 10, 0}, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 5.0, 0.0, kPi);
    struct Case { AcGePoint3d p, closest; };
    // Every point of the circle is equally far from the centre, so a point on the axis gets the
    // start point.
    const Case cases[] = {
        {{10, 20, 0}, {10, 15, 0}},   // outside, above the middle
        {{10, 12, 0}, {10, 15, 0}},   // inside
        {{10, 12, 7}, {10, 15, 0}},   // off the plane
        {{16, 9, 0}, {15, 10, 0}},    // beyond the start
        {{3, 8, 0}, {5, 10, 0}},      // beyond the end
        {{10, 10, 0}, {15, 10, 0}},   // the centre: the start point
        {{10, 10, 3}, {15, 10, 0}},   // above the centre
    };
    for (const Case& c : cases) expectNear(arc.closestPointTo(c.p), c.closest);
    // (10, 20, 0) is 10 from the centre, which is 5 beyond the radius.
    EXPECT_NEAR(arc.distanceTo({10, 20, 0}), 5.0, 1e-12);
}

TEST(CircArc3d, FromThreePoints) {
    // These points turn counterclockwise in plan: the normal is +Z, the start angle 0 and the end
    // angle π.
    const AcGeCircArc3d ccw({5, 0, 0}, {0, 5, 0}, {-5, 0, 0});
    expectNear(ccw.center(), {0, 0, 0});
    EXPECT_NEAR(ccw.radius(), 5.0, 1e-12);
    EXPECT_TRUE(ccw.normal().isEqualTo(AcGeVector3d::kZAxis));
    EXPECT_NEAR(ccw.startAng(), 0.0, 1e-12);
    EXPECT_NEAR(ccw.endAng(), kPi, 1e-12);

    // Turning clockwise in plan: the normal points down and the arc still
    // passes through the middle point.
    const AcGeCircArc3d cw({-5, 0, 0}, {0, 5, 0}, {5, 0, 0});
    EXPECT_TRUE(cw.normal().isEqualTo(-AcGeVector3d::kZAxis));
    expectNear(cw.startPoint(), {-5, 0, 0});
    expectNear(cw.endPoint(), {5, 0, 0});
    EXPECT_TRUE(cw.isOn({0, 5, 0}));
    EXPECT_FALSE(cw.isOn({0, -5, 0}));

    AcGeCircArc3d degenerate;
    AcGe::ErrorCondition status = AcGe::kOk;
    // Collinear points set kDegenerateGeometry and leave the radius at 1.
    degenerate.set({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, status);
    EXPECT_EQ(status, AcGe::kDegenerateGeometry);
    EXPECT_EQ(degenerate.radius(), 1.0);
    // (0, 1e-11, 0) coincides with the first point within tolerance, which is also degenerate.
    degenerate.set({0, 0, 0}, {1, 1, 0}, {0, 1e-11, 0}, status);
    EXPECT_EQ(status, AcGe::kDegenerateGeometry);
}

TEST(CircArc3d, FullCircleAndEqualAngles) {
    // With no angles given, the arc is a full circle with the X axis as its reference, and its
    // length is 2π · 2.
    const AcGeCircArc3d circle({1, 1, 1}, AcGeVector3d::kZAxis, 2.0);
    EXPECT_TRUE(circle.isClosed());
    EXPECT_TRUE(circle.refVec().isEqualTo(AcGeVector3d::kXAxis));
    EXPECT_NEAR(circle.length(), 4 * kPi, 1e-12);
    // Equal start and end angles give the full circle, not an empty arc.
    const AcGeCircArc3d same({0, 0, 0}, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, 1.0, 1.0);
    EXPECT_TRUE(same.isClosed());
    // A sweep of 2π + 1e-15 is a full circle once rounding is allowed for.
    const AcGeCircArc3d rounded({0, 0, 0}, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, -kPi, kPi + 1e-15);
    EXPECT_TRUE(rounded.isClosed());
}

TEST(CircArc2d, ClockwiseArcRunsClockwiseFromTheReference) {
    // Clockwise from 0° (on +X) through -90° to -180°, i.e. the lower half.
    const AcGeCircArc2d arc({0, 0}, 1.0, 0.0, kPi, AcGeVector2d::kXAxis, true);
    EXPECT_TRUE(arc.isClockWise());
    expectNear(arc.startPoint(), {1, 0});
    expectNear(arc.evalPoint(kPi / 2), {0, -1});
    expectNear(arc.endPoint(), {-1, 0});
    EXPECT_NEAR(arc.paramOf({0, -1}), kPi / 2, 1e-12);
    // (0.1, 3) faces the missing upper half, and of the two ends (1, 0) is nearer.
    expectNear(arc.closestPointTo({0.1, 3}), {1, 0});   // upper side: the nearer end
    // Below the centre, the closest point is the radial projection onto the unit circle.
    expectNear(arc.closestPointTo({0.1, -3}), AcGePoint2d(0.1, -3) / std::hypot(0.1, 3.0));
    // At the centre the start point is chosen.
    expectNear(arc.closestPointTo({0, 0}), {1, 0});
}

TEST(CircArc2d, FromThreePointsKeepsTheTurn) {
    // Three points turning clockwise give a clockwise arc from the first point to the third, over
    // the top.
    const AcGeCircArc2d cw({-5, 0}, {0, 5}, {5, 0});
    EXPECT_TRUE(cw.isClockWise());
    expectNear(cw.center(), {0, 0});
    expectNear(cw.startPoint(), {-5, 0});
    expectNear(cw.endPoint(), {5, 0});
    EXPECT_TRUE(cw.isOn({0, 5}));
    // Half a circle of radius 5 has length 5π.
    EXPECT_NEAR(cw.length(), 5 * kPi, 1e-9);

    // This turn is counterclockwise, through (5, 0) rather than (-5, 0).
    const AcGeCircArc2d ccw({0, -5}, {5, 0}, {0, 5});
    EXPECT_FALSE(ccw.isClockWise());
    expectNear(ccw.startPoint(), {0, -5});
    expectNear(ccw.endPoint(), {0, 5});
    EXPECT_TRUE(ccw.isOn({5, 0}));
    EXPECT_FALSE(ccw.isOn({-5, 0}));
}

TEST(Plane, ProjectionOfPoints) {
    // A normal of length 3 is stored as a unit vector.
    const AcGePlane plane({0, 0, 2}, {0, 0, 3});
    EXPECT_TRUE(plane.normal().isEqualTo(AcGeVector3d::kZAxis));
    expectNear(plane.closestPointTo({4, 5, 9}), {4, 5, 2});
    AcGePoint3d projected;
    // From (0, 0, 4) along (1, 0, -1), the plane z = 2 is reached after 2 steps, at (2, 0, 2).
    EXPECT_TRUE(plane.project({0, 0, 4}, {1, 0, -1}, projected));
    expectNear(projected, {2, 0, 2});
    // A direction parallel to the plane never reaches it, so project returns false.
    EXPECT_FALSE(plane.project({0, 0, 4}, {1, 0, 0}, projected));
    // AcGePoint3d::project with such a direction returns the point unchanged.
    expectNear(AcGePoint3d(1, 2, 3).project(plane, {1, 0, 0}), {1, 2, 3});
    expectNear(AcGePoint3d(1, 2, 3).orthoProject(AcGePlane::kXYPlane), {1, 2, 0});
    // convert2d and the plane constructor of AcGePoint3d convert to and from plane coordinates; on
    // XY they keep x and y.
    const AcGePoint2d inPlane = AcGePoint3d(7, 8, 9).convert2d(AcGePlane::kXYPlane);
    expectNear(inPlane, {7, 8});
    expectNear(AcGePoint3d(AcGePlane::kXYPlane, inPlane), {7, 8, 0});
}
