/*
 * Checks the basic curve model: converting between bulge and sweep, bulged segments, and `Path`.
 * Tests also cover Path's measuring by parameter, distance and point, extents and area, closest
 * points, transforms, projection, splitting and sub-paths. Lines are measured by length, arcs and
 * circles by angle, and polylines by vertex index, with each segment spanning one unit. Queries
 * return false when a parameter, distance or point falls off the curve. Transforms and projections
 * that cannot keep arcs as arcs also fail.
 */
#include "CurveBulge.h"
#include "CurvePath.h"
#include "CurveTestUtil.h"

#include "AcGeMatrix3d.h"
#include "AcGePlane.h"
#include "GeMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace cadhost::curves;
using cadhost::kPi;
using cadhost::kTwoPi;

namespace {

const AcGeVector3d kZ(0, 0, 1);

// Converts degrees to radians for readable angles.
double deg(double degrees) { return degrees * kPi / 180.0; }

Path polyline(const std::vector<AcGePoint3d>& points, const std::vector<double>& bulges, bool closed = false) {
    return Path::polyline(points.data(), bulges.empty() ? nullptr : bulges.data(), points.size(), closed, kZ);
}

// Half circle below the X axis from 0 to 10, then one above from 10 to 20.
Path waves() { return polyline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, {1.0, -1.0, 0.0}); }

Path square() { return polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {}, true); }

// The same curve walked the other way: vertices reversed, bulges moved one
// back and negated.
Path reversedPolyline(std::vector<AcGePoint3d> points, std::vector<double> bulges) {
    std::vector<AcGePoint3d> p(points.rbegin(), points.rend());
    std::vector<double> b(bulges.size(), 0.0);
    // Bulge i of the reversed walk belongs to the segment that was n-2-i before, with its sign
    // turned. With 4 points, b[0] = -bulges[2] and b[2] = -bulges[0]. The last entry stays 0,
    // since an open polyline has no segment after its final vertex.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) b[i] = -bulges[points.size() - 2 - i];
    return polyline(p, b);
}

}  // namespace

TEST(CurveBulge, SweepAndBulgeRoundTrip) {
    struct Case { double sweep; double bulge; };
    // Each bulge is the tangent of a quarter of its sweep. A half turn π gives tan(π/4) = 1, and
    // 300° gives tan(75°). The sign follows the direction of turn.
    const Case cases[] = {{kPi, 1.0}, {-kPi, -1.0}, {kPi / 2, std::tan(kPi / 8)}, {0.0, 0.0},
                          {deg(300), std::tan(deg(75))}, {-deg(10), -std::tan(deg(2.5))}};
    for (const Case& c : cases) {
        EXPECT_NEAR(bulgeFromSweep(c.sweep), c.bulge, 1e-12) << c.sweep;
        EXPECT_NEAR(sweepFromBulge(c.bulge), c.sweep, 1e-12) << c.bulge;
    }
    // A bulge of 1 is a half circle, so a 10-long chord gives radius 5.
    EXPECT_NEAR(radiusFromBulge(10.0, 1.0), 5.0, 1e-12);
    // A bulge of 1 is a half turn. The expected value is the bulge of a quarter turn, tan(π/8).
    EXPECT_NEAR(partialBulge(1.0, 0.0, 0.5), std::tan(kPi / 8), 1e-12);
}

TEST(CurveSegment, BulgeSignChoosesTheSide) {
    const Segment below = Segment::bulged({0, 0, 0}, {10, 0, 0}, 1.0, kZ);
    const Segment above = Segment::bulged({0, 0, 0}, {10, 0, 0}, -1.0, kZ);
    // With the Z normal, a positive bulge from (0,0) to (10,0) bends below the chord, running
    // counter-clockwise about (5,0). A negative bulge bends above it. Each half circle is 5π long.
    EXPECT_TRUE(near(below.pointAt(below.length / 2), {5, -5, 0}));
    EXPECT_TRUE(near(above.pointAt(above.length / 2), {5, 5, 0}));
    EXPECT_NEAR(below.length, 5 * kPi, 1e-12);
    EXPECT_DOUBLE_EQ(below.bulge(kZ), 1.0);
    EXPECT_DOUBLE_EQ(above.bulge(kZ), -1.0);
    // A large bulge: three quarters of a circle.
    const double b = bulgeFromSweep(deg(270));
    const Segment big = Segment::bulged({0, 0, 0}, {10, 0, 0}, b, kZ);
    // For a 270° sweep, the radius is chord / (2·sin(135°)) = 10/√2 = 5√2.
    EXPECT_NEAR(big.radius, 5 * std::sqrt(2.0), 1e-12);
    EXPECT_TRUE(near(big.center, {5, -5, 0}));  // past a half turn the centre crosses the chord
    EXPECT_NEAR(big.bulge(kZ), b, 1e-12);
}

