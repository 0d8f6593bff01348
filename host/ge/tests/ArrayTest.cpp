/*
 * Checks the array types' index and length rules: the index append returns, searches from a start
 * index, and out-of-range inserts and removes. It also covers logical against physical length and
 * point searches within a tolerance.
 */
#include "AcGeArrays.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <numeric>

namespace {

AcGeDoubleArray arrayOf(std::initializer_list<double> values) {
    AcGeDoubleArray a;
    for (double v : values) a.append(v);
    return a;
}

}  // namespace

TEST(AcArray, AppendFindRemoveInsert) {
    AcGeDoubleArray a(10, 5);
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a.append(1.0), 0);
    EXPECT_EQ(a.append(2.0), 1);
    EXPECT_EQ(a.append(3.0), 2);
    int index = -1;
    EXPECT_TRUE(a.find(3.0, index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(a.find(4.0, index));
    // A failed find leaves index as it was.
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(a.find(2.0, index, 1));
    EXPECT_FALSE(a.contains(1.0, 1));

    // Index 99 lies past the end, so 9.0 lands last.
    a.insertAt(0, 0.5).insertAt(2, 1.5).insertAt(99, 9.0);
    EXPECT_EQ(a, arrayOf({0.5, 1.0, 1.5, 2.0, 3.0, 9.0}));
    // [0.5, 1, 1.5, 2, 3, 9] loses 1.0, then 0.5, then 9. Index 42 is out of range and changes
    // nothing, leaving [1.5, 2, 3].
    a.removeAt(1).removeFirst().removeLast().removeAt(42);
    ASSERT_EQ(a.length(), 3);
    EXPECT_EQ(a.first(), 1.5);
    EXPECT_EQ(a.last(), 3.0);
    a.setAt(1, 7.0).reverse();
    EXPECT_EQ(a[0], 3.0);
    EXPECT_EQ(a.at(1), 7.0);
    // [1.5, 7, 3] reversed is [3, 7, 1.5], which sums to 11.5.
    EXPECT_EQ(std::accumulate(a.begin(), a.end(), 0.0), 11.5);
    // Indices 0 through 1 inclusive are removed, leaving [1.5].
    a.removeSubArray(0, 1);
    EXPECT_EQ(a, arrayOf({1.5}));
}

TEST(AcArray, SetLogicalAndPhysicalLength) {
    AcGePoint3dArray points;
    points.append({1, 2, 3});
    points.setLogicalLength(3);
    ASSERT_EQ(points.logicalLength(), 3);
    // Growing fills the new slots with default points at the origin.
    EXPECT_EQ(points[2], AcGePoint3d::kOrigin);
    points.setLogicalLength(1);
    EXPECT_EQ(points.length(), 1);
    points.setPhysicalLength(20);
    EXPECT_GE(points.physicalLength(), 20);
    EXPECT_EQ(points.length(), 1);
    points.setPhysicalLength(0);
    EXPECT_TRUE(points.isEmpty());
    // A negative length leaves the array empty.
    points.setLogicalLength(-1);
    EXPECT_TRUE(points.isEmpty());
}

TEST(AcArray, PointsAreFoundWithinTheTolerance) {
    AcGePoint3dArray points;
    points.append({0, 0, 0});
    points.append({5, 5, 0});
    int index = -1;
    // An offset of 1e-11 is within the point tolerance; an offset of 0.001 is not.
    EXPECT_TRUE(points.find(AcGePoint3d(5, 5 + 1e-11, 0), index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(points.contains(AcGePoint3d(5, 5.001, 0)));
    EXPECT_TRUE(points.remove(AcGePoint3d(0, 0, 0)));
    EXPECT_EQ(points.length(), 1);
}
