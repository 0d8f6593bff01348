/*
 * Checks AcGeMatrix3d: rotation about a point, inversion and its failure on singular matrices, and
 * frame alignment. It also covers mirroring in a plane, a point and a line, the arbitrary-axis
 * plane matrices and scale extraction.
 */
#include "AcGeLineSeg3d.h"
#include "AcGeMatrix3d.h"
#include "AcGePlane.h"
#include "AcGeScale3d.h"
#include "GeMath.h"
#include "GeTestUtil.h"

using cadhost::kPi;

TEST(Matrix, RotationAboutAPointKeepsThePointAndTurnsCounterClockwise) {
    const AcGePoint3d center(10, 5, 0);
    const AcGeMatrix3d m = AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, center);
    expectNear(m * center, center);
    // (12, 5, 3) lies 2 east of the centre and turns to 2 north, (10, 7), with z kept.
    expectNear(m * AcGePoint3d(12, 5, 3), {10, 7, 3});
    // Vectors turn but do not move.
    EXPECT_TRUE((m * AcGeVector3d(1, 0, 0)).isEqualTo({0, 1, 0}));
    AcGePoint3d p(11, 5, 0);
    p.transformBy(AcGeMatrix3d::rotation(kPi, AcGeVector3d::kZAxis, center));
    // A half turn about (10, 5) takes (11, 5) to (9, 5).
    expectNear(p, {9, 5, 0});
}

TEST(Matrix, InverseTimesMatrixIsIdentity) {
    // The product is a translation, a rotation and a uniform scale, so its determinant is 2.5³:
    // only the scale changes volume.
    const AcGeMatrix3d m = AcGeMatrix3d::translation({500000, 3000000, 12}) *
                           AcGeMatrix3d::rotation(0.7, {1, 2, 3}, {4, 5, 6}) *
                           AcGeMatrix3d::scaling(2.5, {1, 1, 1});
    // Survey coordinates of millions are only held to about 5e-10: compare
    // the translation at that scale.
    const AcGeTol survey(1e-8, 1e-12);
    EXPECT_FALSE(m.isSingular());
    EXPECT_TRUE((m.inverse() * m).isEqualTo(AcGeMatrix3d::kIdentity, survey));
    EXPECT_TRUE((m * m.inverse()).isEqualTo(AcGeMatrix3d::kIdentity, survey));
    EXPECT_NEAR(m.det(), 2.5 * 2.5 * 2.5, 1e-9);
    EXPECT_NEAR(m.scale(), 2.5, 1e-12);
    AcGeMatrix3d local = AcGeMatrix3d::rotation(-1.2, {0, 1, 1}, {7, 8, 9}) * AcGeMatrix3d::scaling(0.5);
    const AcGeMatrix3d original = local;
    // invert works in place, so multiplying its result by the saved copy gives the identity.
    EXPECT_TRUE(local.invert().postMultBy(original).isEqualTo(AcGeMatrix3d::kIdentity));
}

TEST(Matrix, SingularMatrixHasNoInverse) {
    AcGeMatrix3d flat;
    // A zero Z axis flattens space, which makes the matrix singular.
    flat.setCoordSystem({1, 2, 3}, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, {0, 0, 0});
    EXPECT_TRUE(flat.isSingular());
    AcGeMatrix3d result;
    EXPECT_FALSE(flat.inverse(result));
    // inverse() of a singular matrix returns it unchanged, and the inverse(result) overload
    // reports false.
    EXPECT_TRUE(flat.inverse().isEqualTo(flat));
    EXPECT_EQ(flat.det(), 0.0);
    // A small scale far from the origin is still invertible.
    EXPECT_FALSE(AcGeMatrix3d::scaling(1e-6, {500000, 3000000, 0}).isSingular());
}

TEST(Matrix, AlignCoordSysMapsOneFrameOntoTheOther) {
    const AcGePoint3d fromOrigin(1, 1, 0), toOrigin(100, 200, 5);
    const AcGeVector3d toX(0, 1, 0), toY(-1, 0, 0), toZ(0, 0, 1);
    const AcGeMatrix3d m = AcGeMatrix3d::alignCoordSys(fromOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                                       AcGeVector3d::kZAxis, toOrigin, toX, toY, toZ);
    expectNear(m * fromOrigin, toOrigin);
    // (3, 1, 0) is 2 along the source X from fromOrigin, so it lands 2 along toX.
    expectNear(m * AcGePoint3d(3, 1, 0), toOrigin + toX * 2);
    expectNear(m * AcGePoint3d(1, 4, 7), toOrigin + toY * 3 + toZ * 7);
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    m.getCoordSystem(origin, x, y, z);
    EXPECT_TRUE(x.isEqualTo(toX));
    EXPECT_TRUE(y.isEqualTo(toY));
    EXPECT_TRUE(z.isEqualTo(toZ));
}

TEST(Matrix, Mirroring) {
    // Across the plane x = 2.
    const AcGeMatrix3d plane = AcGeMatrix3d::mirroring(AcGePlane({2, 0, 0}, {1, 0, 0}));
    // Reflection across x = 2 takes x = 5 to 2·2 − 5 = −1. Reflecting twice gives the identity,
    // and the determinant is −1.
    expectNear(plane * AcGePoint3d(5, 1, 1), {-1, 1, 1});
    EXPECT_NEAR(plane.det(), -1.0, 1e-12);
    EXPECT_TRUE((plane * plane).isEqualTo(AcGeMatrix3d::kIdentity));

    // Mirroring through a point: 2·(1, 1, 1) − (2, 3, 4) = (0, −1, −2).
    expectNear(AcGeMatrix3d::mirroring(AcGePoint3d(1, 1, 1)) * AcGePoint3d(2, 3, 4), {0, -1, -2});

    const AcGeMatrix3d line = AcGeMatrix3d::mirroring(AcGeLineSeg3d({0, 1, 0}, {5, 1, 0}));
    // Mirroring across the line y = 1 in the XY plane turns y = 4 into 2·1 − 4 = −2.
    expectNear(line * AcGePoint3d(3, 4, 0), {3, -2, 0});
}

TEST(Matrix, PlaneToWorldFollowsTheArbitraryAxisRule) {
    const AcGeMatrix3d z = AcGeMatrix3d::planeToWorld(AcGeVector3d::kZAxis);
    EXPECT_TRUE(z.isEqualTo(AcGeMatrix3d::kIdentity));
    const AcGeMatrix3d down = AcGeMatrix3d::planeToWorld(-AcGeVector3d::kZAxis);
    // For a normal of −Z, the plane's X is the world's −X and its Y stays +Y.
    expectNear(down * AcGePoint3d(1, 0, 0), {-1, 0, 0});
    expectNear(down * AcGePoint3d(0, 1, 0), {0, 1, 0});
    const AcGeVector3d n(1, 2, 3);
    // worldToPlane undoes planeToWorld for the same normal.
    EXPECT_TRUE((AcGeMatrix3d::worldToPlane(n) * AcGeMatrix3d::planeToWorld(n)).isEqualTo(AcGeMatrix3d::kIdentity));
}

TEST(Matrix, ScaleExtraction) {
    AcGeMatrix3d m;
    AcGeScale3d(2, 3, 4).getMatrix(m);
    m.preMultBy(AcGeMatrix3d::rotation(1.0, AcGeVector3d::kZAxis));
    AcGeScale3d s;
    // Rotating after the scale keeps each axis's stretch, which extractScale still recovers as (2,
    // 3, 4).
    EXPECT_TRUE(s.extractScale(m).isEqualTo({2, 3, 4}));
}
