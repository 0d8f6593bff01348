#include <gtest/gtest.h>

#include <cmath>

#include "GeMath.h"
#include "GeOcs.h"
#include "GeTestUtil.h"

using cadhost::Ocs;

TEST(Ocs, XAxisFollowsTheArbitraryAxisRule) {
    struct Case {
        AcGeVector3d normal;
        AcGeVector3d xAxis;
    };
    const double s = 1.0 / std::sqrt(2.0);
    const Case cases[] = {
        {{0, 0, 1}, {1, 0, 0}},
        {{0, 0, -1}, {-1, 0, 0}},  // a mirrored entity: its X is the world's -X
        {{0, 0, 7}, {1, 0, 0}},    // not of unit length
        {{1, 0, 0}, {0, 1, 0}},    // world Z x N away from Z
        {{0, 1, 0}, {-1, 0, 0}},
        {{1, 1, 0}, {-s, s, 0}},
        // Within 1/64 of Z the rule takes world Y x N.
        {{0.01, 0, 1}, AcGeVector3d(1, 0, -0.01).normal()},
        {{0, 0, 0}, {1, 0, 0}},  // none given is the world's Z
    };
    for (const Case& c : cases) {
        const Ocs ocs(c.normal);
        expectNear(AcGePoint3d::kOrigin + ocs.xAxis(), AcGePoint3d::kOrigin + c.xAxis);
        EXPECT_NEAR(ocs.xAxis().dotProduct(ocs.normal()), 0.0, 1e-12);
        expectNear(AcGePoint3d::kOrigin + ocs.xAxis().crossProduct(ocs.yAxis()), AcGePoint3d::kOrigin + ocs.normal());
    }
}

TEST(Ocs, PointsAndAnglesGoThereAndBack) {
    for (const AcGeVector3d& n : {AcGeVector3d(0, 0, 1), AcGeVector3d(0, 0, -1), AcGeVector3d(0.3, -0.5, 0.8)}) {
        const Ocs ocs(n);
        const AcGePoint3d p(12.5, -3.25, 4.0);
        expectNear(ocs.toOcs(ocs.toWorld(p)), p);
        // The stored z is the height along the normal.
        EXPECT_NEAR((ocs.toWorld(p) - AcGePoint3d::kOrigin).dotProduct(ocs.normal()), 4.0, 1e-12);
        for (double angle : {0.0, 0.5, 2.0, -2.5})
            EXPECT_NEAR(ocs.angleOf(ocs.direction(angle)), angle, 1e-12);
    }
    // Below, the world's X turns half way round and Y stays.
    const Ocs down(AcGeVector3d(0, 0, -1));
    EXPECT_EQ(down.toWorld(AcGePoint3d(1, 2, 3)), AcGePoint3d(-1, 2, -3));
}

TEST(Ocs, WorldZChangesNoBit) {
    const Ocs world(AcGeVector3d::kZAxis);
    EXPECT_TRUE(world.isWorld());
    const AcGePoint3d odd(0.1 + 0.2, -0.0, 1e308);
    const AcGePoint3d back = world.toOcs(world.toWorld(odd));
    EXPECT_EQ(std::signbit(back.y), true);
    EXPECT_EQ(back.x, odd.x);
    EXPECT_EQ(back.z, odd.z);
    EXPECT_FALSE(Ocs(AcGeVector3d(0, 0, -1)).isWorld());
}

TEST(Matrix, TranslationIsOnlyAMove) {
    EXPECT_TRUE(AcGeMatrix3d::kIdentity.isTranslation());
    EXPECT_TRUE(AcGeMatrix3d::translation(AcGeVector3d(10, 10, 0)).isTranslation());
    EXPECT_FALSE(AcGeMatrix3d::rotation(1e-9, AcGeVector3d::kZAxis).isTranslation());
    EXPECT_FALSE(AcGeMatrix3d::scaling(2.0).isTranslation());
}
