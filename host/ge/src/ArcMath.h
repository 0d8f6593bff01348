#pragma once

#include "AcGePoint3d.h"

// Angle bookkeeping and construction shared by the 2-D and 3-D arcs.
namespace cadhost {

// The sweep from start to end in (0, 2π]: an end at or before the start wraps
// round once, equal angles (or a sweep that misses 2π by rounding) give the
// full circle.
double arcSweep(double startAng, double endAng);

// Places an angle on the arc: within [startAng, endAng] when it lies there;
// otherwise just before the start or just after the end, whichever is nearer.
double arcParam(double angle, double startAng, double endAng);

// Centre of the circle through three points; false when they are coincident
// or collinear.
bool circumcenter(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3, AcGePoint3d& center);

}  // namespace cadhost
