/*
 * Checks offsetting curves sideways by a signed distance. A positive distance moves the curve to
 * the right of its direction of travel, seen against the Z normal. `offset` fills `result` and
 * returns false when nothing valid remains: a radius at or below zero, a closed shape shrunk to
 * nothing, or a line with no in-plane side. Results are compared by vertices, area, radius and
 * bulge. For polylines, corners are extended or trimmed, arcs that collapse are dropped, and a
 * fold-back gains a joining arc.
 */
#include "CurveOffset.h"
#include "CurveTestUtil.h"

#include "GeMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace cadhost::curves;
using cadhost::kPi;

namespace {

const AcGeVector3d kZ(0, 0, 1);

Path polyline(const std::vector<AcGePoint3d>& points, const std::vector<double>& bulges = {}, bool closed = false) {
    return Path::polyline(points.data(), bulges.empty() ? nullptr : bulges.data(), points.size(), closed, kZ);
}

// A closed path's end is its start again, so only the segment starts are taken. An open path adds
// its end point after the last segment start.
std::vector<AcGePoint3d> vertices(const Path& path) {
    std::vector<AcGePoint3d> result;
    for (const Segment& seg : path.segments()) result.push_back(seg.start);
    if (!path.isClosed() && !path.isEmpty()) result.push_back(path.endPoint());
    return result;
}

void expectVertices(const Path& path, const std::vector<AcGePoint3d>& expected) {
    const std::vector<AcGePoint3d> actual = vertices(path);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < actual.size(); ++k) EXPECT_TRUE(near(actual[k], expected[k], 1e-9)) << k;
}

// Walked counter-clockwise about Z, so a positive offset moves it outwards.
const std::vector<AcGePoint3d> kSquare = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};

}  // namespace

TEST(CurveOffset, LinesArcsAndCirclesMoveToTheRight) {
    Path result;
    // Heading along +X, the right-hand side is -Y.
    ASSERT_TRUE(offset(Path::line({0, 0, 0}, {10, 0, 0}), 2.0, result));
    EXPECT_TRUE(near(result.startPoint(), {0, -2, 0}));
    EXPECT_TRUE(near(result.endPoint(), {10, -2, 0}));
    // The arc runs counter-clockwise, so its right-hand side is outwards: radius 5 + 2 = 7, with
    // the angles unchanged.
    ASSERT_TRUE(offset(Path::arc({0, 0, 0}, kZ, 5.0, 0.0, kPi / 2), 2.0, result));
    EXPECT_NEAR(result.segments()[0].radius, 7.0, 1e-12);
    EXPECT_NEAR(result.endParam(), kPi / 2, 1e-12);
    // The radius would be 5 - 6 = -1.
    EXPECT_FALSE(offset(Path::arc({0, 0, 0}, kZ, 5.0, 0.0, kPi / 2), -6.0, result));
    ASSERT_TRUE(offset(Path::circle({1, 1, 0}, kZ, 5.0), -2.0, result));
    EXPECT_TRUE(result.isClosed());
    // The radius is 5 - 2 = 3, so the area is 9π.
    EXPECT_NEAR(result.area(), 9 * kPi, 1e-9);
    // A line along its own normal has no side to move to.
    EXPECT_FALSE(offset(Path::line({0, 0, 0}, {0, 0, 1}), 1.0, result));
}

TEST(CurveOffset, PolylineCornersAreExtendedOrTrimmed) {
    Path result;
    ASSERT_TRUE(offset(polyline(kSquare, {}, true), 1.0, result));  // counter-clockwise: outwards
    // Each edge moves out by 1, giving a 12×12 square of area 144. The -1 case gives 8×8 = 64. An
    // offset of -6 would need 10 - 12 < 0.
    expectVertices(result, {{-1, -1, 0}, {11, -1, 0}, {11, 11, 0}, {-1, 11, 0}});
    EXPECT_NEAR(result.area(), 144.0, 1e-9);
    ASSERT_TRUE(offset(polyline(kSquare, {}, true), -1.0, result));
    EXPECT_NEAR(result.area(), 64.0, 1e-9);
    EXPECT_FALSE(offset(polyline(kSquare, {}, true), -6.0, result));  // nothing left inside

    const Path corner = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    ASSERT_TRUE(offset(corner, 1.0, result));
    // The bottom edge moves to y=-1 and the right edge to x=11. The outer corner is extended until
    // they meet at (11,-1); the -1 case trims the inner corner at (9,1).
    expectVertices(result, {{0, -1, 0}, {11, -1, 0}, {11, 10, 0}});
    ASSERT_TRUE(offset(corner, -1.0, result));
    expectVertices(result, {{0, 1, 0}, {9, 1, 0}, {9, 10, 0}});
}

TEST(CurveOffset, BulgesChangeRadiusAndCollapseAway) {
    Path result;
    // Tangent line and quarter arc stay tangent: they meet without trimming.
    const double quarter = std::tan(kPi / 8);
    // A line to (10,0), then a counter-clockwise quarter arc about (10,5) with radius 5. Moving
    // left by 1 lifts the line to y=1 and shrinks the arc to radius 4, ending at (14,5).
    ASSERT_TRUE(offset(polyline({{0, 0, 0}, {10, 0, 0}, {15, 5, 0}}, {0, quarter}), -1.0, result));
    expectVertices(result, {{0, 1, 0}, {10, 1, 0}, {14, 5, 0}});
    EXPECT_NEAR(result.segments()[1].bulge(kZ), quarter, 1e-12);
    EXPECT_NEAR(result.segments()[1].radius, 4.0, 1e-12);

    // Half circle below the chord (counter-clockwise): outwards grows it.
    ASSERT_TRUE(offset(polyline({{0, 0, 0}, {10, 0, 0}}, {1}), 2.0, result));
    // The half circle about (5,0) grows from radius 5 to 7, so its ends move to (-2,0) and (12,0).
    // At -5 the radius would reach 0.
    expectVertices(result, {{-2, 0, 0}, {12, 0, 0}});
    EXPECT_FALSE(offset(polyline({{0, 0, 0}, {10, 0, 0}}, {1}), -5.0, result));

    // The arc's radius collapses: it is dropped and the line goes on alone.
    ASSERT_TRUE(offset(polyline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, {1, 0}), -6.0, result));
    expectVertices(result, {{10, 6, 0}, {20, 6, 0}});
}

TEST(CurveOffset, FoldBackIsFilledWithAnArc) {
    Path result;
    // The path goes out and straight back. Offsetting by 1 puts the outgoing copy at y=-1 and the
    // return at y=1. A half-circle arc about (10,0) joins them, so the result has one more segment
    // than the input.
    ASSERT_TRUE(offset(polyline({{0, 0, 0}, {10, 0, 0}, {0, 0, 0}}), 1.0, result));
    expectVertices(result, {{0, -1, 0}, {10, -1, 0}, {10, 1, 0}, {0, 1, 0}});
    EXPECT_NEAR(std::fabs(result.segments()[1].bulge(kZ)), 1.0, 1e-12);
    AcGePoint3d p;
    // Parameter 1.5 is the middle of the joining arc, its far point (11,0).
    ASSERT_TRUE(result.pointAtParam(1.5, p));
    EXPECT_TRUE(near(p, {11, 0, 0}));
}
