/*
 * Builds and queries Path, a planar curve made of segments: a single line, ray or xline whose
 * parameter is distance from the start, a single arc or circle whose parameter is the angle, or a
 * chain whose parameter is the vertex index plus the fraction along the segment. Builders and
 * edits run finish(), which rebuilds the running lengths, the first and last segments of non-zero
 * length, and the tolerance that the queries read. locate() turns a parameter into a segment index
 * and arc length, and paramAt() turns one back; most queries go through that pair, and distances
 * add the running lengths. Open-end flags make the parameter range infinite and let the first or
 * last segment extend.
 */
#include "CurvePath.h"

#include "AcGeMatrix3d.h"
#include "AcGePlane.h"
#include "GeMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cadhost::curves {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

AcGeVector3d unit(const AcGeVector3d& v) {
    const double len = v.length();
    // A zero vector is returned as it is rather than divided by zero.
    return len > 0.0 ? v / len : v;
}

// Where `point` lands when moved along `direction` onto the plane.
AcGePoint3d along(const AcGePoint3d& point, const AcGePlane& plane, const AcGeVector3d& direction,
                  double approach) {
    // `approach` is the cosine between the direction and the plane normal, so a point 5 above the
    // plane with approach 0.5 moves 10 along the direction.
    return point - direction * (plane.signedDistanceTo(point) / approach);
}

}  // namespace

Path Path::line(const AcGePoint3d& from, const AcGePoint3d& to, const AcGeVector3d& normal) {
    Path path;
    path.mSegments.push_back(Segment::line(from, to));
    path.mParamKind = ParamKind::kLength;
    path.mNormal = unit(normal);
    path.finish();
    return path;
}

// Stored as a unit-length segment along the direction; with the end open the parameter runs to
// infinity, and points past the segment come from extrapolating along it.
Path Path::ray(const AcGePoint3d& base, const AcGeVector3d& direction) {
    Path path = line(base, base + unit(direction));
    path.mOpenEnd = true;
    path.finish();
    return path;
}

// Open at both ends, so the parameter covers the whole real line.
Path Path::xline(const AcGePoint3d& base, const AcGeVector3d& direction) {
    Path path = ray(base, direction);
    path.mOpenStart = true;
    path.finish();
    return path;
}

// Equal start and end angles give a full turn rather than nothing. mParamBase keeps startAngle so
// that the parameter stays the true angle instead of restarting at zero.
Path Path::arc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
               double startAngle, double endAngle) {
    double sweep = normalizeAngle(endAngle - startAngle);
    if (sweep == 0.0) sweep = kTwoPi;
    const AcGeVector3d n = unit(normal);
    AcGeVector3d xAxis, yAxis;
    ocsAxes(n, xAxis, yAxis);
    const AcGeVector3d startDir = xAxis * std::cos(startAngle) + yAxis * std::sin(startAngle);
    Path path;
    path.mSegments.push_back(Segment::arc(center, n, startDir, radius, sweep));
    path.mParamKind = ParamKind::kAngle;
    path.mParamBase = startAngle;
    path.mNormal = n;
    path.finish();
    return path;
}

Path Path::circle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius) {
    Path path = arc(center, normal, radius, 0.0, kTwoPi);
    // finish() reads only the segments, so marking the path closed after arc() needs no second
    // pass.
    path.mClosed = true;
    return path;
}

Path Path::polyline(const AcGePoint3d* points, const double* bulges, std::size_t count,
                    bool closed, const AcGeVector3d& normal) {
    std::vector<Segment> segments;
    if (count >= 2) {
        // A closed chain gets one more segment, from the last point back to the first; no bulge
        // array means all straight, and fewer than two points give an empty path.
        const std::size_t n = closed ? count : count - 1;
        segments.reserve(n);
        const AcGeVector3d planeNormal = unit(normal);
        for (std::size_t i = 0; i < n; ++i)
            segments.push_back(Segment::bulged(points[i], points[(i + 1) % count],
                                               bulges ? bulges[i] : 0.0, planeNormal));
    }
    return fromSegments(std::move(segments), closed, normal);
}

