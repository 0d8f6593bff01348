/*
 * Finds the points where two paths meet, segment pair by segment pair. Bounding boxes cull pairs
 * unless either side may be extended. meet then computes up to four candidate points from the
 * underlying lines or circles, and each segment's locate keeps only candidates that lie on it or
 * on its permitted extension. Hits are sorted by their position along path a, and any hit within
 * tolerance of one already kept is dropped.
 */
#include "CurveIntersect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cadhost::curves {

namespace {

constexpr double kParallel = 1e-12;  // squared sine of the angle between two directions

// Up to four candidate points where two segments' lines or circles meet.
struct Candidates {
    AcGePoint3d points[4];
    int count = 0;
    // There is no bounds check: at most four points are added, and the collinear and concentric
    // cases add exactly four.
    void add(const AcGePoint3d& p) { points[count++] = p; }
};

// Removes the component of v along the unit normal, leaving its projection onto the plane.
AcGeVector3d inPlane(const AcGeVector3d& v, const AcGeVector3d& normal) {
    return v - normal * v.dotProduct(normal);
}

// Where the line through `from` along unit `dir` meets the circle of `arc`.
void lineCircle(const AcGePoint3d& from, const AcGeVector3d& dir, const Segment& arc, double tol,
                Candidates& out) {
    // approach is the cosine between the line and the circle's normal; height is the signed
    // distance of `from` above the circle's plane.
    const double approach = dir.dotProduct(arc.normal);
    const double height = (from - arc.center).dotProduct(arc.normal);
    if (approach * approach > kParallel) {
        // The line crosses the plane at one point, kept only if it lies within tol of the circle.
        // Example: height 3 with approach −1 gives p = from + 3·dir.
        const AcGePoint3d p = from - dir * (height / approach);
        if (std::fabs(p.distanceTo(arc.center) - arc.radius) <= tol) out.add(p);
        return;
    }
    // A line parallel to the plane can meet the circle only if it lies in that plane.
    if (std::fabs(height) > tol) return;
    // foot is the point of the line closest to the circle's center.
    const AcGePoint3d foot = from + dir * (arc.center - from).dotProduct(dir);
    const AcGeVector3d toFoot = inPlane(foot - arc.center, arc.normal);
    const double dist = toFoot.length();
    if (dist > arc.radius + tol) return;
    // half is the half-chord by Pythagoras: radius 5 and dist 3 give half 4, so the points lie 4
    // either side of the foot.
    const double half = std::sqrt(std::max(0.0, arc.radius * arc.radius - dist * dist));
    if (half <= tol) {
        // A tangent gives one point, pushed radially onto the circle; when dist is 0 the foot is
        // used as it is.
        out.add(dist > 0.0 ? arc.center + toFoot * (arc.radius / dist) : foot);
        return;
    }
    out.add(foot - dir * half);
    out.add(foot + dir * half);
}

void lineLine(const Segment& a, const Segment& b, double tol, Candidates& out) {
    const AcGeVector3d w = b.start - a.start;
    const AcGeVector3d cross = a.xAxis.crossProduct(b.xAxis);
    // With unit axes, the squared length of the cross product is the squared sine of the angle
    // between them.
    if (cross.lengthSqrd() <= kParallel) {
        // Collinear: the overlap, if any, ends at ends of the two segments.
        if (inPlane(w, a.xAxis).length() > tol) return;
        for (const AcGePoint3d& p : {a.start, a.end, b.start, b.end}) out.add(p);
        return;
    }
    const double cosine = a.xAxis.dotProduct(b.xAxis);
    const double da = a.xAxis.dotProduct(w);
    const double db = b.xAxis.dotProduct(w);
    const double denom = 1.0 - cosine * cosine;
    // pa and pb are the closest points of the two lines, with denom equal to the squared sine.
    // Example: a along x from the origin and b along y from (2,−1,0) give pa = pb = (2,0,0).
    const AcGePoint3d pa = a.start + a.xAxis * ((da - cosine * db) / denom);
    const AcGePoint3d pb = b.start + b.xAxis * ((cosine * da - db) / denom);
    if (pa.distanceTo(pb) <= tol) out.add(pa);
}

void circleCircle(const Segment& a, const Segment& b, double tol, Candidates& out) {
    const AcGeVector3d cross = a.normal.crossProduct(b.normal);
    if (cross.lengthSqrd() > kParallel) {
        // The planes cross in a line; the points are where that line meets
        // both circles.
        const double ha = a.center.asVector().dotProduct(a.normal);
        const double hb = b.center.asVector().dotProduct(b.normal);
        const double cosine = a.normal.dotProduct(b.normal);
        const double denom = 1.0 - cosine * cosine;
        const AcGePoint3d onBoth = AcGePoint3d::kOrigin + (a.normal * (ha - hb * cosine) + b.normal * (hb - ha * cosine)) / denom;
        Candidates onA;
        // The planes' crossing line runs along the normalized cross product; its meetings with a's
        // circle are then tested against b's radius.
        lineCircle(onBoth, cross / cross.length(), a, tol, onA);
        for (int k = 0; k < onA.count; ++k)
            if (std::fabs(onA.points[k].distanceTo(b.center) - b.radius) <= tol) out.add(onA.points[k]);
        return;
    }
    const AcGeVector3d between = b.center - a.center;
    // Parallel planes more than tol apart never meet.
    if (std::fabs(between.dotProduct(a.normal)) > tol) return;
    const AcGeVector3d v = inPlane(between, a.normal);
    const double d = v.length();
    if (d <= tol) {
        // Concentric: the same circle overlaps at the arcs' ends, others never meet.
        if (std::fabs(a.radius - b.radius) <= tol)
            for (const AcGePoint3d& p : {a.start, a.end, b.start, b.end}) out.add(p);
        return;
    }
    // No meeting when the centers are farther apart than the radii allow, or when one circle lies
    // inside the other.
    if (d > a.radius + b.radius + tol || d < std::fabs(a.radius - b.radius) - tol) return;
    const AcGeVector3d u = v / d;
    // along is the distance from a's center to the chord's midpoint. Radii 5 and 5 with centers 6
    // apart give along 3 and half 4.
    const double along = (d * d + a.radius * a.radius - b.radius * b.radius) / (2.0 * d);
    const double half = std::sqrt(std::max(0.0, a.radius * a.radius - along * along));
    const AcGePoint3d base = a.center + u * along;
    if (half <= tol) {
        // A touch: the point on a's circle in the direction of the touch.
        out.add(a.center + u * (along >= 0.0 ? a.radius : -a.radius));
        return;
    }
    // side lies in a's plane, perpendicular to u, so the two points sit half a chord either side
    // of base.
    const AcGeVector3d side = a.normal.crossProduct(u) * half;
    out.add(base - side);
    out.add(base + side);
}

void meet(const Segment& a, const Segment& b, double tol, Candidates& out) {
    if (!a.isArc() && !b.isArc()) lineLine(a, b, tol, out);
    else if (!a.isArc()) lineCircle(a.start, a.xAxis, b, tol, out);
    else if (!b.isArc()) lineCircle(b.start, b.xAxis, a, tol, out);
    else circleCircle(a, b, tol, out);
}

struct Box {
    AcGePoint3d lo, hi;
    // Two boxes overlap unless some axis separates them by more than tol.
    bool overlaps(const Box& o, double tol) const {
        for (unsigned k = 0; k < 3; ++k)
            if (lo[k] > o.hi[k] + tol || o.lo[k] > hi[k] + tol) return false;
        return true;
    }
};

std::vector<Box> boxes(const Path& path) {
    std::vector<Box> result;
    result.reserve(path.segments().size());
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const Segment& seg : path.segments()) {
        // The box starts inverted at ±infinity so that the first point added sets both corners.
        Box box{{inf, inf, inf}, {-inf, -inf, -inf}};
        seg.addToBox(box.lo, box.hi);
        result.push_back(box);
    }
    return result;
}

}  // namespace

