/*
 * Tests CTin: which point sets Create refuses, and that Interpolate reports and fills a height
 * only inside a built model, reproducing the plane the points lie on.
 */
#include "ZORarTin.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

AcGePoint3dArray points(std::initializer_list<AcGePoint3d> list) {
    AcGePoint3dArray out;
    for (const AcGePoint3d& p : list) out.append(p);
    return out;
}

TEST(ZORarTin, CreateNeedsThreeDistinctPointsOffOneLine) {
    struct Case {
        const char* what;
        AcGePoint3dArray points;
        bool built;
    };
    const Case kCases[] = {
        {"none", points({}), false},
        {"two", points({{0, 0, 1}, {10, 0, 2}}), false},
        {"three, one twice in plan", points({{0, 0, 1}, {10, 0, 2}, {0, 0, 5}}), false},
        {"on one line", points({{0, 0, 1}, {10, 10, 2}, {20, 20, 3}, {5, 5, 0}}), false},
        {"a triangle", points({{0, 0, 1}, {10, 0, 2}, {0, 10, 3}}), true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ZORar::CTin tin(c.points);
        EXPECT_EQ(tin.Create(), c.built);
        // (1, 1) lies inside the triangle case, so only the presence of a model decides whether a
        // height comes back.
        AcGePoint3d p(1, 1, 7);
        EXPECT_EQ(tin.Interpolate(p) > 0, c.built);
    }
}

TEST(ZORarTin, InterpolatesOnTheTrianglesPlaneInsideAndNothingOutside) {
    // The plane z = 10 + 0.1 x + 0.2 y over a square of four points.
    auto plane = [](double x, double y) { return AcGePoint3d(x, y, 10 + 0.1 * x + 0.2 * y); };
    ZORar::CTin tin(points({plane(0, 0), plane(100, 0), plane(100, 100), plane(0, 100)}));
    AcGePoint3d before(50, 50, 3);
    EXPECT_EQ(tin.Interpolate(before), 0);  // not triangulated yet
    EXPECT_EQ(before.z, 3);
    ASSERT_TRUE(tin.Create());
    struct Case {
        const char* what;
        double x, y;
        bool inside;
    };
    const Case kCases[] = {
        {"inside", 30, 60, true},  {"on an edge", 100, 40, true}, {"at a vertex", 0, 100, true},
        {"outside", 101, 50, false}, {"far away", -500, -500, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // z starts at -1, so an outside point can be seen to stay untouched.
        AcGePoint3d p(c.x, c.y, -1);
        EXPECT_EQ(tin.Interpolate(p) > 0, c.inside);
        EXPECT_NEAR(p.z, c.inside ? plane(c.x, c.y).z : -1, 1e-9);
    }
    // A second Create rebuilds from the kept copy of the points, and the rebuilt model answers as
    // before.
    ASSERT_TRUE(tin.Create());  // again, from the same points
    AcGePoint3d p(30, 60, 0);
    EXPECT_EQ(tin.Interpolate(p), 1);
}

}  // namespace