Path Path::fromSegments(std::vector<Segment> segments, bool closed, const AcGeVector3d& normal) {
    Path path;
    path.mSegments = std::move(segments);
    // An empty path is never marked closed.
    path.mClosed = closed && !path.mSegments.empty();
    path.mNormal = unit(normal);
    path.finish();
    return path;
}

void Path::finish() {
    const std::size_t n = mSegments.size();
    // mCumulative[i] is the length before segment i, so lengths [2,0,3] give [0,2,2,5].
    mCumulative.assign(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i) mCumulative[i + 1] = mCumulative[i] + mSegments[i].length;
    // If every segment has zero length, mFirstReal ends at the last index and mLastReal at 0.
    mFirstReal = 0;
    while (mFirstReal + 1 < n && mSegments[mFirstReal].length == 0.0) ++mFirstReal;
    mLastReal = n == 0 ? 0 : n - 1;
    while (mLastReal > 0 && mSegments[mLastReal].length == 0.0) --mLastReal;

    // `size` is the largest side of the bounding box and `reach` the largest coordinate magnitude;
    // both scale the tolerance.
    double size = 0.0;
    double reach = 0.0;
    if (n > 0) {
        AcGePoint3d lo(kInfinity, kInfinity, kInfinity);
        AcGePoint3d hi = -1.0 * lo;
        for (const Segment& seg : mSegments) seg.addToBox(lo, hi);
        for (unsigned k = 0; k < 3; ++k) {
            size = std::max(size, hi[k] - lo[k]);
            reach = std::max({reach, std::fabs(lo[k]), std::fabs(hi[k])});
        }
    }
    // Far from the origin rounding alone reaches about 1e-16 of the
    // coordinates; keep well above that.
    mTolerance = std::max({AcGeContext::gTol.equalPoint(), 1e-6 * size, 1e-12 * reach});
}

// The tolerance in parameter units: the tolerance itself for distance, divided by the radius for
// angle, and 1e-9 per segment, at least 1e-9, for vertex indices.
double Path::paramSlack() const {
    switch (mParamKind) {
    case ParamKind::kLength: return mTolerance;
    case ParamKind::kAngle: return mTolerance / mSegments.front().radius;
    case ParamKind::kVertexIndex: break;
    }
    return 1e-9 * std::max<double>(1.0, static_cast<double>(mSegments.size()));
}

double Path::startParam() const {
    if (mOpenStart) return -kInfinity;
    return mParamKind == ParamKind::kAngle ? mParamBase : 0.0;
}

double Path::endParam() const {
    if (mOpenEnd) return kInfinity;
    switch (mParamKind) {
    case ParamKind::kLength: return length();
    case ParamKind::kAngle: return mParamBase + mSegments.front().sweep;
    case ParamKind::kVertexIndex: break;
    }
    return static_cast<double>(mSegments.size());
}

AcGePoint3d Path::startPoint() const {
    return mSegments.empty() ? AcGePoint3d() : mSegments.front().start;
}

AcGePoint3d Path::endPoint() const {
    return mSegments.empty() ? AcGePoint3d() : mSegments.back().end;
}

// Parameters that miss the range by no more than paramSlack are clamped onto it; anything further
// out, or NaN, fails. Distance and angle paths have one segment, so only s changes.
bool Path::locate(double param, std::size_t& index, double& s, bool atEnd) const {
    if (mSegments.empty() || std::isnan(param)) return false;
    const double lo = startParam();
    const double hi = endParam();
    const double slack = paramSlack();
    if (param < lo - slack || param > hi + slack) return false;
    param = std::clamp(param, lo, hi);
    switch (mParamKind) {
    case ParamKind::kLength:
        index = 0;
        s = param;
        return true;
    case ParamKind::kAngle:
        index = 0;
        s = (param - mParamBase) * mSegments.front().radius;
        return true;
    case ParamKind::kVertexIndex: break;
    }
    const double last = static_cast<double>(mSegments.size() - 1);
    // The integer part picks the segment and the fraction times its length gives s. With atEnd an
    // integer k lands at the end of segment k-1 instead of the start of segment k: 2.0 gives index
    // 1 at full length, while 2.4 gives index 2 either way. The clamp puts the end parameter n at
    // the end of the last segment.
    const double i = std::clamp(atEnd ? std::ceil(param) - 1.0 : std::floor(param), 0.0, last);
    index = static_cast<std::size_t>(i);
    const double len = mSegments[index].length;
    s = std::clamp((param - i) * len, 0.0, len);
    return true;
}

