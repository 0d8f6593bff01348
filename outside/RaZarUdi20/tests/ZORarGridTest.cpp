/*
 * Tests GridData against points on a known plane, where linear interpolation gives exact heights.
 * It covers each failing input, which nodes a small grid keeps, and the exact far corner of a
 * large grid.
 */
#include "ZORarGrid.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

AcGePoint3dArray points(std::initializer_list<AcGePoint3d> list) {
    AcGePoint3dArray out;
    for (const AcGePoint3d& p : list) out.append(p);
    return out;
}

// The plane z = 10 + 0.1 x + 0.2 y, on which linear interpolation is exact.
AcGePoint3d onPlane(double x, double y) { return AcGePoint3d(x, y, 10 + 0.1 * x + 0.2 * y); }

TEST(ZORarGrid, FailsWithAnEmptyGridWhenNoModelOrNoNodeResults) {
    const AcGePoint3dArray triangle = points({onPlane(0, 0), onPlane(10, 0), onPlane(0, 10)});
    const AcDbExtents box(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
    struct Case {
        const char* what;
        AcGePoint3dArray points;
        AcDbExtents extent;
        int n, method;
    };
    const Case kCases[] = {
        {"two points", points({onPlane(0, 0), onPlane(10, 0)}), box, 50, 0},
        {"three on one line", points({onPlane(0, 0), onPlane(5, 5), onPlane(10, 10)}), box, 50, 0},
        {"three, two in one plan place", points({onPlane(0, 0), onPlane(10, 0), AcGePoint3d(10, 0, 99)}), box, 50, 0},
        {"an empty extent", triangle, AcDbExtents(), 50, 0},
        {"one node a side", triangle, box, 1, 0},
        {"an unknown method", triangle, box, 50, 1},
        {"no node inside", triangle, AcDbExtents(AcGePoint3d(20, 20, 0), AcGePoint3d(30, 30, 0)), 50, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // The grid starts with one stale point, so each case also shows that GridData empties it
        // even when it fails.
        AcGePoint3dArray grid = points({AcGePoint3d(1, 2, 3)});
        EXPECT_FALSE(ZORar::GridData(c.points, c.extent, c.n, grid, c.method));
        EXPECT_TRUE(grid.isEmpty());
    }
}

TEST(ZORarGrid, NodesSpanTheExtentCornersIncludedOnTheModelOnly) {
    // A right triangle: of a 3 × 3 grid over its box, the node (10, 10) lies
    // outside the hull; (5, 5) lies on the hypotenuse.
    const AcGePoint3dArray triangle = points({onPlane(0, 0), onPlane(10, 0), onPlane(0, 10)});
    AcGePoint3dArray grid;
    // The step is (10 − 0) / (3 − 1) = 5, giving nodes at 0, 5 and 10 each way. Row y = 0 keeps
    // all 3 nodes, row y = 5 keeps (0, 5) and (5, 5), and row y = 10 keeps only (0, 10), for 6 in
    // all.
    ASSERT_TRUE(ZORar::GridData(triangle, AcDbExtents(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0)), 3, grid, 0));
    const AcGePoint3d kExpected[] = {onPlane(0, 0), onPlane(5, 0), onPlane(10, 0), onPlane(0, 5),
                                     onPlane(5, 5), onPlane(0, 10)};
    ASSERT_EQ(grid.length(), 6);
    for (int i = 0; i < grid.length(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(grid[i].x, kExpected[i].x, 1e-9);
        EXPECT_NEAR(grid[i].y, kExpected[i].y, 1e-9);
        EXPECT_NEAR(grid[i].z, kExpected[i].z, 1e-9);
    }
}

TEST(ZORarGrid, FiftyByFiftyOverASquareKeepsEveryNodeWithTheFarCornerExact) {
    const AcGePoint3dArray square =
        points({onPlane(3.1, 7.7), onPlane(103.1, 7.7), onPlane(103.1, 107.7), onPlane(3.1, 107.7), onPlane(40, 50)});
    AcDbExtents extent;
    // The extent is the points' own box, (3.1, 7.7) to (103.1, 107.7), so every node lies on or
    // inside the square's hull.
    for (const AcGePoint3d& p : square) extent.addPoint(p);
    AcGePoint3dArray grid;
    ASSERT_TRUE(ZORar::GridData(square, extent, 50, grid, 0));
    // Keeping all 2500 nodes shows that nodes on the hull's edges count as inside.
    ASSERT_EQ(grid.length(), 50 * 50);
    // Exact equality holds because GridData puts the last column and row on the extent's maximum,
    // instead of computing 3.1 + 49 × (100 / 49), which may round short of the edge.
    EXPECT_EQ(grid.last().x, 103.1);
    EXPECT_EQ(grid.last().y, 107.7);
    EXPECT_NEAR(grid.last().z, onPlane(103.1, 107.7).z, 1e-9);
}

}  // namespace
