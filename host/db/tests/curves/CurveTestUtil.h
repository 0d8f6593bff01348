/*
 * Helpers print points and vectors for gtest messages and compare them within a tolerance,
 * returning an AssertionResult so that a failed EXPECT_TRUE(near(...)) shows both values.
 */
#pragma once

#include "AcGePoint3d.h"

#include <gtest/gtest.h>

#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const AcGePoint3d& p) {
    return os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}

/* Angle brackets, unlike a point's parentheses, tell vectors apart in messages. */
inline std::ostream& operator<<(std::ostream& os, const AcGeVector3d& v) {
    return os << "<" << v.x << ", " << v.y << ", " << v.z << ">";
}

inline ::testing::AssertionResult near(const AcGePoint3d& actual, const AcGePoint3d& expected,
                                       double tol = 1e-9) {
    /* The bound is inclusive: points exactly tol apart pass. */
    if (actual.distanceTo(expected) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

inline ::testing::AssertionResult near(const AcGeVector3d& actual, const AcGeVector3d& expected,
                                       double tol = 1e-9) {
    /* For example, <1, 0, 0> against <1, 0, 2e-9> fails at the default tolerance of 1e-9. */
    if ((actual - expected).length() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}