// The inverse of locate; a zero-length segment maps to its own index, with no division.
double Path::paramAt(std::size_t index, double s) const {
    switch (mParamKind) {
    case ParamKind::kLength: return s;
    case ParamKind::kAngle: return mParamBase + s / mSegments.front().radius;
    case ParamKind::kVertexIndex: break;
    }
    const double len = mSegments[index].length;
    return static_cast<double>(index) + (len > 0.0 ? s / len : 0.0);
}

// An xline's first segment may always run back. With `extend` set on an open path, the first
// segment of non-zero length may too, so zero-length leaders are skipped.
bool Path::extendsBack(std::size_t index, bool extend) const {
    return index == 0 ? mOpenStart || (extend && !mClosed && mFirstReal == 0)
                      : extend && !mClosed && index == mFirstReal;
}

// The same rule at the far end: a ray's last segment, or with `extend` on an open path the last
// segment of non-zero length.
bool Path::extendsForward(std::size_t index, bool extend) const {
    return index + 1 == mSegments.size() ? mOpenEnd || (extend && !mClosed && mLastReal == index)
                                         : extend && !mClosed && index == mLastReal;
}

bool Path::pointAtParam(double param, AcGePoint3d& point) const {
    std::size_t i;
    double s;
    if (!locate(param, i, s)) return false;
    point = mSegments[i].pointAt(s);
    return true;
}

bool Path::distAtParam(double param, double& dist) const {
    std::size_t i;
    double s;
    if (!locate(param, i, s)) return false;
    // The running length before the segment plus s; for a ray this equals the parameter.
    dist = mCumulative[i] + s;
    return true;
}

bool Path::paramAtDist(double dist, double& param) const {
    if (mSegments.empty() || std::isnan(dist)) return false;
    if (!isBounded()) {
        // Unbounded paths take the parameter as the distance itself; without an open start,
        // distances below -tolerance fail and smaller negatives clamp to 0.
        if (!mOpenStart && dist < -mTolerance) return false;
        param = mOpenStart ? dist : std::max(dist, 0.0);
        return true;
    }
    const double total = length();
    if (dist < -mTolerance || dist > total + mTolerance) return false;
    dist = std::clamp(dist, 0.0, total);
    // The first segment whose end reaches `dist`: a vertex keeps its own
    // parameter even when zero-length segments follow it.
    const auto reach = std::lower_bound(mCumulative.begin() + 1, mCumulative.end(), dist);
    // Example: lengths [2,0,3] give running lengths [0,2,2,5]; distance 2 finds segment 0 with s
    // 2, so parameter 1, and distance 5 finds segment 2 with s 3, so parameter 3.
    const std::size_t i = std::min<std::size_t>(reach - (mCumulative.begin() + 1), mSegments.size() - 1);
    param = paramAt(i, std::min(dist - mCumulative[i], mSegments[i].length));
    return true;
}

bool Path::pointAtDist(double dist, AcGePoint3d& point) const {
    double param;
    return paramAtDist(dist, param) && pointAtParam(param, point);
}

// Every segment is tried, extended only where extendsBack and extendsForward allow, and the first
// with the smallest squared distance wins. With no segments `point` comes back and index and s are
// left as they were.
AcGePoint3d Path::nearest(const AcGePoint3d& point, bool extend, std::size_t& index, double& s) const {
    double best = kInfinity;
    AcGePoint3d bestPoint = point;
    for (std::size_t i = 0; i < mSegments.size(); ++i) {
        const Segment& seg = mSegments[i];
        const double along = seg.closestTo(point, extendsBack(i, extend), extendsForward(i, extend));
        const AcGePoint3d candidate = seg.pointAt(along);
        const double d = (candidate - point).lengthSqrd();
        if (d < best) {
            best = d;
            index = i;
            s = along;
            bestPoint = candidate;
        }
    }
    return bestPoint;
}

AcGePoint3d Path::closestPoint(const AcGePoint3d& point, bool extend, double* param) const {
    std::size_t i = 0;
    double s = 0.0;
    const AcGePoint3d closest = nearest(point, extend, i, s);
    if (param && !mSegments.empty()) *param = paramAt(i, s);
    return closest;
}

