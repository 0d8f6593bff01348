#pragma once

#include "CurvePath.h"

#include <cstddef>
#include <vector>

namespace cadhost::curves {

// A point where two curves meet, and where it lies on the first curve: its
// segment and the fraction of that segment's length (below 0 or above 1 on
// an extension).
struct Hit {
    AcGePoint3d point;
    std::size_t index;
    double fraction;
};

// Intersections of `a` with `b`, each point once, ordered along `a` (ties by
// coordinates). An extended open curve runs on past its ends. A touch gives
// one point; where the curves overlap, the ends of the overlap. Points within
// the larger of the two tolerances count as one.
std::vector<Hit> intersect(const Path& a, const Path& b, bool extendA, bool extendB);

// Where the whole line or circle of one segment meets that of the other, as
// points within `tol` of both: at most four (two collinear lines or one circle
// twice give the segments' ends, for the caller to sort out). Returns the count.
int meetGeometry(const Segment& a, const Segment& b, double tol, AcGePoint3d points[4]);

}  // namespace cadhost::curves
