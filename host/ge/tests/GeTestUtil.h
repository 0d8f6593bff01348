/*
 * Test helpers that compare points coordinate by coordinate with an absolute tolerance, 1e-9 by
 * default. A failure therefore names the coordinate that drifted.
 */
#pragma once

#include "AcGePoint3d.h"

#include <gtest/gtest.h>

inline constexpr double kTightTol = 1e-9;

inline void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = kTightTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

inline void expectNear(const AcGePoint2d& actual, const AcGePoint2d& expected, double tol = kTightTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}