// Public wrapper that copies the candidates out; the caller's array must hold four points.
int meetGeometry(const Segment& a, const Segment& b, double tol, AcGePoint3d points[4]) {
    Candidates out;
    meet(a, b, tol, out);
    std::copy(out.points, out.points + out.count, points);
    return out.count;
}

std::vector<Hit> intersect(const Path& a, const Path& b, bool extendA, bool extendB) {
    std::vector<Hit> hits;
    // The looser of the two paths' tolerances governs every comparison.
    const double tol = std::max(a.tolerance(), b.tolerance());
    const std::vector<Segment>& segsA = a.segments();
    const std::vector<Segment>& segsB = b.segments();
    const std::vector<Box> boxesA = boxes(a);
    const std::vector<Box> boxesB = boxes(b);
    for (std::size_t i = 0; i < segsA.size(); ++i) {
        const Segment& sa = segsA[i];
        if (sa.length == 0.0) continue;
        // Whether this segment may be extended before its start or past its end depends on its
        // place in the path and on the extend flag.
        const bool backA = a.extendsBack(i, extendA);
        const bool forwardA = a.extendsForward(i, extendA);
        for (std::size_t j = 0; j < segsB.size(); ++j) {
            const Segment& sb = segsB[j];
            if (sb.length == 0.0) continue;
            const bool backB = b.extendsBack(j, extendB);
            const bool forwardB = b.extendsForward(j, extendB);
            // Boxes bound only the unextended segments, so the cull is skipped when any side may
            // extend.
            if (!(backA || forwardA || backB || forwardB) && !boxesA[i].overlaps(boxesB[j], tol)) continue;
            AcGePoint3d candidates[4];
            const int count = meetGeometry(sa, sb, tol, candidates);
            for (int k = 0; k < count; ++k) {
                double s, sB;
                const AcGePoint3d& p = candidates[k];
                // A candidate counts only if it lies on both segments. s is the distance along sa,
                // stored as a fraction: s = 2 on a segment 8 long gives 0.25.
                if (sa.locate(p, backA, forwardA, tol, s) && sb.locate(p, backB, forwardB, tol, sB))
                    hits.push_back({p, i, s / sa.length});
            }
        }
    }
    // The sort key is segment index plus fraction, so a hit at 0.25 on segment 2 has key 2.25.
    // Ties are broken by coordinates, which makes the order fixed.
    std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) {
        const double kx = static_cast<double>(x.index) + x.fraction;
        const double ky = static_cast<double>(y.index) + y.fraction;
        if (kx != ky) return kx < ky;
        if (x.point.x != y.point.x) return x.point.x < y.point.x;
        if (x.point.y != y.point.y) return x.point.y < y.point.y;
        return x.point.z < y.point.z;
    });
    std::vector<Hit> unique;
    // Keeps the earliest hit along a of each cluster within tol; each hit is compared with every
    // kept one.
    for (const Hit& hit : hits) {
        const bool seen = std::any_of(unique.begin(), unique.end(),
                                      [&](const Hit& kept) { return kept.point.distanceTo(hit.point) <= tol; });
        if (!seen) unique.push_back(hit);
    }
    return unique;
}

}  // namespace cadhost::curves