// A line's parameter is the distance from its start, so the 3-4-5 line ends at parameter 5.
// Parameter 2.5 lands at (1.5,2).
TEST(CurvePath, LineParametersAreLengths) {
    const Path line = Path::line({0, 0, 0}, {3, 4, 0});
    EXPECT_EQ(line.startParam(), 0.0);
    EXPECT_EQ(line.endParam(), 5.0);
    AcGePoint3d p;
    ASSERT_TRUE(line.pointAtParam(2.5, p));
    EXPECT_TRUE(near(p, {1.5, 2, 0}));
    double param;
    ASSERT_TRUE(line.paramAtPoint({1.5, 2, 0}, param));
    EXPECT_NEAR(param, 2.5, 1e-12);
    // (1.5,2.1) lies off the line, and (6,8) lies on it only when extended past the end, so both
    // queries fail.
    EXPECT_FALSE(line.paramAtPoint({1.5, 2.1, 0}, param));
    EXPECT_FALSE(line.pointAtParam(5.1, p));
    double dist;
    EXPECT_FALSE(line.distAtPoint({6, 8, 0}, dist));
    ASSERT_TRUE(line.distAtPoint({3, 4, 0}, dist));
    EXPECT_NEAR(dist, 5.0, 1e-12);
    AcGeVector3d d;
    ASSERT_TRUE(line.firstDeriv(1.0, d));
    // Because the parameter is a length, the derivative is the unit direction (3,4)/5.
    EXPECT_TRUE(near(d, {0.6, 0.8, 0}));
}

// The end angle 10° is stored as 370°, so the parameter increases through 360° instead of wrapping
// to 0. Length is radius × sweep = 2·20°.
TEST(CurvePath, ArcCrossingZeroUsesItsAngles) {
    const Path arc = Path::arc({1, 1, 0}, kZ, 2.0, deg(350), deg(10));
    EXPECT_NEAR(arc.startParam(), deg(350), 1e-12);
    EXPECT_NEAR(arc.endParam(), deg(370), 1e-12);
    EXPECT_NEAR(arc.length(), 2 * deg(20), 1e-12);
    AcGePoint3d p;
    ASSERT_TRUE(arc.pointAtParam(kTwoPi, p));
    EXPECT_TRUE(near(p, {3, 1, 0}));
    double param;
    ASSERT_TRUE(arc.paramAtPoint({3, 1, 0}, param));
    EXPECT_NEAR(param, kTwoPi, 1e-12);
    AcGeVector3d d;
    ASSERT_TRUE(arc.firstDeriv(kTwoPi, d));
    // Derivatives are taken against the angle: r(-sin θ, cos θ) = (0,2) and -r(cos θ, sin θ) =
    // (-2,0) at θ = 2π.
    EXPECT_TRUE(near(d, {0, 2, 0}));
    ASSERT_TRUE(arc.secondDeriv(kTwoPi, d));
    EXPECT_TRUE(near(d, {-2, 0, 0}));
    AcGePoint3d lo, hi;
    ASSERT_TRUE(arc.extents(lo, hi));
    // The arc passes 0°, so its right edge is the full radius. Its left edge and height come from
    // its end points at ±10°.
    EXPECT_NEAR(hi.x, 3.0, 1e-12);  // through the quadrant point at 0°
    EXPECT_NEAR(lo.x, 1 + 2 * std::cos(deg(10)), 1e-12);
    EXPECT_NEAR(hi.y - lo.y, 4 * std::sin(deg(10)), 1e-12);
    EXPECT_FALSE(arc.paramAtPoint({1, 3, 0}, param));  // on the circle, off the arc
}

