/*
 * Segment geometry for paths: a straight piece from start to end along the unit xAxis, or an arc
 * about center turning counterclockwise about its own normal from xAxis toward yAxis through
 * sweep. Positions on a segment are given as arc length s from its start. Builders compute the
 * length and frame, and several then overwrite the end points with their exact inputs so that
 * neighbours still meet after sin and cos rounding. Points, tangents, nearest points, boxes and
 * transforms work from s and that frame, with flags saying whether a query may run past either
 * end.
 */
#include "CurveSegment.h"

#include "AcGeMatrix3d.h"
#include "CurveBulge.h"
#include "GeMath.h"

#include <algorithm>
#include <cmath>

namespace cadhost::curves {

namespace {

AcGeVector3d unit(const AcGeVector3d& v) {
    const double len = v.length();
    return len > 0.0 ? v / len : v;
}

void widen(AcGePoint3d& lo, AcGePoint3d& hi, const AcGePoint3d& p) {
    lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
    hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
}

}  // namespace

// The plane's x and y axes as the host's planeToWorld matrix places them for this normal; ocsAngle
// measures directions against them.
void ocsAxes(const AcGeVector3d& normal, AcGeVector3d& xAxis, AcGeVector3d& yAxis) {
    const AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(normal);
    xAxis = unit(toWorld * AcGeVector3d::kXAxis);
    yAxis = unit(toWorld * AcGeVector3d::kYAxis);
}

double ocsAngle(const AcGeVector3d& normal, const AcGeVector3d& direction) {
    AcGeVector3d xAxis, yAxis;
    ocsAxes(normal, xAxis, yAxis);
    return normalizeAngle(std::atan2(direction.dotProduct(yAxis), direction.dotProduct(xAxis)));
}

Segment Segment::line(const AcGePoint3d& from, const AcGePoint3d& to) {
    Segment seg;
    seg.start = from;
    seg.end = to;
    seg.length = from.distanceTo(to);
    // A zero-length line gets a zero direction.
    seg.xAxis = seg.length > 0.0 ? (to - from) / seg.length : AcGeVector3d();
    return seg;
}

// Expects xAxis of unit length at right angles to normal, since yAxis is their cross product
// without normalising. The start comes from center and radius, and the end from pointAt.
Segment Segment::arc(const AcGePoint3d& center, const AcGeVector3d& normal,
                     const AcGeVector3d& xAxis, double radius, double sweep) {
    Segment seg;
    seg.center = center;
    seg.normal = normal;
    seg.xAxis = xAxis;
    seg.yAxis = normal.crossProduct(xAxis);
    seg.radius = radius;
    seg.sweep = sweep;
    seg.length = radius * sweep;
    seg.start = center + xAxis * radius;
    seg.end = seg.pointAt(seg.length);
    return seg;
}

Segment Segment::bulged(const AcGePoint3d& from, const AcGePoint3d& to, double bulge,
                        const AcGeVector3d& planeNormal) {
    const AcGeVector3d chord = to - from;
    const double chordLength = chord.length();
    if (isStraightBulge(bulge) || chordLength == 0.0) return line(from, to);
    const double sweep = std::fabs(sweepFromBulge(bulge));
    // A negative bulge turns clockwise about the plane normal, stored as an arc about the flipped
    // normal with a positive sweep.
    const AcGeVector3d normal = bulge > 0.0 ? planeNormal : -planeNormal;
    // The centre sits on the chord's perpendicular bisector, to the left of
    // the chord (about the arc's own normal) for sweeps below a half turn.
    const AcGeVector3d left = normal.crossProduct(chord / chordLength);
    // The centre lies chord / (2 tan(sweep/2)) from the midpoint: a quarter turn on a chord of 2
    // puts it 1 to the left, a half turn on the chord, and larger sweeps to the right as the
    // tangent goes negative.
    const double offset = chordLength / (2.0 * std::tan(sweep / 2.0));
    const AcGePoint3d center = from + chord * 0.5 + left * offset;
    const double radius = radiusFromBulge(chordLength, bulge);
    Segment seg = arc(center, normal, unit(from - center), radius, sweep);
    // Keep the vertices exact rather than recomputed through sin and cos.
    seg.start = from;
    seg.end = to;
    return seg;
}

double Segment::bulge(const AcGeVector3d& planeNormal) const {
    if (!isArc()) return 0.0;
    const double magnitude = bulgeFromSweep(sweep);
    return normal.dotProduct(planeNormal) >= 0.0 ? magnitude : -magnitude;
}

// Angles in the plane's axes, counterclockwise about planeNormal. An arc whose normal opposes the
// plane's runs the other way in those axes, so its end point gives the start angle.
void Segment::anglesAbout(const AcGeVector3d& planeNormal, double& startAngle, double& endAngle) const {
    const bool reversed = normal.dotProduct(planeNormal) < 0.0;
    startAngle = ocsAngle(planeNormal, reversed ? unit(end - center) : xAxis);
    // A full turn ends where it starts: the start and a turn more would come
    // a rounding off it, and the arc a sliver, or a sliver short of a circle.
    endAngle = sweep >= kTwoPi ? startAngle : normalizeAngle(startAngle + sweep);
}

AcGePoint3d Segment::pointAt(double s) const {
    // For a line, s outside [0, length] extrapolates along xAxis, which is how a ray's unit
    // segment reaches any distance.
    if (!isArc()) return start + xAxis * s;
    const double angle = s / radius;
    return center + (xAxis * std::cos(angle) + yAxis * std::sin(angle)) * radius;
}

AcGeVector3d Segment::tangentAt(double s) const {
    if (!isArc()) return xAxis;
    const double angle = s / radius;
    // The unit tangent with respect to s, the derivative of pointAt.
    return yAxis * std::cos(angle) - xAxis * std::sin(angle);
}

AcGeVector3d Segment::curvatureAt(double s) const {
    if (!isArc()) return AcGeVector3d();
    // Points at the centre with size 1/radius; zero for a line.
    return (center - pointAt(s)) / (radius * radius);
}

double Segment::closestTo(const AcGePoint3d& p, bool extendBack, bool extendForward) const {
    if (!isArc()) {
        const double s = (p - start).dotProduct(xAxis);
        // A line's nearest point is the projection, clamped to the segment unless that end may
        // extend.
        return std::clamp(s, extendBack ? -HUGE_VAL : 0.0, extendForward ? HUGE_VAL : length);
    }
    const AcGeVector3d radial = p - center;
    double angle = std::atan2(radial.dotProduct(yAxis), radial.dotProduct(xAxis));
    // The angle is taken in [0, 2π) from the start, along the arc.
    if (angle < 0.0) angle += kTwoPi;
    if (angle <= sweep) return angle * radius;
    // In the gap between the arc's ends: the nearer end's side wins, unless
    // only one side may extend.
    const bool nearerEnd = angle - sweep < kTwoPi - angle;
    // Extending forward continues the circle past the end, giving s above length; extending back
    // gives negative s before the start.
    if (extendBack && extendForward) return nearerEnd ? angle * radius : (angle - kTwoPi) * radius;
    if (extendForward) return angle * radius;
    if (extendBack) return (angle - kTwoPi) * radius;
    // Example: with sweep π/2, a point at angle 3π/2 is π past the end but π/2 before the start,
    // so with no extension the result is 0.
    return nearerEnd ? length : 0.0;
}

// Finds s for a point already known to lie on the segment's line or circle, and tells whether it
// falls on the segment within tol or on an end allowed to extend; s is still set when the answer
// is false.
bool Segment::locate(const AcGePoint3d& onGeometry, bool extendBack, bool extendForward,
                     double tol, double& s) const {
    if (!isArc()) {
        s = (onGeometry - start).dotProduct(xAxis);
        if (s < -tol) return extendBack;
        if (s > length + tol) return extendForward;
        s = std::clamp(s, 0.0, length);
        return true;
    }
    const AcGeVector3d radial = onGeometry - center;
    double angle = std::atan2(radial.dotProduct(yAxis), radial.dotProduct(xAxis));
    if (angle < 0.0) angle += kTwoPi;
    s = angle * radius;
    if (s <= length + tol || (kTwoPi - angle) * radius <= tol) {
        // Just before the start counts as the start, not as almost a turn.
        s = s <= length + tol ? std::min(s, length) : 0.0;
        return true;
    }
    const bool nearerEnd = angle - sweep < kTwoPi - angle;
    if (extendForward && (nearerEnd || !extendBack)) return true;
    // Otherwise s becomes negative, measured back before the start.
    s -= kTwoPi * radius;
    return extendBack;
}

void Segment::addToBox(AcGePoint3d& lo, AcGePoint3d& hi) const {
    // Endpoints first; an arc then adds each extreme point that its sweep covers.
    widen(lo, hi, start);
    widen(lo, hi, end);
    if (!isArc()) return;
    // Along each axis the circle is extreme where its tangent is level:
    // at atan2(yAxis[k], xAxis[k]) and half a turn on.
    for (unsigned k = 0; k < 3; ++k) {
        const double base = std::atan2(yAxis[k], xAxis[k]);
        for (double angle : {base, base + kPi}) {
            const double a = normalizeAngle(angle);
            if (a <= sweep) widen(lo, hi, pointAt(a * radius));
        }
    }
}

bool Segment::transformBy(const AcGeMatrix3d& m) {
    if (!isArc()) {
        *this = line(m * start, m * end);
        return true;
    }
    // Both radius vectors must keep one length and stay at right angles, to 1e-9 relative, or the
    // image is an ellipse and the call fails with the segment unchanged.
    const AcGeVector3d x = m * (xAxis * radius);
    const AcGeVector3d y = m * (yAxis * radius);
    const double rx = x.length();
    const double ry = y.length();
    if (rx == 0.0 || std::fabs(rx - ry) > 1e-9 * rx || std::fabs(x.dotProduct(y)) > 1e-9 * rx * ry)
        return false;
    const AcGePoint3d newStart = m * start;
    const AcGePoint3d newEnd = m * end;
    *this = arc(m * center, unit(x.crossProduct(y)), x / rx, rx, sweep);
    start = newStart;
    end = newEnd;
    return true;
}

Segment Segment::part(double s0, double s1) const {
    if (!isArc()) {
        Segment seg = line(pointAt(s0), pointAt(s1));
        // A zero-length piece keeps the parent's direction so that its tangent is still defined.
        if (seg.length == 0.0) seg.xAxis = xAxis;
        return seg;
    }
    Segment seg = arc(center, normal, unit(pointAt(s0) - center), radius, (s1 - s0) / radius);
    // The parent's exact end points are reused when the piece reaches them.
    if (s0 == 0.0) seg.start = start;
    if (s1 == length) seg.end = end;
    return seg;
}

}  // namespace cadhost::curves
