/*
 * Moves a path sideways within its plane by a signed distance. A single line, ray or xline is
 * translated by xAxis × normal × distance, which for a positive distance is to the right of travel
 * when the normal points at the viewer. A single arc or circle keeps its centre and angles and
 * adds the distance to its radius. Chains go through offsetPolyline: each segment is moved on its
 * own, neighbours are joined at their meeting point or bridged by an arc about the original
 * vertex, and each moved segment is trimmed to its joins. A segment whose trim would turn it round
 * is dropped and the joins are rebuilt, round after round, until every piece survives or none are
 * left.
 */
#include "CurveOffset.h"

#include "AcGeMatrix3d.h"
#include "CurveIntersect.h"
#include "GeMath.h"

#include <cmath>
#include <optional>

namespace cadhost::curves {

namespace {

// The sideways move of one segment, with the vertex it ends at.
struct Moved {
    Segment seg;
    AcGePoint3d vertex;  // end of the original segment
};

// How two consecutive moved segments meet: at a point, or through a filling arc.
struct Join {
    // `point` is where the first piece stops; when `fill` is set, the arc runs from there and the
    // second piece starts at `fillEnd` instead.
    AcGePoint3d point;
    std::optional<Segment> fill;
    AcGePoint3d fillEnd;
};

// Angle of `p` about the arc's centre, measured from the arc's xAxis toward its yAxis, so 0 is the
// arc's start and angles grow along it.
double angleAbout(const Segment& arc, const AcGePoint3d& p) {
    const AcGeVector3d r = p - arc.center;
    return normalizeAngle(std::atan2(r.dotProduct(arc.yAxis), r.dotProduct(arc.xAxis)));
}

std::optional<Segment> moved(const Segment& seg, const AcGeVector3d& normal, double distance, double tol) {
    if (!seg.isArc()) {
        // Both vectors are unit and at right angles, so the shift is exactly the distance: a
        // segment along +x with normal +z and distance 1 moves by (0,-1,0), to its right.
        const AcGeVector3d shift = seg.xAxis.crossProduct(normal) * distance;
        return Segment::line(seg.start + shift, seg.end + shift);
    }
    // An arc turning the same way as the plane normal has its centre on its left, so moving right
    // grows its radius; one turning the other way shrinks.
    const double radius = seg.radius + (seg.normal.dotProduct(normal) > 0.0 ? distance : -distance);
    // An arc shrunk to the tolerance or below vanishes and gives nothing.
    if (radius <= tol) return std::nullopt;
    return Segment::arc(seg.center, seg.normal, seg.xAxis, radius, seg.sweep);
}

// Arc about `center` from `from` to `to` the short way round.
Segment fillArc(const AcGePoint3d& center, const AcGePoint3d& from, const AcGePoint3d& to,
                const AcGeVector3d& normal) {
    const AcGeVector3d a = from - center;
    const AcGeVector3d b = to - center;
    // atan2 of the cross and dot products gives the signed turn from a to b in (-π, π]; a negative
    // turn flips the arc's normal so the stored sweep is positive. Example: centre at the origin,
    // from (1,0,0) to (0,1,0) about +z gives π/2; swapped, it gives -π/2 and the arc runs about
    // -z.
    double sweep = std::atan2(a.crossProduct(b).dotProduct(normal), a.dotProduct(b));
    const AcGeVector3d arcNormal = sweep >= 0.0 ? normal : -normal;
    Segment arc = Segment::arc(center, arcNormal, a / a.length(), a.length(), std::fabs(sweep));
    // Ends are copied exactly so the fill meets the moved pieces without rounding gaps.
    arc.start = from;
    arc.end = to;
    return arc;
}

Join join(const Moved& first, const Moved& second, const AcGeVector3d& normal, double tol) {
    const AcGePoint3d& end = first.seg.end;
    const AcGePoint3d& start = second.seg.start;
    // Ends already touching meet halfway, with no fill.
    if (end.distanceTo(start) <= tol) return {end + (start - end) * 0.5, std::nullopt, {}};
    AcGePoint3d candidates[4];
    // Of the candidate meeting points, the one nearest the middle of the gap is kept as the join
    // closest to the corner.
    const int count = meetGeometry(first.seg, second.seg, tol, candidates);
    const AcGePoint3d middle = end + (start - end) * 0.5;
    int best = -1;
    for (int k = 0; k < count; ++k)
        if (best < 0 || candidates[k].distanceTo(middle) < candidates[best].distanceTo(middle)) best = k;
    // Collinear lines meet everywhere or nowhere useful: a fold back on itself.
    const bool collinear = count == 4 && !first.seg.isArc() && !second.seg.isArc();
    if (best >= 0 && !collinear) return {candidates[best], std::nullopt, {}};
    // No usable meeting point: bridge the gap with an arc about the original vertex, from the
    // first piece's end to the second's start; after a moved line its radius is the offset
    // distance.
    return {end, fillArc(first.vertex, end, start, normal), start};
}

// The segment cut to run from `from` to `to`; empty when that would turn it
// round (the cut ends crossed over).
std::optional<Segment> trimmed(const Segment& seg, const AcGePoint3d& from, const AcGePoint3d& to, double tol) {
    if (!seg.isArc()) {
        // A line keeps its direction, so the cut fails unless `to` lies ahead of `from` along it
        // by more than the tolerance.
        if ((to - from).dotProduct(seg.xAxis) <= tol) return std::nullopt;
        return Segment::line(from, to);
    }
    const double a0 = angleAbout(seg, from);
    const double sweep = normalizeAngle(angleAbout(seg, to) - a0);
    // The sweep from `from` to `to` is read forward about the arc, and one that passes the middle
    // of the arc's missing gap counts as the ends having crossed. Example: an arc of π/2 leaves a
    // gap of 3π/2, so a sweep above π/2 + 3π/4 = 5π/4 is rejected, as is any arc no longer than
    // the tolerance.
    if (sweep * seg.radius <= tol || sweep > seg.sweep + (kTwoPi - seg.sweep) / 2.0) return std::nullopt;
    const AcGeVector3d x = seg.xAxis * std::cos(a0) + seg.yAxis * std::sin(a0);
    Segment arc = Segment::arc(seg.center, seg.normal, x, seg.radius, sweep);
    arc.start = from;
    arc.end = to;
    return arc;
}

bool offsetPolyline(const Path& path, double distance, Path& result) {
    const AcGeVector3d& normal = path.normal();
    const double tol = path.tolerance();
    const bool closed = path.isClosed();
    std::vector<Moved> pieces;
    for (const Segment& seg : path.segments()) {
        // Zero-length segments have no direction to move along and are skipped; each moved piece
        // keeps its original end vertex as the centre for a fill.
        if (seg.length == 0.0) continue;
        if (const auto m = moved(seg, normal, distance, tol)) pieces.push_back({*m, seg.end});
    }
    std::vector<Segment> out;
    // Trimming may swallow a piece; then its neighbours join directly, so go
    // round again until every piece survives.
    for (std::size_t round = 0; !pieces.empty() && round <= path.segments().size(); ++round) {
        const std::size_t n = pieces.size();
        // An open chain has no join before its first piece or after its last; those ends keep the
        // moved segment's own endpoints.
        const std::size_t joins = closed ? n : n - 1;
        std::vector<Join> at;
        for (std::size_t k = 0; k < joins; ++k) at.push_back(join(pieces[k], pieces[(k + 1) % n], normal, tol));
        std::vector<Moved> kept;
        out.clear();
        for (std::size_t k = 0; k < n; ++k) {
            const bool hasBefore = closed || k > 0;
            const bool hasAfter = closed || k + 1 < n;
            const Join* before = hasBefore ? &at[(k + n - 1) % n] : nullptr;
            const Join* after = hasAfter ? &at[k] : nullptr;
            const AcGePoint3d from = before ? (before->fill ? before->fillEnd : before->point) : pieces[k].seg.start;
            const AcGePoint3d to = after ? after->point : pieces[k].seg.end;
            const auto piece = trimmed(pieces[k].seg, from, to, tol);
            if (!piece) continue;
            kept.push_back(pieces[k]);
            out.push_back(*piece);
            // The fill is pushed right after the piece it follows, keeping `out` in travel order.
            if (after && after->fill) out.push_back(*after->fill);
        }
        if (kept.size() == n) break;
        pieces = std::move(kept);
        out.clear();
    }
    if (out.empty()) return false;
    result = Path::fromSegments(std::move(out), closed, normal);
    return true;
}

}  // namespace

bool offset(const Path& path, double distance, Path& result) {
    if (path.isEmpty()) return false;
    // A zero distance gives an unchanged copy.
    if (distance == 0.0) {
        result = path;
        return true;
    }
    const Segment& first = path.segments().front();
    switch (path.paramKind()) {
    case Path::ParamKind::kLength: {
        const AcGeVector3d shift = first.xAxis.crossProduct(path.normal()) * distance;
        // A zero shift means the line has no direction across the normal, so there is nowhere to
        // move it.
        if (shift.isZeroLength()) return false;
        result = path;
        return result.transformBy(AcGeMatrix3d::translation(shift));
    }
    case Path::ParamKind::kAngle: {
        const double radius = first.radius + distance;
        // Shrinking an arc or circle to the tolerance or below fails.
        if (radius <= path.tolerance()) return false;
        result = path.isClosed()
                     ? Path::circle(first.center, first.normal, radius)
                     : Path::arc(first.center, first.normal, radius, path.startParam(), path.endParam());
        return true;
    }
    case Path::ParamKind::kVertexIndex: break;
    }
    return offsetPolyline(path, distance, result);
}

}  // namespace cadhost::curves