// The circle starts on its X axis, at centre + (2,0). Its parameter is the angle, 0 to 2π.
TEST(CurvePath, CircleRunsOnceRoundFromItsXAxis) {
    const Path circle = Path::circle({5, 5, 0}, kZ, 2.0);
    EXPECT_TRUE(circle.isClosed());
    EXPECT_EQ(circle.startParam(), 0.0);
    EXPECT_NEAR(circle.endParam(), kTwoPi, 1e-15);
    EXPECT_TRUE(near(circle.startPoint(), {7, 5, 0}));
    EXPECT_TRUE(near(circle.endPoint(), {7, 5, 0}));
    EXPECT_NEAR(circle.area(), 4 * kPi, 1e-12);
    double dist;
    ASSERT_TRUE(circle.distAtPoint({5, 7, 0}, dist));
    // (5,7) is a quarter turn round, so the distance is 2·π/2 = π.
    EXPECT_NEAR(dist, kPi, 1e-12);
    AcGePoint3d lo, hi;
    ASSERT_TRUE(circle.extents(lo, hi));
    EXPECT_TRUE(near(lo, {3, 3, 0}));
    EXPECT_TRUE(near(hi, {7, 7, 0}));
}

// Each half circle of `waves` spans one parameter unit and is 5π long. Derivatives are taken
// against that unit, so each has magnitude 5π.
TEST(CurvePath, PolylineParametersFollowVertices) {
    const Path path = waves();
    EXPECT_EQ(path.endParam(), 2.0);
    EXPECT_NEAR(path.length(), 10 * kPi, 1e-12);
    struct Case { double param; AcGePoint3d point; AcGeVector3d deriv; };
    const double len = 5 * kPi;
    // The first arc runs counter-clockwise below the chord, heading down at its start. The second
    // runs clockwise above, heading up at its start and down at its end.
    const Case cases[] = {
        {0.0, {0, 0, 0}, {0, -len, 0}},
        {0.5, {5, -5, 0}, {len, 0, 0}},
        {1.0, {10, 0, 0}, {0, len, 0}},  // the segment that starts at the vertex
        {1.5, {15, 5, 0}, {len, 0, 0}},
        {2.0, {20, 0, 0}, {0, -len, 0}},  // the last segment at the end
    };
    for (const Case& c : cases) {
        AcGePoint3d p;
        AcGeVector3d d;
        ASSERT_TRUE(path.pointAtParam(c.param, p));
        EXPECT_TRUE(near(p, c.point)) << c.param;
        ASSERT_TRUE(path.firstDeriv(c.param, d));
        EXPECT_TRUE(near(d, c.deriv, 1e-9)) << c.param;
        double back;
        ASSERT_TRUE(path.paramAtPoint(c.point, back));
        EXPECT_NEAR(back, c.param, 1e-12);
        double dist;
        ASSERT_TRUE(path.distAtParam(c.param, dist));
        EXPECT_NEAR(dist, c.param * len, 1e-9);
    }
    double param;
    // A quarter of the first arc's length is parameter 0.25, a 45° turn past its start angle π
    // about (5,0).
    ASSERT_TRUE(path.paramAtDist(len / 4, param));
    EXPECT_NEAR(param, 0.25, 1e-12);
    AcGePoint3d p;
    ASSERT_TRUE(path.pointAtDist(len / 4, p));
    EXPECT_TRUE(near(p, {5 - 5 * std::sqrt(0.5), -5 * std::sqrt(0.5), 0}));
    // A distance just past the total length 10π fails, and so does a parameter just below 0.
    EXPECT_FALSE(path.pointAtDist(10 * kPi + 1e-3, p));
    EXPECT_FALSE(path.pointAtParam(-0.01, p));
    AcGePoint3d lo, hi;
    ASSERT_TRUE(path.extents(lo, hi));
    EXPECT_TRUE(near(lo, {0, -5, 0}));
    EXPECT_TRUE(near(hi, {20, 5, 0}));
}