bool Path::paramAtPoint(const AcGePoint3d& point, double& param) const {
    if (mSegments.empty()) return false;
    double p = 0.0;
    // Not extended, so a point beyond the ends, or further than the tolerance from the curve,
    // fails.
    if (closestPoint(point, false, &p).distanceTo(point) > mTolerance) return false;
    param = p;
    return true;
}

bool Path::distAtPoint(const AcGePoint3d& point, double& dist) const {
    double param;
    return paramAtPoint(point, param) && distAtParam(param, dist);
}

bool Path::firstDeriv(double param, AcGeVector3d& deriv) const {
    std::size_t i;
    double s;
    if (!locate(param, i, s)) return false;
    // A zero-length segment has no direction of its own: a vertex there takes
    // the next real segment's, or the last one's at the end.
    if (mSegments[i].length == 0.0 && mParamKind == ParamKind::kVertexIndex) {
        const std::size_t from = i;
        while (i + 1 < mSegments.size() && mSegments[i].length == 0.0) ++i;
        // Example: lengths [3,0,0] at parameter 2 find no later real segment, so the tangent is
        // taken from segment 0 at s 3, its end.
        if (mSegments[i].length == 0.0) i = std::min(from, mLastReal);
        s = mSegments[i].length * (i < from ? 1.0 : 0.0);
    }
    const Segment& seg = mSegments[i];
    // Tangent and curvature are per unit length; multiplying by the length per parameter unit (1,
    // the radius, or the segment length) gives derivatives in the path's own parameter.
    const double scale = mParamKind == ParamKind::kLength ? 1.0
                         : mParamKind == ParamKind::kAngle ? seg.radius
                                                           : seg.length;
    deriv = seg.tangentAt(s) * scale;
    return true;
}

bool Path::secondDeriv(double param, AcGeVector3d& deriv) const {
    std::size_t i;
    double s;
    if (!locate(param, i, s)) return false;
    const Segment& seg = mSegments[i];
    const double scale = mParamKind == ParamKind::kLength ? 1.0
                         : mParamKind == ParamKind::kAngle ? seg.radius
                                                           : seg.length;
    // The second derivative takes that factor squared; for an arc the curvature has size 1/radius,
    // so by angle the result has length radius and points at the centre.
    deriv = seg.curvatureAt(s) * (scale * scale);
    return true;
}

// Finds the point of the path that looks closest to `point` when seen along `direction`. The path
// is flattened onto the plane through `point` across that direction, searched there, and the
// result carried back to the real segment. Arcs that do not face along the direction make the
// flattening, and so the call, fail.
bool Path::closestPointAlong(const AcGePoint3d& point, const AcGeVector3d& direction, bool extend,
                             AcGePoint3d& closest) const {
    Path flat;
    if (!projected(AcGePlane(point, direction), direction, flat)) return false;
    std::size_t i = 0;
    double s = 0.0;
    flat.nearest(point, extend, i, s);
    // Projection keeps each segment's proportions: the fraction along the
    // flat segment is the fraction along the real one.
    const double flatLength = flat.mSegments[i].length;
    const double fraction = flatLength > 0.0 ? s / flatLength : 0.0;
    closest = mSegments[i].pointAt(fraction * mSegments[i].length);
    return true;
}

bool Path::extents(AcGePoint3d& lo, AcGePoint3d& hi) const {
    // Unbounded paths have no box.
    if (mSegments.empty() || !isBounded()) return false;
    lo.set(kInfinity, kInfinity, kInfinity);
    hi.set(-kInfinity, -kInfinity, -kInfinity);
    for (const Segment& seg : mSegments) seg.addToBox(lo, hi);
    return true;
}

