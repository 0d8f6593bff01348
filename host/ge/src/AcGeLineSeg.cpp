/*
 * Gives 2-D and 3-D segments the same parameter rule, 0 at the start and 1 at the end, through one
 * shared foot-of-perpendicular helper, and derives length, closest point and on-segment tests from
 * it.
 */
#include "AcGeLineSeg2d.h"
#include "AcGeLineSeg3d.h"
#include "AcGeMatrix3d.h"

#include <algorithm>
#include <cmath>

namespace {

// Shared by the 2-D and 3-D segments: parameter of the foot of the
// perpendicular from p on the line through the segment.
template <typename Point, typename Vector>
double footParam(const Point& start, const Vector& direction, const Point& p) {
    const double lengthSqrd = direction.lengthSqrd();
    // A zero-length segment has no direction; parameter 0 puts the closest point on its start.
    if (lengthSqrd == 0.0) return 0.0;
    // Projection ratio: start (0,0), direction (2,0) and p (1,5) give 2/4 = 0.5.
    return (p - start).dotProduct(direction) / lengthSqrd;
}

}  // namespace

double AcGeLineSeg2d::length(double fromParam, double toParam) const {
    return std::fabs(toParam - fromParam) * length();
}

double AcGeLineSeg2d::paramOf(const AcGePoint2d& p) const { return footParam(mStart, direction(), p); }

AcGePoint2d AcGeLineSeg2d::closestPointTo(const AcGePoint2d& p) const {
    return evalPoint(std::clamp(paramOf(p), 0.0, 1.0));
}

bool AcGeLineSeg2d::isOn(const AcGePoint2d& p, const AcGeTol& tol) const {
    return distanceTo(p) <= tol.equalPoint();
}

double AcGeLineSeg3d::length(double fromParam, double toParam) const {
    return std::fabs(toParam - fromParam) * length();
}

double AcGeLineSeg3d::paramOf(const AcGePoint3d& p) const { return footParam(mStart, direction(), p); }

AcGePoint3d AcGeLineSeg3d::closestPointTo(const AcGePoint3d& p) const {
    return evalPoint(std::clamp(paramOf(p), 0.0, 1.0));
}

bool AcGeLineSeg3d::isOn(const AcGePoint3d& p, const AcGeTol& tol) const {
    return distanceTo(p) <= tol.equalPoint();
}

AcGeLineSeg3d& AcGeLineSeg3d::transformBy(const AcGeMatrix3d& m) {
    // An affine map sends a segment to the segment between the images of its ends.
    mStart.transformBy(m);
    mEnd.transformBy(m);
    return *this;
}
