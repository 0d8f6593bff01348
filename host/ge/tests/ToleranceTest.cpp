/*
 * Tests that point and vector comparisons go by tolerances: the host defaults, a tolerance passed
 * to one call, and the global AcGeContext::gTol that operator== uses. It also checks the parallel,
 * codirectional and perpendicular predicates on near misses and on the zero vector, lengths whose
 * squares overflow, and that normalising a normalised vector changes no bit.
 */
#include "AcGePoint3d.h"
#include "AcGeVector2d.h"
#include "AcGeVector3d.h"

#include <gtest/gtest.h>

TEST(Tolerance, HostDefaults) {
    const AcGeTol tol;
    EXPECT_EQ(tol.equalPoint(), 1e-10);
    EXPECT_EQ(tol.equalVector(), 1e-12);
    EXPECT_EQ(AcGeContext::gTol.equalPoint(), 1e-10);
}

TEST(Tolerance, PointEqualityAtTheBoundary) {
    struct Case { double offset; bool equal; };
    // The 1e-10 case shows the boundary counts as equal: an offset exactly equal to equalPoint
    // still compares equal, while 2e-10 does not.
    const Case cases[] = {{0.0, true}, {0.5e-10, true}, {1e-10, true}, {2e-10, false}, {1e-6, false}};
    const AcGePoint3d p(0, 0, 0);
    for (const Case& c : cases) {
        EXPECT_EQ(p.isEqualTo({c.offset, 0, 0}), c.equal) << c.offset;
        EXPECT_EQ(p == AcGePoint3d(0, 0, c.offset), c.equal) << c.offset;
    }
}

TEST(Tolerance, CustomToleranceAndChangedGlobalOne) {
    const AcGePoint3d a(100, 100, 0), b(100.001, 100, 0);
    AcGeTol loose;
    loose.setEqualPoint(0.01);
    EXPECT_FALSE(a.isEqualTo(b));
    EXPECT_TRUE(a.isEqualTo(b, loose));

    const AcGeTol saved = AcGeContext::gTol;
    AcGeContext::gTol.setEqualPoint(0.01);
    EXPECT_TRUE(a == b);
    AcGeContext::gTol = saved;
    EXPECT_FALSE(a == b);
}

TEST(Tolerance, VectorPredicates) {
    const AcGeVector3d x(2, 0, 0);
    struct Case { AcGeVector3d v; bool parallel, codirectional, perpendicular; };
    // A sideways part of 1e-9 lies beyond the default vector tolerance of 1e-12, so it is neither
    // parallel nor codirectional, while 1e-13 lies within it. The zero vector is none of the
    // three.
    const Case cases[] = {
        {{5, 0, 0}, true, true, false},
        {{-1, 0, 0}, true, false, false},
        {{0, 3, 0}, false, false, true},
        {{1, 1e-9, 0}, false, false, false},
        {{1, 1e-13, 0}, true, true, false},
        {{0, 0, 0}, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(x.isParallelTo(c.v), c.parallel) << c.v.x << "," << c.v.y;
        EXPECT_EQ(x.isCodirectionalTo(c.v), c.codirectional) << c.v.x << "," << c.v.y;
        EXPECT_EQ(x.isPerpendicularTo(c.v), c.perpendicular) << c.v.x << "," << c.v.y;
    }
    // The first value is the point tolerance and the second the vector one, which is loosened to
    // 1e-6 so the 1e-9 case becomes codirectional.
    AcGeTol loose(1e-10, 1e-6);
    EXPECT_TRUE(x.isCodirectionalTo({1, 1e-9, 0}, loose));
    EXPECT_TRUE(AcGeVector3d(0, 0, 1e-13).isZeroLength());
    EXPECT_FALSE(AcGeVector3d(0, 0, 1e-11).isZeroLength());
    EXPECT_TRUE(AcGeVector3d(0, 3, 4).normal().isUnitLength());
    // The zero vector normalises to zero rather than to a vector of NaNs.
    EXPECT_TRUE(AcGeVector3d(0, 0, 0).normal().isZeroLength());
    // Components whose squares overflow still give a length and a direction.
    EXPECT_DOUBLE_EQ(AcGeVector3d(3e300, 4e300, 0).length(), 5e300);
    EXPECT_EQ(AcGeVector3d(-1e308, 0, 0).normal(), -AcGeVector3d::kXAxis);
}

// Components are compared exactly, with no tolerance, because operator== would hide a drift of one
// unit in the last place.
bool sameBits(const AcGeVector3d& a, const AcGeVector3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// A direction normalised each time a drawing is read must not move with each save.
TEST(Tolerance, NormalisingTwiceGivesWhatOnceDoes) {
    for (int i = -20; i <= 20; ++i)
        for (int j = -20; j <= 20; ++j)
            for (int k = -3; k <= 3; ++k) {
                const AcGeVector3d v(i * 0.1, j * 0.7, k * 0.3);
                const AcGeVector3d once = v.normal();
                ASSERT_TRUE(sameBits(once.normal(), once)) << i << " " << j << " " << k;
                const AcGeVector2d once2d = AcGeVector2d(v.x, v.y).normal();
                const AcGeVector2d twice2d = once2d.normal();
                ASSERT_TRUE(twice2d.x == once2d.x && twice2d.y == once2d.y) << i << " " << j;
            }
    // Dividing (0.4, 1, 0) by its length gives a vector that divided again moves.
    const AcGeVector3d v(0.4, 1, 0);
    const AcGeVector3d once = v / v.length();
    ASSERT_FALSE(sameBits(once / once.length(), once));
    // normal() gives the same bits as one division here, yet unlike division its result stays
    // fixed when normalised again.
    EXPECT_TRUE(sameBits(v.normal(), once));
    EXPECT_TRUE(sameBits(once.normal(), once));
}
