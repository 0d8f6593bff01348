/*
 * Tests VemkBoostFun::GetLongestPath on lines, arcs and a polyline appended to a working drawing.
 * The cases cover how pieces are ordered, branch choice with ties, duplicate connections,
 * tolerance joins and failure inputs. run seeds the outputs with a marker before each search, so a
 * failed search can be shown to leave them untouched.
 */
#include "VemkBoostFun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "AcDb.h"
#include "WorkingDrawingTest.h"

namespace {

class LongestPathTest : public WorkingDrawingTest {
protected:
    AcDbObjectId line(double x1, double y1, double x2, double y2, double z = 0) {
        return append(new AcDbLine(AcGePoint3d(x1, y1, z), AcGePoint3d(x2, y2, z)));
    }

    // Runs the search with a null result to mark "unchanged".
    bool run(std::initializer_list<AcDbObjectId> ids, AcDbObjectId must = AcDbObjectId::kNull, double tol = 1.0) {
        AcDbObjectIdArray input;
        for (auto id : ids) input.append(id);
        path.removeAll();
        path.append(AcDbObjectId::kNull);
        allUsed = true;
        return VemkBoostFun::GetLongestPath(input, must, tol, path, allUsed);
    }
    bool has(AcDbObjectId id) const { return path.contains(id); }

    AcDbObjectIdArray path;
    bool allUsed = true;
};

TEST_F(LongestPathTest, OneCurve) {
    const auto a = line(0, 0, 10, 0);
    ASSERT_TRUE(run({a}));
    ASSERT_EQ(path.length(), 1);
    EXPECT_EQ(path[0], a);
    EXPECT_TRUE(allUsed);
}

TEST_F(LongestPathTest, StraightRunWithReversedPiecesInOrder) {
    // b and d are drawn right to left, so the run joins vertices at x = 0, 10, 20, 30 and 40
    // regardless of drawing direction.
    const auto a = line(0, 0, 10, 0), b = line(20, 0, 10, 0), c = line(20, 0, 30, 0), d = line(40, 0, 30, 0);
    ASSERT_TRUE(run({c, a, d, b}));
    ASSERT_EQ(path.length(), 4);
    // Either end may come first, depending on which source found the chain, so only the sequence
    // is checked.
    const bool forward = path[0] == a;
    EXPECT_EQ(path[forward ? 0 : 3], a);
    EXPECT_EQ(path[forward ? 1 : 2], b);
    EXPECT_EQ(path[forward ? 2 : 1], c);
    EXPECT_EQ(path[forward ? 3 : 0], d);
    EXPECT_TRUE(allUsed);
}

TEST_F(LongestPathTest, TNetworkAndRequiredBranchWithEqualLengths) {
    const auto a = line(0, 0, 10, 0), b = line(10, 0, 20, 0), c = line(10, 0, 10, 5);
    ASSERT_TRUE(run({a, b, c}));
    // a + b spans 20, which beats c + a or c + b at 15.
    EXPECT_EQ(path.length(), 2);
    EXPECT_TRUE(has(a) && has(b));
    EXPECT_FALSE(allUsed);

    // c + a and c + b are equally long: the earlier source, vertex (10, 5), ends at (0, 0).
    ASSERT_TRUE(run({a, b, c}, c));
    ASSERT_EQ(path.length(), 2);
    EXPECT_EQ(path[0], a);
    EXPECT_EQ(path[1], c);
    EXPECT_FALSE(allUsed);
}

TEST_F(LongestPathTest, TwoCurvesBetweenTheSameEnds) {
    for (bool opposite : {false, true}) {
        SCOPED_TRACE(opposite);
        const auto a = line(0, 0, 10, 0);
        // The arc runs from (0,0) to (10,0), the same way as a; the line in the other case runs
        // the opposite way. Either way only one of a and b survives.
        const auto b = opposite ? line(10, 0, 0, 0) : append(new AcDbArc(AcGePoint3d(5, 0, 0), 5, 3.14159265358979, 0));
        const auto c = line(10, 0, 20, 0);
        ASSERT_TRUE(run({a, b, c}));
        EXPECT_EQ(path.length(), 2);
        EXPECT_TRUE(has(c));
        EXPECT_NE(has(a), has(b));
        EXPECT_FALSE(allUsed);
    }
}

TEST_F(LongestPathTest, EndsWithinToleranceJoinWhateverTheirHeight) {
    // b's start is 0.4 off in X and Y and lies at height 8, and c's start is 0.9 off, so all three
    // join under tolerance 1.
    const auto a = line(0, 0, 10, 0), b = line(10.4, -0.4, 20, 0, 8.0), c = line(20.9, 0.9, 30, 0);
    ASSERT_TRUE(run({a, b, c}));
    EXPECT_EQ(path.length(), 3);
    EXPECT_TRUE(allUsed);

    // At 0.5, c's start no longer joins (20,0), so the chain stops at a and b.
    ASSERT_TRUE(run({a, b, c}, AcDbObjectId::kNull, 0.5));
    EXPECT_EQ(path.length(), 2);
    EXPECT_FALSE(has(c));
}

TEST_F(LongestPathTest, SameIdTwiceCountsOnceInTheNetwork) {
    const auto a = line(0, 0, 10, 0), b = line(10, 0, 20, 0);
    ASSERT_TRUE(run({a, b, a}));
    EXPECT_EQ(path.length(), 2);
    // The input has three ids but the path holds two.
    EXPECT_FALSE(allUsed);
}

TEST_F(LongestPathTest, FailuresLeaveTheOutputs) {
    // The polyline ends where it starts, so its single vertex makes the search fail.
    auto* square = new AcDbPolyline;
    square->addVertexAt(0, AcGePoint2d(0, 0));
    square->addVertexAt(1, AcGePoint2d(10, 0));
    square->addVertexAt(2, AcGePoint2d(10, 10));
    square->addVertexAt(3, AcGePoint2d(0, 0));
    const auto closed = append(square);
    const auto point = append(new AcDbPoint(AcGePoint3d(1, 1, 0)));
    const auto a = line(0, 0, 10, 0), b = line(10, 0, 20, 0), off = line(50, 50, 60, 50);

    EXPECT_FALSE(run({closed}));
    EXPECT_FALSE(run({point}));
    EXPECT_FALSE(run({}));
    EXPECT_FALSE(run({a, b}, off));  // no chain holds the required curve
    // After four failures the seeded null and true are still in place.
    ASSERT_EQ(path.length(), 1);
    EXPECT_TRUE(path[0].isNull());
    EXPECT_TRUE(allUsed);
}

}  // namespace