// The repeated vertex (10,0) makes an empty second segment. It still counts as a parameter unit,
// so the path ends at 3.
TEST(CurvePath, ZeroLengthSegmentsKeepVertexParameters) {
    const Path path = polyline({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {});
    EXPECT_EQ(path.endParam(), 3.0);
    double param;
    // Distance 10 is reached at both parameter 1 and parameter 2; the earlier one is returned. The
    // same holds for the point (10,0).
    ASSERT_TRUE(path.paramAtDist(10.0, param));
    EXPECT_EQ(param, 1.0);  // a distance at a vertex stays there
    ASSERT_TRUE(path.paramAtDist(0.0, param));
    EXPECT_EQ(param, 0.0);
    ASSERT_TRUE(path.paramAtPoint({10, 0, 0}, param));
    EXPECT_EQ(param, 1.0);
    AcGePoint3d p;
    ASSERT_TRUE(path.pointAtParam(2.5, p));
    // Parameter 2.5 is halfway along the third segment, (10,0)→(10,10).
    EXPECT_TRUE(near(p, {10, 5, 0}));
    double dist;
    ASSERT_TRUE(path.distAtParam(2.0, dist));
    EXPECT_EQ(dist, 10.0);
    AcGeVector3d d;
    ASSERT_TRUE(path.firstDeriv(1.0, d));
    EXPECT_TRUE(near(d, {0, 10, 0}));  // the empty segment has no direction: the next one's
}

// The closing edge from (0,10) back to (0,0) is segment 3, so (0,5) sits at parameter 3.5, 35
// units along.
TEST(CurvePath, ClosedPolylineWrapsToItsStart) {
    const Path path = square();
    EXPECT_EQ(path.endParam(), 4.0);
    EXPECT_NEAR(path.length(), 40.0, 1e-12);
    EXPECT_TRUE(near(path.endPoint(), {0, 0, 0}));
    double param, dist;
    ASSERT_TRUE(path.paramAtPoint({0, 5, 0}, param));
    EXPECT_NEAR(param, 3.5, 1e-12);
    ASSERT_TRUE(path.distAtPoint({0, 5, 0}, dist));
    EXPECT_NEAR(dist, 35.0, 1e-12);
    // The start point is reported as parameter 0, not 4.
    ASSERT_TRUE(path.paramAtPoint({0, 0, 0}, param));
    EXPECT_EQ(param, 0.0);
    EXPECT_NEAR(path.area(), 100.0, 1e-12);
}

TEST(CurvePath, AreaCountsBulgesBySide) {
    const std::vector<AcGePoint3d> corners = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    // A bulge of ±1 on the bottom edge is a half disc of radius 5, area 12.5π. Bulging outward
    // (+1) adds it to this counter-clockwise square; bulging inward (-1) removes it.
    EXPECT_NEAR(polyline(corners, {1, 0, 0, 0}, true).area(), 100 + 12.5 * kPi, 1e-9);
    EXPECT_NEAR(polyline(corners, {-1, 0, 0, 0}, true).area(), 100 - 12.5 * kPi, 1e-9);
    // Two half circles of bulge 1 on the same 10-long chord make a full circle of radius 5.
    EXPECT_NEAR(polyline({{0, 0, 0}, {10, 0, 0}}, {1, 1}, true).area(), 25 * kPi, 1e-9);
    // Walked clockwise the area is the same.
    EXPECT_NEAR(polyline({{0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {0, 0, 0}}, {}, true).area(), 100.0, 1e-9);
}

// The bulges mix a half circle, a partial arc and straight segments.
TEST(CurvePath, ReversedPolylineMeasuresFromTheOtherEnd) {
    const std::vector<AcGePoint3d> points = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {25, 5, 0}};
    const std::vector<double> bulges = {1.0, -0.4, 0.0, 0.0};
    const Path forward = polyline(points, bulges);
    const Path backward = reversedPolyline(points, bulges);
    ASSERT_NEAR(forward.length(), backward.length(), 1e-9);
    // Distance d from the start of one walk must be the same point as length - d on the other.
    for (double d : {0.0, 3.0, 5 * kPi, 20.0, forward.length()}) {
        AcGePoint3d a, b;
        ASSERT_TRUE(forward.pointAtDist(d, a));
        ASSERT_TRUE(backward.pointAtDist(forward.length() - d, b));
        EXPECT_TRUE(near(a, b, 1e-9)) << d;
    }
}

// Without extension, the nearest point is clamped to the curve's ends. With extension, a line runs
// on along its direction, a ray runs back behind its origin, and an arc continues round its full
// circle, so (-2,0) maps to (-1,0). The square and `waves` give the same answer either way. An
// xline has no ends to clamp.
TEST(CurvePath, ClosestPointWithAndWithoutExtension) {
    struct Case { Path path; AcGePoint3d from; AcGePoint3d plain; AcGePoint3d extended; };
    const Case cases[] = {
        {Path::line({0, 0, 0}, {10, 0, 0}), {15, 3, 0}, {10, 0, 0}, {15, 0, 0}},
        {Path::line({0, 0, 0}, {10, 0, 0}), {-4, 3, 0}, {0, 0, 0}, {-4, 0, 0}},
        {Path::arc({0, 0, 0}, kZ, 1.0, 0.0, kPi / 2), {-2, 0, 0}, {0, 1, 0}, {-1, 0, 0}},
        {polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {}), {-5, 1, 0}, {0, 0, 0}, {-5, 0, 0}},
        {polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {}), {10, 20, 0}, {10, 10, 0}, {10, 20, 0}},
        {square(), {-5, 1, 0}, {0, 1, 0}, {0, 1, 0}},  // closed curves never extend
        {waves(), {5, -10, 0}, {5, -5, 0}, {5, -5, 0}},
        {Path::ray({0, 0, 0}, {1, 0, 0}), {-3, 2, 0}, {0, 0, 0}, {-3, 0, 0}},
        {Path::xline({0, 0, 0}, {1, 0, 0}), {-3, 2, 0}, {-3, 0, 0}, {-3, 0, 0}},
    };
    int row = 0;
    for (const Case& c : cases) {
        EXPECT_TRUE(near(c.path.closestPoint(c.from, false), c.plain)) << row;
        EXPECT_TRUE(near(c.path.closestPoint(c.from, true), c.extended)) << row;
        ++row;
    }
}

