#pragma once

#include "AcGePoint3d.h"

class AcGeMatrix3d;

namespace cadhost::curves {

// The X and Y axes the host gives the plane of `normal` (arbitrary-axis rule),
// and the angle of a direction measured in them, in [0, 2π).
void ocsAxes(const AcGeVector3d& normal, AcGeVector3d& xAxis, AcGeVector3d& yAxis);
double ocsAngle(const AcGeVector3d& normal, const AcGeVector3d& direction);

// One piece of a curve path: a straight line or a circular arc, walked from
// `start` to `end` and measured by arc length s (0 at start, `length` at end).
// An arc always runs counter-clockwise about its own `normal` (a clockwise
// arc of a polyline gets the opposite normal), so the point at s lies at the
// angle s / radius from `xAxis`. Past either end a line runs on straight and
// an arc round its circle, which is how curves extend.
struct Segment {
    AcGePoint3d start;
    AcGePoint3d end;
    AcGePoint3d center;   // arcs only
    AcGeVector3d normal;  // arcs: unit
    AcGeVector3d xAxis;   // arcs: unit, centre to start; lines: unit direction
    AcGeVector3d yAxis;   // arcs: normal × xAxis
    double radius = 0.0;  // 0 for a line
    double sweep = 0.0;   // arcs: (0, 2π]
    double length = 0.0;

    static Segment line(const AcGePoint3d& from, const AcGePoint3d& to);
    // Counter-clockwise about `normal` starting in the direction `xAxis`;
    // both unit and perpendicular, radius > 0, sweep in (0, 2π].
    static Segment arc(const AcGePoint3d& center, const AcGeVector3d& normal,
                       const AcGeVector3d& xAxis, double radius, double sweep);
    // The polyline segment from `from` to `to` with `bulge` about the plane
    // normal `planeNormal` (unit); a straight bulge or a zero chord gives a line.
    static Segment bulged(const AcGePoint3d& from, const AcGePoint3d& to, double bulge,
                          const AcGeVector3d& planeNormal);

    bool isArc() const { return radius > 0.0; }
    // The bulge of this segment within a polyline of normal `planeNormal`.
    double bulge(const AcGeVector3d& planeNormal) const;
    // An arc's start and end angles as an arc entity of normal `planeNormal`
    // keeps them (counter-clockwise about it, so an arc turning the other way
    // starts from its end), in [0, 2π).
    void anglesAbout(const AcGeVector3d& planeNormal, double& startAngle, double& endAngle) const;

    AcGePoint3d pointAt(double s) const;
    // Unit tangent in the walking direction (zero for a zero-length line).
    AcGeVector3d tangentAt(double s) const;
    // Second derivative by arc length: towards the centre, 1 / radius long.
    AcGeVector3d curvatureAt(double s) const;

    // Arc length of the point of this segment nearest to p. Without extension
    // it stays within [0, length]; an extended end lets it run before 0 or
    // past `length` (an arc extended both ways is its whole circle).
    double closestTo(const AcGePoint3d& p, bool extendBack, bool extendForward) const;
    // For a point on this segment's line or circle: whether it lies within the
    // segment, `tol` past its ends, or on an allowed extension; `s` gets its
    // arc length (negative on the backward extension).
    bool locate(const AcGePoint3d& onGeometry, bool extendBack, bool extendForward, double tol,
                double& s) const;

    // Widens the box [lo, hi] to hold the segment (arcs by their extreme points).
    void addToBox(AcGePoint3d& lo, AcGePoint3d& hi) const;
    // False (and the segment unchanged) when an arc would not stay circular.
    bool transformBy(const AcGeMatrix3d& m);
    // The part between two arc lengths, s0 <= s1.
    Segment part(double s0, double s1) const;
};

}  // namespace cadhost::curves
