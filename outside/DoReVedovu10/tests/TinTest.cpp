/*
 * Tests the Tin terrain model by placing survey points on a known plane, so any height read inside
 * a triangle must equal the plane's value there. The cases cover refused inputs, dropped
 * duplicates and triangle orientation. They also cover queries inside, on hull edges, at vertices
 * and outside, and precision with coordinates far from the origin.
 */
#include "Tin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// The plane z = 2 + 0.5x - 0.25y.
double plane(double x, double y) { return 2 + 0.5 * x - 0.25 * y; }

AcGePoint3dArray onPlane(std::initializer_list<std::pair<double, double>> xy) {
    AcGePoint3dArray points;
    for (const auto& [x, y] : xy) points.append(AcGePoint3d(x, y, plane(x, y)));
    return points;
}

TEST(Tin, TooFewOrCollinearPointsBuildNothing) {
    struct Case {
        const char* name;
        AcGePoint3dArray points;
    };
    const Case kCases[] = {
        {"none", AcGePoint3dArray()},
        {"two", onPlane({{0, 0}, {1, 0}})},
        {"three on a line", onPlane({{0, 0}, {1, 1}, {3, 3}})},
        {"many on a line", onPlane({{0, 0}, {1, 2}, {2, 4}, {-5, -10}})},
        {"three, one twice", onPlane({{0, 0}, {5, 0}, {0, 0}})},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Tin tin;
        CQvTinBuildArg arg;
        AcGeIntArray triangles;
        // A stale entry that a refused Create must clear.
        triangles.append(7);
        EXPECT_EQ(tin.Create(c.points, arg, triangles, 0), 0);
        EXPECT_EQ(triangles.length(), 0);
        // Starts at 5 so that the reset to 0 is visible.
        double z = 5;
        EXPECT_EQ(tin.GetElevation(0, 0, z), 0);
        EXPECT_EQ(z, 0);
    }
}

TEST(Tin, ASquareWithACentreMakesFourCounterClockwiseTriangles) {
    // The duplicate of a corner (with another height) is dropped: the first counts.
    AcGePoint3dArray points = onPlane({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}});
    // Same plan position as index 2, so index 5 must never appear among the triangle indexes.
    points.append(AcGePoint3d(10, 10, 99));
    Tin tin;
    CQvTinBuildArg arg;
    AcGeIntArray triangles;
    ASSERT_NE(tin.Create(points, arg, triangles, 0), 0);
    ASSERT_EQ(triangles.length(), 12);
    std::set<int> used;
    for (int t = 0; t < triangles.length(); t += 3) {
        const AcGePoint3d& a = points[triangles[t]];
        const AcGePoint3d& b = points[triangles[t + 1]];
        const AcGePoint3d& c = points[triangles[t + 2]];
        // A positive cross product means the three corners run counter-clockwise.
        EXPECT_GT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0);
        for (int k = 0; k < 3; ++k) used.insert(triangles[t + k]);
    }
    EXPECT_EQ(used, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST(Tin, HeightsInsideOnEdgesAndAtVerticesLieOnThePlaneAndOutsideThereAreNone) {
    const AcGePoint3dArray points =
        onPlane({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {3, 7}, {8, 2}, {2.5, 1.5}, {20, 5}});
    Tin tin;
    CQvTinBuildArg arg;
    AcGeIntArray triangles;
    ASSERT_NE(tin.Create(points, arg, triangles, 0), 0);
    struct Case {
        double x, y;
        bool inside;
    };
    // (15, 7.5) is the midpoint of the hull edge from (10, 10) to (20, 5). (-0.001, 5) lies 0.001
    // outside the left edge, far beyond Tin's -1e-9 weight margin. (20, 6) lies just past the
    // vertex (20, 5).
    const Case kCases[] = {
        {4, 6, true},    {1, 1, true},     {7.5, 3.3, true},  // inside
        {5, 0, true},    {0, 4, true},     {15, 7.5, true},   // on hull edges
        {0, 0, true},    {5, 5, true},     {20, 5, true},     // at vertices
        {-0.001, 5, false}, {5, 10.5, false}, {20, 6, false}, {30, 5, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        double z = -1;
        EXPECT_EQ(tin.GetElevation(c.x, c.y, z) != 0, c.inside);
        EXPECT_NEAR(z, c.inside ? plane(c.x, c.y) : 0.0, 1e-9);
    }
}

TEST(Tin, FarFromTheOriginThePrecisionStays) {
    AcGePoint3dArray points;
    // Survey-like coordinates. Create rescales them into the unit square, and heights must still
    // come out within 1e-6 of the plane.
    const double x0 = 500000, y0 = 3000000;
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {30.0, 0.0}, {30.0, 20.0}, {0.0, 20.0}, {12.0, 9.0}})
        points.append(AcGePoint3d(x0 + x, y0 + y, plane(x, y)));
    Tin tin;
    CQvTinBuildArg arg;
    AcGeIntArray triangles;
    ASSERT_NE(tin.Create(points, arg, triangles, 0), 0);
    EXPECT_EQ(triangles.length(), 12);
    double z = 0;
    ASSERT_NE(tin.GetElevation(x0 + 25, y0 + 4, z), 0);
    EXPECT_NEAR(z, plane(25, 4), 1e-6);
}

}  // namespace
