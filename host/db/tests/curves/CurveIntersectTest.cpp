/*
 * Checks intersection of two curves, given as lines, circles, arcs, polylines, rays and xlines,
 * against hand-computed points. Each hit's point is compared in the order `intersect` returns it.
 * Three flags choose what may be extended: this curve, the argument, or both. A second test reads
 * each hit's segment `index` and `fraction` along this curve, including fractions that fall on an
 * extension outside its ends.
 */
#include "CurveIntersect.h"
#include "CurveTestUtil.h"

#include "GeMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace cadhost::curves;
using cadhost::kPi;

namespace {

const AcGeVector3d kZ(0, 0, 1);

// The Z normal gives bulged segments their side. An empty bulge list is passed as a null pointer
// rather than as the data of an empty vector.
Path polyline(const std::vector<AcGePoint3d>& points, const std::vector<double>& bulges = {}, bool closed = false) {
    return Path::polyline(points.data(), bulges.empty() ? nullptr : bulges.data(), points.size(), closed, kZ);
}

Path seg(double x0, double y0, double x1, double y1) { return Path::line({x0, y0, 0}, {x1, y1, 0}); }

// `kBoth` means both curves are taken as they are, with no extension. `kThis` extends only the
// first curve, `kArg` only the second, and `kBothExtended` extends both.
enum Mode { kBoth, kThis, kArg, kBothExtended };

// Turns a mode into `intersect`'s two extension flags and keeps only the hit points. For example,
// `kThis` passes (true, false).
std::vector<AcGePoint3d> points(const Path& a, const Path& b, Mode mode) {
    std::vector<AcGePoint3d> result;
    for (const Hit& hit : intersect(a, b, mode == kThis || mode == kBothExtended, mode == kArg || mode == kBothExtended))
        result.push_back(hit.point);
    return result;
}

// Both coordinates of the 45° point on a unit circle, used by the overlapping-arcs case.
const double r45 = std::sqrt(0.5);

}  // namespace

