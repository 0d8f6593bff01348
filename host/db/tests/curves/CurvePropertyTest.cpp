/*
 * Property tests feed fixed-seed random polylines through the curve code and check that its
 * operations agree with one another rather than with fixed answers. A point found at a distance
 * must come back from the distance, closest-point and parameter lookups. Pieces split at random
 * parameters must join end to start, and their lengths must sum to the whole. Intersection points
 * must lie on both curves, come in order along the first curve, and be as many when the curves
 * swap. Each generator starts from the same seed, so each test sees the same paths, and the round
 * number in a failure message identifies the path.
 */
#include "CurveIntersect.h"
#include "CurvePath.h"
#include "CurveTestUtil.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace cadhost::curves;

namespace {

// Random polylines with bulges of both signs, straight and zero-length
// segments, open and closed; the seed is fixed so a failure repeats.
class RandomPolylines {
public:
    Path next() {
        std::uniform_int_distribution<int> count(2, 12);
        std::uniform_real_distribution<double> coord(-100.0, 100.0);
        std::uniform_real_distribution<double> bulge(-2.0, 2.0);
        std::uniform_int_distribution<int> kind(0, 9);
        const int n = count(mRandom);
        std::vector<AcGePoint3d> points;
        std::vector<double> bulges;
        for (int i = 0; i < n; ++i) {
            const int k = kind(mRandom);
            // A kind of 0 on any point but the first repeats the previous point, so the segment
            // between them has zero length. Every point sits at z = 3, off the origin plane, under
            // a +Z normal.
            points.push_back(k == 0 && i > 0 ? points.back() : AcGePoint3d(coord(mRandom), coord(mRandom), 3.0));
            // Kinds 0 to 2 (three in ten, including every repeated point) give a straight segment;
            // the rest get a bulge of either sign between -2 and 2.
            bulges.push_back(k < 3 ? 0.0 : bulge(mRandom));
        }
        // This is drawn after all the points, so a kind below 3 closes about three paths in ten.
        const bool closed = kind(mRandom) < 3;
        return Path::polyline(points.data(), bulges.data(), points.size(), closed, AcGeVector3d(0, 0, 1));
    }
    // This draws from the same generator as next(), so each call shifts the paths that follow.
    double fraction() { return std::uniform_real_distribution<double>(0.0, 1.0)(mRandom); }

private:
    std::mt19937 mRandom{20261214};
};

}  // namespace

TEST(CurveProperty, DistancesPointsAndParametersRoundTrip) {
    RandomPolylines random;
    for (int round = 0; round < 300; ++round) {
        const Path path = random.next();
        const double tol = path.tolerance();
        for (int k = 0; k < 10; ++k) {
            // A fraction in [0, 1) spreads distances from the start up to, but not reaching, the
            // full length.
            const double dist = path.length() * random.fraction();
            AcGePoint3d point;
            ASSERT_TRUE(path.pointAtDist(dist, point)) << round;
            // A self-crossing curve may find the point at another distance: it
            // must still be the same point.
            double back;
            ASSERT_TRUE(path.distAtPoint(point, back)) << round;
            AcGePoint3d again;
            ASSERT_TRUE(path.pointAtDist(back, again));
            EXPECT_TRUE(near(again, point, tol)) << round;
            // The point found must also be its own closest point on the path, within the path's
            // tolerance.
            EXPECT_TRUE(near(path.closestPoint(point, false), point, tol)) << round;
            double param;
            ASSERT_TRUE(path.paramAtPoint(point, param));
            ASSERT_TRUE(path.pointAtParam(param, again));
            EXPECT_TRUE(near(again, point, tol)) << round;
        }
    }
}

TEST(CurveProperty, SplitPiecesAddUpToTheWhole) {
    RandomPolylines random;
    for (int round = 0; round < 300; ++round) {
        const Path path = random.next();
        std::vector<double> params;
        for (int k = 0; k < 4; ++k) params.push_back(path.endParam() * random.fraction());
        // round % 3 cycles through 0, 1 and 2, so rounds 0, 3, 6 and so on add a split at the
        // start parameter itself.
        params.push_back(static_cast<double>(round % 3));  // now and then exactly at a vertex
        double sum = 0.0;
        AcGePoint3d previousEnd;
        bool first = true;
        // The flag skips the join check for the first piece, which has no previous piece.
        for (const auto& [from, to] : path.splitRanges(params)) {
            const Path piece = path.subPath(from, to);
            sum += piece.length();
            if (!first) {
                EXPECT_TRUE(near(piece.startPoint(), previousEnd, path.tolerance())) << round;
            }
            previousEnd = piece.endPoint();
            first = false;
        }
        // The tolerance scales with the path: for a length of 500, the sum may be off by up to
        // 5e-7.
        EXPECT_NEAR(sum, path.length(), 1e-9 * path.length()) << round;
    }
}

TEST(CurveProperty, IntersectionsLieOnBothCurves) {
    RandomPolylines random;
    for (int round = 0; round < 150; ++round) {
        const Path a = random.next();
        const Path b = random.next();
        const double tol = std::max(a.tolerance(), b.tolerance());
        const std::vector<Hit> hits = intersect(a, b, false, false);
        for (std::size_t k = 0; k < hits.size(); ++k) {
            const AcGePoint3d& p = hits[k].point;
            EXPECT_TRUE(near(a.closestPoint(p, false), p, tol)) << round;
            EXPECT_TRUE(near(b.closestPoint(p, false), p, tol)) << round;
            // The hit's index picks a segment of a, and its fraction is a share of that segment's
            // length. For example, 0.25 on a segment 8 long is evaluated 2 along it.
            EXPECT_TRUE(near(a.segments()[hits[k].index].pointAt(hits[k].fraction * a.segments()[hits[k].index].length), p, tol));
            if (k > 0) {
                // Index plus fraction forms one key along a: segment 2 at 0.7 gives 2.7, which
                // must not exceed the next hit's key. Equal keys pass.
                EXPECT_LE(hits[k - 1].index + hits[k - 1].fraction, hits[k].index + hits[k].fraction);
            }
        }
        // Symmetry: the same points from the other side.
        EXPECT_EQ(intersect(b, a, false, false).size(), hits.size()) << round;
    }
}