bool Path::transformBy(const AcGeMatrix3d& m) {
    // Segments are transformed on a copy, so a failure, such as an arc that would stop being
    // circular, leaves the path unchanged.
    std::vector<Segment> moved = mSegments;
    for (Segment& seg : moved)
        if (!seg.transformBy(m)) return false;
    // The plane's new normal, facing where the old one points after the
    // move (a mirror then turns the bulges round rather than the normal).
    AcGeVector3d xAxis, yAxis;
    ocsAxes(mNormal, xAxis, yAxis);
    // The normal is rebuilt from the images of the plane axes rather than by transforming mNormal,
    // which under shear need not stay perpendicular to the plane; a zero cross product means the
    // plane collapsed.
    AcGeVector3d normal = unit((m * xAxis).crossProduct(m * yAxis));
    if (normal.isZeroLength()) return false;
    if (normal.dotProduct(m * mNormal) < 0.0) normal.negate();
    mSegments = std::move(moved);
    mNormal = normal;
    // An arc's base angle becomes the angle of its moved start direction in the axes of its own
    // normal.
    if (mParamKind == ParamKind::kAngle)
        mParamBase = ocsAngle(mSegments.front().normal, mSegments.front().xAxis);
    finish();
    return true;
}

bool Path::orthoProjected(const AcGePlane& plane, Path& result) const {
    return projected(plane, plane.normal(), result);
}

bool Path::projected(const AcGePlane& plane, const AcGeVector3d& direction, Path& result) const {
    const AcGeVector3d planeNormal = unit(plane.normal());
    const AcGeVector3d dir = unit(direction);
    // A direction lying in the plane never reaches it, so projection fails.
    const double approach = dir.dotProduct(planeNormal);
    if (mSegments.empty() || std::fabs(approach) < 1e-12) return false;
    Path flat = *this;
    // Lines map to lines; arcs keep their radius, axes and sweep while only their centre and ends
    // move, which is why they must lie parallel to the plane.
    for (Segment& seg : flat.mSegments) {
        if (!seg.isArc()) {
            seg = Segment::line(along(seg.start, plane, dir, approach), along(seg.end, plane, dir, approach));
            continue;
        }
        // Moved along any direction onto a parallel plane an arc keeps its
        // shape; onto a tilted plane it would be an ellipse.
        if (!seg.normal.isParallelTo(planeNormal, AcGeTol(1e-10, 1e-10))) return false;
        const AcGePoint3d start = along(seg.start, plane, dir, approach);
        const AcGePoint3d end = along(seg.end, plane, dir, approach);
        seg.center = along(seg.center, plane, dir, approach);
        seg.start = start;
        seg.end = end;
    }
    // The flat normal is the plane normal turned to the old normal's side.
    flat.mNormal = mNormal.dotProduct(planeNormal) >= 0.0 ? planeNormal : -planeNormal;
    flat.finish();
    // A ray's flat direction segment keeps its foreshortened length, so that a
    // fraction of it is the same fraction of the real one.
    if (flat.length() == 0.0) return false;
    result = std::move(flat);
    return true;
}

// Sums, about the first start point, the triangle to each chord, which for an open path also
// closes it with a straight line back to the start. Each arc then adds its circular segment, r²(θ
// − sin θ)/2 before halving, signed by whether it turns with or against the path normal. Example:
// a closed half circle of radius 1 has chord triangles of no area and one term π, giving π/2.
double Path::area() const {
    if (mSegments.empty()) return 0.0;
    const AcGePoint3d origin = mSegments.front().start;
    double twice = 0.0;
    for (const Segment& seg : mSegments) {
        twice += (seg.start - origin).crossProduct(seg.end - origin).dotProduct(mNormal);
        // The circular segment between the chord and the arc.
        if (seg.isArc()) {
            const double lens = seg.radius * seg.radius * (seg.sweep - std::sin(seg.sweep));
            twice += seg.normal.dotProduct(mNormal) >= 0.0 ? lens : -lens;
        }
    }
    return std::fabs(twice) / 2.0;
}