// Hits are expected in curve order along `a`. In "line through circle", `a` runs from x=5 to x=-5,
// so (2,0) comes before (-2,0); in "overlap reversed", (10,0) comes before (5,0). Where curves
// overlap, only the ends of the shared part are reported. The square's diagonal meets each shared
// corner once, not once per adjoining segment.
TEST(CurveIntersect, PairsAndExtensionModes) {
    struct Case {
        std::string name;
        Path a;
        Path b;
        Mode mode;
        std::vector<AcGePoint3d> expected;
    };
    // In "bulged polyline", the half circles have centres (5,0) and (15,0) and radius 5, and the
    // line is y = x/2 - 5. It meets the first at (2,-4), where the offset (-3,-4) has length 5,
    // and the second at (18,4).
    const Case cases[] = {
        {"crossing lines", seg(0, 0, 10, 0), seg(5, -5, 5, 5), kBoth, {{5, 0, 0}}},
        {"short of this", seg(0, 0, 10, 0), seg(12, -5, 12, 5), kBoth, {}},
        {"extend this", seg(0, 0, 10, 0), seg(12, -5, 12, 5), kThis, {{12, 0, 0}}},
        {"extend arg does not reach", seg(0, 0, 10, 0), seg(12, -5, 12, 5), kArg, {}},
        {"extend arg", seg(0, 0, 10, 0), seg(5, 1, 5, 5), kArg, {{5, 0, 0}}},
        {"extend both", seg(0, 0, 10, 0), seg(12, 1, 12, 5), kBothExtended, {{12, 0, 0}}},
        {"parallel", seg(0, 0, 10, 0), seg(0, 1, 10, 1), kBothExtended, {}},
        {"overlap", seg(0, 0, 10, 0), seg(15, 0, 5, 0), kBoth, {{5, 0, 0}, {10, 0, 0}}},
        {"overlap reversed", seg(10, 0, 0, 0), seg(5, 0, 15, 0), kBoth, {{10, 0, 0}, {5, 0, 0}}},
        {"end to end", seg(0, 0, 10, 0), seg(10, 0, 20, 0), kBoth, {{10, 0, 0}}},
        {"overlap by extension", seg(0, 0, 10, 0), seg(12, 0, 20, 0), kThis, {{12, 0, 0}, {20, 0, 0}}},
        {"skew in space", Path::line({0, 0, 0}, {10, 0, 0}), Path::line({5, -5, 1}, {5, 5, 1}), kBothExtended, {}},
        {"line tangent to circle", seg(-5, 2, 5, 2), Path::circle({0, 0, 0}, kZ, 2), kBoth, {{0, 2, 0}}},
        {"line through circle", seg(5, 0, -5, 0), Path::circle({0, 0, 0}, kZ, 2), kBoth, {{2, 0, 0}, {-2, 0, 0}}},
        {"line misses circle", seg(-5, 3, 5, 3), Path::circle({0, 0, 0}, kZ, 2), kBoth, {}},
        {"line in a tilted circle's plane", Path::line({0, 0, -5}, {0, 0, 5}), Path::circle({0, 0, 0}, {1, 0, 0}, 2), kBoth,
         {{0, 0, -2}, {0, 0, 2}}},
        {"line piercing a tilted circle", Path::line({0, 2, -5}, {0, 2, 5}), Path::circle({0, 0, 0}, {1, 0, 0}, 2), kBoth, {{0, 2, 0}}},
        {"circles touching outside", Path::circle({0, 0, 0}, kZ, 1), Path::circle({3, 0, 0}, kZ, 2), kBoth, {{1, 0, 0}}},
        {"circles touching inside", Path::circle({0, 0, 0}, kZ, 3), Path::circle({1, 0, 0}, kZ, 2), kBoth, {{3, 0, 0}}},
        {"circles crossing", Path::circle({0, 0, 0}, kZ, 1), Path::circle({1, 0, 0}, kZ, 1), kBoth,
         {{0.5, std::sqrt(0.75), 0}, {0.5, -std::sqrt(0.75), 0}}},
        {"concentric", Path::circle({0, 0, 0}, kZ, 1), Path::circle({0, 0, 0}, kZ, 2), kBoth, {}},
        {"arcs overlapping", Path::arc({0, 0, 0}, kZ, 1, 0, kPi / 2), Path::arc({0, 0, 0}, kZ, 1, kPi / 4, kPi), kBoth,
         {{r45, r45, 0}, {0, 1, 0}}},
        {"arc crossing 0 degrees", Path::arc({0, 0, 0}, kZ, 1, -0.2, 0.2), seg(0, 0, 2, 0), kBoth, {{1, 0, 0}}},
        {"arc short of line", Path::arc({0, 0, 0}, kZ, 1, 0, kPi / 2), seg(-2, 0, -0.5, 0), kBoth, {}},
        {"arc extended", Path::arc({0, 0, 0}, kZ, 1, 0, kPi / 2), seg(-2, 0, -0.5, 0), kThis, {{-1, 0, 0}}},
        {"arc and line both extended", Path::arc({0, 0, 0}, kZ, 1, 0, kPi / 2), seg(-2, 0, -0.5, 0), kBothExtended,
         {{1, 0, 0}, {-1, 0, 0}}},
        {"circles in crossing planes", Path::circle({0, 0, 0}, kZ, 1), Path::circle({0, 0, 0}, {1, 0, 0}, 1), kBoth,
         {{0, 1, 0}, {0, -1, 0}}},
        {"square through its corners", polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {}, true),
         seg(-5, -5, 15, 15), kBoth, {{0, 0, 0}, {10, 10, 0}}},
        {"zigzag along this", polyline({{0, 0, 0}, {2, 2, 0}, {4, 0, 0}, {6, 2, 0}}), seg(0, 1, 6, 1), kBoth,
         {{1, 1, 0}, {3, 1, 0}, {5, 1, 0}}},
        {"bulged polyline", polyline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}, {1, -1}), seg(0, -5, 20, 5), kBoth,
         {{2, -4, 0}, {10, 0, 0}, {18, 4, 0}}},
        {"open polyline extended", polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), seg(-5, -5, -5, 5), kThis, {{-5, 0, 0}}},
        {"ray", Path::ray({0, 0, 0}, {1, 0, 0}), seg(5, -1, 5, 1), kBoth, {{5, 0, 0}}},
        {"ray behind", Path::ray({0, 0, 0}, {1, 0, 0}), seg(-5, -1, -5, 1), kBoth, {}},
        {"xline", Path::xline({0, 0, 0}, {1, 0, 0}), seg(-5, -1, -5, 1), kBoth, {{-5, 0, 0}}},
        {"xline and circle", Path::xline({-10, 0, 0}, {1, 0, 0}), Path::circle({0, 0, 0}, kZ, 1), kBoth,
         {{-1, 0, 0}, {1, 0, 0}}},
    };
    for (const Case& c : cases) {
        const std::vector<AcGePoint3d> actual = points(c.a, c.b, c.mode);
        // Stops at a count mismatch, so the loop below never indexes past the end of `expected`.
        ASSERT_EQ(actual.size(), c.expected.size()) << c.name;
        for (std::size_t k = 0; k < actual.size(); ++k) EXPECT_TRUE(near(actual[k], c.expected[k], 1e-9)) << c.name;
    }
}

// `index` is the segment of this curve that holds the hit, and `fraction` is the position along
// that segment, 0 at its start and 1 at its end. Only this curve is extended here.
TEST(CurveIntersect, HitsTellWhereOnThisCurve) {
    const Path path = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    // The diagonal y=x meets the corner path at (0,0), the start of segment 0, and at (10,10), the
    // end of segment 1.
    const std::vector<Hit> hits = intersect(path, seg(-5, -5, 20, 20), true, false);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].index, 0u);
    EXPECT_NEAR(hits[0].fraction, 0.0, 1e-12);
    EXPECT_EQ(hits[1].index, 1u);
    EXPECT_NEAR(hits[1].fraction, 1.0, 1e-12);
    // The horizontal y=20 meets segment 1, (10,0)→(10,10), only when it is extended to (10,20).
    // That is 20 units along a 10-long segment, so the fraction is 2.0.
    const std::vector<Hit> past = intersect(path, seg(0, 20, 20, 20), true, false);
    ASSERT_EQ(past.size(), 1u);
    EXPECT_EQ(past[0].index, 1u);
    EXPECT_NEAR(past[0].fraction, 2.0, 1e-12);  // on the extension past the end
    // The line x=-5 lies 5 units before the start of the 10-long segment 0, so the fraction is
    // -5/10 = -0.5.
    const std::vector<Hit> before = intersect(path, seg(-5, -5, -5, 5), true, false);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_NEAR(before[0].fraction, -0.5, 1e-12);
}
