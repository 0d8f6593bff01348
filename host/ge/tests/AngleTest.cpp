/*
 * Pins down the angle conventions of the vector types and the ads helpers. It covers unsigned
 * angles within a half turn, signed angles counterclockwise about a reference in [0, 2π), plan
 * angles from +X and polar offsets. It also covers the quarter-turn perpendicular, right-hand
 * rotation and angles measured in a plane. Each case table runs through a loop that streams its
 * inputs into the failure message.
 */
#include "AcGePlane.h"
#include "AcGeVector2d.h"
#include "AcGeVector3d.h"
#include "AdsPoint.h"
#include "GeMath.h"

#include <gtest/gtest.h>

using cadhost::kPi;

namespace {
// Absolute tolerance for every angle and coordinate checked in this file.
constexpr double kEps = 1e-12;
}

TEST(AngleConventions, AngleToIsUnsignedAndWithinHalfTurn) {
    struct Case { AcGeVector3d a, b; double angle; };
    const Case cases[] = {
        {{1, 0, 0}, {1, 0, 0}, 0.0},
        {{1, 0, 0}, {0, 1, 0}, kPi / 2},
        {{1, 0, 0}, {0, -1, 0}, kPi / 2},
        {{1, 0, 0}, {-1, 0, 0}, kPi},
        {{1, 0, 0}, {-1, -1e-9, 0}, kPi - 1e-9},
        {{1, 1, 0}, {0, 0, 5}, kPi / 2},
        {{2, 0, 0}, {3, 3, 0}, kPi / 4},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.a.angleTo(c.b), c.angle, kEps) << c.b.x << "," << c.b.y << "," << c.b.z;
        // Swapping the two vectors gives the same angle.
        EXPECT_NEAR(c.b.angleTo(c.a), c.angle, kEps);
    }
}

TEST(AngleConventions, AngleToWithReferenceTurnsCounterClockwiseAboutIt) {
    struct Case { AcGeVector3d to; AcGeVector3d reference; double angle; };
    const AcGeVector3d x(1, 0, 0);
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 1}, 0.0},
        {{1, 1, 0}, {0, 0, 1}, kPi / 4},
        {{0, 1, 0}, {0, 0, 1}, kPi / 2},
        {{-1, 0, 0}, {0, 0, 1}, kPi},
        {{0, -1, 0}, {0, 0, 1}, 1.5 * kPi},
        {{1, -1, 0}, {0, 0, 1}, 1.75 * kPi},
        {{0, 1, 0}, {0, 0, -1}, 1.5 * kPi},
        {{0, -1, 0}, {0, 0, -1}, kPi / 2},
        {{1, 1, 0}, {0, 0, -1}, 1.75 * kPi},
        {{-1, 0, 0}, {0, 0, -1}, kPi},
        // Rounding just below the X axis must not give 2π.
        {{1, -1e-17, 0}, {0, 0, 1}, 0.0},
    };
    for (const Case& c : cases) {
        const double angle = x.angleTo(c.to, c.reference);
        EXPECT_NEAR(angle, c.angle, kEps) << c.to.x << "," << c.to.y << " ref z " << c.reference.z;
        // Every result lies in [0, 2π).
        EXPECT_GE(angle, 0.0);
        EXPECT_LT(angle, 2 * kPi);
    }
}