// Parameters that locate cannot place are ignored. On an open path, cuts at either end are
// dropped; on a closed one they move to the start. Example: a closed chain cut at 1 and 3 gives
// (1,3) and (3,1), the last wrapping round; a single cut at 2 gives (2,2), the whole loop from
// there.
std::vector<std::pair<double, double>> Path::splitRanges(std::vector<double> params) const {
    std::vector<std::pair<double, double>> ranges;
    if (mSegments.empty() || !isBounded()) return ranges;
    const double total = length();
    // Cut positions as (distance, parameter), so that two parameters at one
    // point (across a zero-length segment) cut once.
    std::vector<std::pair<double, double>> cuts;
    for (double param : params) {
        double dist;
        if (!distAtParam(param, dist)) continue;
        if (dist >= total - mTolerance) {
            if (!mClosed) continue;
            dist = 0.0;
            param = startParam();
        }
        if (dist <= mTolerance) {
            if (!mClosed) continue;
            dist = 0.0;
            param = startParam();
        }
        cuts.emplace_back(dist, param);
    }
    std::sort(cuts.begin(), cuts.end());
    std::vector<double> at;
    // Sorted by distance, a cut within the tolerance of the one just before it in that order is
    // skipped.
    for (std::size_t k = 0; k < cuts.size(); ++k)
        if (k == 0 || cuts[k].first - cuts[k - 1].first > mTolerance) at.push_back(cuts[k].second);

    if (at.empty()) {
        ranges.emplace_back(startParam(), endParam());
        return ranges;
    }
    if (mClosed) {
        for (std::size_t k = 0; k < at.size(); ++k) ranges.emplace_back(at[k], at[(k + 1) % at.size()]);
        return ranges;
    }
    ranges.emplace_back(startParam(), at.front());
    for (std::size_t k = 0; k + 1 < at.size(); ++k) ranges.emplace_back(at[k], at[k + 1]);
    ranges.emplace_back(at.back(), endParam());
    return ranges;
}

// Lists the parts of segments between two parameters as index with start and end arc lengths. The
// end is located with atEnd, so a cut at a vertex takes the end of the segment before it. On a
// closed path, `to` ≤ `from` wraps from the last segment round to the first; on an open path a
// reversed range yields nothing.
std::vector<Path::Span> Path::spans(double from, double to) const {
    std::vector<Span> result;
    std::size_t i0, i1;
    double s0, s1;
    if (!locate(from, i0, s0) || !locate(to, i1, s1, true)) return result;
    const std::size_t n = mSegments.size();
    const auto walk = [&](std::size_t first, double firstS, std::size_t last, double lastS) {
        for (std::size_t i = first; i <= last; ++i)
            result.push_back({i, i == first ? firstS : 0.0, i == last ? lastS : mSegments[i].length});
    };
    if (mClosed && to <= from) {
        walk(i0, s0, n - 1, mSegments[n - 1].length);
        walk(0, 0.0, i1, s1);
    } else if (i0 < i1 || (i0 == i1 && s0 <= s1)) {
        walk(i0, s0, i1, s1);
    }
    // A cut exactly at a vertex leaves nothing of the segment on its far side.
    if (result.size() > 1 && result.back().s1 <= result.back().s0) result.pop_back();
    // Example: a closed four-segment chain from 4 to 1 starts with segment 3 running from its full
    // length to its full length; that empty span is removed, leaving segment 0 whole.
    if (result.size() > 1 && result.front().s1 <= result.front().s0) result.erase(result.begin());
    return result;
}

Path Path::subPath(double from, double to) const {
    std::vector<Segment> parts;
    for (const Span& span : spans(from, to)) parts.push_back(mSegments[span.index].part(span.s0, span.s1));
    if (parts.empty()) return Path();
    switch (mParamKind) {
    // A distance path becomes a plain bounded line between the cut ends, so a piece of a ray or
    // xline has no open ends.
    case ParamKind::kLength: return line(parts.front().start, parts.back().end, mNormal);
    case ParamKind::kAngle: {
        const Segment& seg = mSegments.front();
        // The sweep comes from the parameters, not the spans; a non-positive difference adds a
        // turn, so `from` equal to `to` gives a full circle, capped at one turn.
        double sweep = to - from;
        if (sweep <= 0.0) sweep += kTwoPi;
        Path path;
        AcGePoint3d start;
        pointAtParam(from, start);
        path.mSegments.push_back(Segment::arc(seg.center, seg.normal, unit(start - seg.center), seg.radius,
                                              std::min(sweep, kTwoPi)));
        path.mParamKind = ParamKind::kAngle;
        // Keeping `from` as the base makes the piece's parameters match the parent's.
        path.mParamBase = from;
        path.mNormal = mNormal;
        path.finish();
        return path;
    }
    case ParamKind::kVertexIndex: break;
    }
    // A piece of a chain is always open, even when cut from a closed one.
    return fromSegments(std::move(parts), false, mNormal);
}

}  // namespace cadhost::curves