TEST(CurvePath, ClosestPointAlongADirection) {
    // A sloping line seen from above: the nearest point in plan, on the line.
    const Path line = Path::line({0, 0, 0}, {10, 0, 10});
    AcGePoint3d closest;
    // The point is projected along Z onto the curve. In plan it is nearest to x=4, which lies at
    // height 4 on this line.
    ASSERT_TRUE(line.closestPointAlong({4, 3, 100}, kZ, false, closest));
    EXPECT_TRUE(near(closest, {4, 0, 4}));
    ASSERT_TRUE(waves().closestPointAlong({5, -10, 7}, kZ, false, closest));
    EXPECT_TRUE(near(closest, {5, -5, 0}));
}

TEST(CurvePath, TransformMovesAndMirrors) {
    Path path = waves();
    // A quarter turn about Z takes the first arc's midpoint (5,-5) to (5,5).
    ASSERT_TRUE(path.transformBy(AcGeMatrix3d::rotation(kPi / 2, kZ)));
    AcGePoint3d p;
    ASSERT_TRUE(path.pointAtParam(0.5, p));
    EXPECT_TRUE(near(p, {5, 5, 0}));
    // A mirror keeps the normal and turns each bulge round.
    Path mirrored = waves();
    // Mirroring in the plane y=0 also takes (5,-5) to (5,5). The normal stays Z and the bulge
    // turns from 1 to -1.
    ASSERT_TRUE(mirrored.transformBy(AcGeMatrix3d::mirroring(AcGePlane({0, 0, 0}, AcGeVector3d(0, 1, 0)))));
    EXPECT_TRUE(near(mirrored.normal(), kZ));
    EXPECT_NEAR(mirrored.segments()[0].bulge(mirrored.normal()), -1.0, 1e-12);
    ASSERT_TRUE(mirrored.pointAtParam(0.5, p));
    EXPECT_TRUE(near(p, {5, 5, 0}));
    // Arcs do not survive a scale that differs in their plane; lines do.
    AcGeMatrix3d stretch;
    // Doubles X only. An arc would become an ellipse, so the transform fails and the path keeps
    // its length. The square becomes 20×10, area 200.
    stretch.entry[0][0] = 2.0;
    Path arcs = waves();
    EXPECT_FALSE(arcs.transformBy(stretch));
    EXPECT_NEAR(arcs.length(), 10 * kPi, 1e-12);
    Path lines = square();
    ASSERT_TRUE(lines.transformBy(stretch));
    EXPECT_NEAR(lines.area(), 200.0, 1e-9);
}