TEST(AngleConventions, TwoDimensionalAngleFromXAxis) {
    struct Case { AcGeVector2d v; double angle; };
    const Case cases[] = {
        {{1, 0}, 0.0}, {{1, 1}, kPi / 4}, {{0, 1}, kPi / 2}, {{-1, 0}, kPi},
        {{-1, -1}, 1.25 * kPi}, {{0, -1}, 1.5 * kPi}, {{1, -1e-17}, 0.0}, {{0, 0}, 0.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.v.angle(), c.angle, kEps) << c.v.x << "," << c.v.y;
    // The plane angleTo is unsigned too: -Y is π/2 from +X, not 1.5π.
    EXPECT_NEAR(AcGeVector2d(1, 0).angleTo(AcGeVector2d(0, -1)), kPi / 2, kEps);
}

TEST(AngleConventions, AcutAngleInEveryQuadrantAndOnTheAxes) {
    struct Case { double dx, dy, angle; };
    const Case cases[] = {
        {1, 0, 0.0}, {1, 1, kPi / 4}, {0, 1, kPi / 2}, {-1, 1, 0.75 * kPi}, {-1, 0, kPi},
        {-1, -1, 1.25 * kPi}, {0, -1, 1.5 * kPi}, {1, -1, 1.75 * kPi}, {0, 0, 0.0},
    };
    // The last case, with coincident points, gives 0.
    const ads_point from = {10, 20, 5};
    for (const Case& c : cases) {
        const ads_point to = {10 + c.dx, 20 + c.dy, -7};  // Z plays no part
        EXPECT_NEAR(acutAngle(from, to), c.angle, kEps) << c.dx << "," << c.dy;
    }
}

TEST(AngleConventions, AcutPolarKeepsZAndMayWriteIntoItsInput) {
    ads_point p = {1, 2, 3};
    // The result goes into the input array itself: (1, 2) moved 4 at π/2 becomes (1, 6), and Z
    // stays 3.
    acutPolar(p, kPi / 2, 4, p);
    EXPECT_NEAR(p[X], 1, kEps);
    EXPECT_NEAR(p[Y], 6, kEps);
    EXPECT_EQ(p[Z], 3);
    const ads_point a = {0, 0, 0}, b = {1, 2, 2};
    // The distance is three-dimensional: √(1 + 4 + 4) = 3.
    EXPECT_DOUBLE_EQ(acutDistance(a, b), 3.0);
}

TEST(AngleConventions, PerpVectorTurnsAPlanVectorAQuarterCounterClockwise) {
    const AcGeVector3d perp = AcGeVector3d(3, 4, 0).perpVector();
    // (3, 4, 0) is far from Z, so the Z axis is crossed: Z × (3, 4, 0) = (-4, 3, 0).
    EXPECT_TRUE(perp.isEqualTo({-4, 3, 0}));
    // +Z itself takes the Y-axis branch: Y × Z = (1, 0, 0).
    EXPECT_TRUE(AcGeVector3d::kZAxis.perpVector().isPerpendicularTo(AcGeVector3d::kZAxis));
    // Normalized, (1e-3, 0, 1) has x below 1/64, so it also takes the Y-axis branch.
    EXPECT_TRUE(AcGeVector3d(1e-3, 0, 1).perpVector().isPerpendicularTo({1e-3, 0, 1}));
}

TEST(AngleConventions, RotateByFollowsTheRightHandAboutTheAxis) {
    AcGeVector3d v(1, 0, 0);
    v.rotateBy(kPi / 2, {0, 0, 1});
    EXPECT_TRUE(v.isEqualTo({0, 1, 0}));
    v.rotateBy(kPi / 2, {0, 0, -1});
    EXPECT_TRUE(v.isEqualTo({1, 0, 0}));
    // A quarter turn about +X takes +Z to -Y: X × (0, 0, 2) = (0, -2, 0).
    EXPECT_TRUE(AcGeVector3d(0, 0, 2).rotateBy(kPi / 2, {1, 0, 0}).isEqualTo({0, -2, 0}));
}

TEST(AngleConventions, AngleOnPlaneMeasuresTheProjectionFromThePlaneXAxis) {
    EXPECT_NEAR(AcGeVector3d(-1, -1, 7).angleOnPlane(AcGePlane::kXYPlane), 1.25 * kPi, kEps);
    // Seen from below, the plane's X axis is -X (arbitrary-axis rule) and its Y axis is +Y.
    const AcGePlane below(AcGePoint3d::kOrigin, -AcGeVector3d::kZAxis);
    EXPECT_NEAR(AcGeVector3d(-1, 0, 0).angleOnPlane(below), 0.0, kEps);
    EXPECT_NEAR(AcGeVector3d(0, 1, 0).angleOnPlane(below), 0.5 * kPi, kEps);
    EXPECT_NEAR(AcGeVector3d(1, -1, 0).angleOnPlane(below), 1.25 * kPi, kEps);
}