TEST(CurvePath, ProjectionOntoAPlane) {
    const AcGePlane xy = AcGePlane::kXYPlane;
    // A 3-D polyline flattens point by point; parameters stay with the vertices.
    const Path spatial = Path::fromSegments({Segment::line({0, 0, 0}, {10, 0, 5}), Segment::line({10, 0, 5}, {10, 10, 10})},
                                            false, kZ);
    Path flat;
    // Flattened, the path runs (0,0)→(10,0)→(10,10). Parameter 1.5 is then (10,5), and the length
    // is 20.
    ASSERT_TRUE(spatial.orthoProjected(xy, flat));
    AcGePoint3d p;
    ASSERT_TRUE(flat.pointAtParam(1.5, p));
    EXPECT_TRUE(near(p, {10, 5, 0}));
    EXPECT_NEAR(flat.length(), 20.0, 1e-12);
    // Bulged polyline above the plane: drops straight down.
    Path raised = waves();
    ASSERT_TRUE(raised.transformBy(AcGeMatrix3d::translation({0, 0, 5})));
    ASSERT_TRUE(raised.orthoProjected(xy, flat));
    ASSERT_TRUE(flat.pointAtParam(0.5, p));
    EXPECT_TRUE(near(p, {5, -5, 0}));
    // A tilted arc would become an ellipse.
    EXPECT_FALSE(Path::arc({0, 0, 0}, {1, 0, 1}, 1.0, 0.0, 1.0).orthoProjected(xy, flat));
    // A vertical line collapses to a point.
    EXPECT_FALSE(Path::line({1, 1, 0}, {1, 1, 5}).orthoProjected(xy, flat));
    // Along a slanting direction.
    ASSERT_TRUE(Path::line({0, 0, 5}, {1, 0, 5}).projected(xy, {0, 1, -1}, flat));
    // Moving (0,0,5) along (0,1,-1) by 5 reaches z=0 at (0,5,0). Direction (0,1,0) lies in the
    // plane and never reaches it, so the second projection fails.
    EXPECT_TRUE(near(flat.startPoint(), {0, 5, 0}));
    EXPECT_FALSE(Path::line({0, 0, 5}, {1, 0, 5}).projected(xy, {0, 1, 0}, flat));
}

TEST(CurvePath, SplitRangesInCurveOrder) {
    using Ranges = std::vector<std::pair<double, double>>;
    const Path open = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {});
    // The cuts are sorted and duplicates are dropped. 5.0 lies outside 0…2 and is ignored. The
    // ends 0 and 2 become range bounds, not empty ranges.
    EXPECT_EQ(open.splitRanges({1.5, 0.0, 2.0, 0.5, 1.5, 5.0}), (Ranges{{0, 0.5}, {0.5, 1.5}, {1.5, 2}}));
    EXPECT_EQ(open.splitRanges({0.0, 2.0}), (Ranges{{0, 2}}));
    // On a closed path, the last range wraps through the start, from 3 back to 1. The end
    // parameter 4 is the same place as 0.
    EXPECT_EQ(square().splitRanges({3.0, 1.0}), (Ranges{{1, 3}, {3, 1}}));
    EXPECT_EQ(square().splitRanges({4.0, 2.0}), (Ranges{{0, 2}, {2, 0}}));

    // The wrapped piece keeps the closing edge and the bottom edge: two segments, 20 long.
    const Path wrapped = square().subPath(3.0, 1.0);
    EXPECT_NEAR(wrapped.length(), 20.0, 1e-12);
    EXPECT_EQ(wrapped.segments().size(), 2u);
    EXPECT_TRUE(near(wrapped.startPoint(), {0, 10, 0}));
    EXPECT_TRUE(near(wrapped.endPoint(), {10, 0, 0}));
    const Path middle = waves().subPath(0.5, 1.5);
    EXPECT_NEAR(middle.length(), 5 * kPi, 1e-9);
    EXPECT_TRUE(near(middle.startPoint(), {5, -5, 0}));
    // Taking half of each half circle leaves quarter arcs, with bulges ±tan(π/8).
    EXPECT_NEAR(middle.segments()[0].bulge(kZ), std::tan(kPi / 8), 1e-12);
    EXPECT_NEAR(middle.segments()[1].bulge(kZ), -std::tan(kPi / 8), 1e-12);

    const Path circle = Path::circle({0, 0, 0}, kZ, 1.0);
    // The piece wraps from angle π past 2π to π/2, a 1.5π sweep. It keeps the start angle as its
    // parameter.
    const Path piece = circle.subPath(kPi, kPi / 2);
    EXPECT_NEAR(piece.startParam(), kPi, 1e-12);
    EXPECT_NEAR(piece.length(), 1.5 * kPi, 1e-12);
    EXPECT_TRUE(near(piece.endPoint(), {0, 1, 0}));
    // A cut line is measured afresh from its new start, so 2…7 becomes 0…5.
    const Path cutLine = Path::line({0, 0, 0}, {10, 0, 0}).subPath(2.0, 7.0);
    EXPECT_EQ(cutLine.startParam(), 0.0);
    EXPECT_NEAR(cutLine.endParam(), 5.0, 1e-12);
}
