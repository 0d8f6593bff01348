/*
 * Gives 3-D points their distances, tolerance tests, plane conversions and edits, applying
 * matrices as m * p with column 3 as translation, and turning, scaling and mirroring relative to a
 * centre or plane.
 */
#include "AcGePoint3d.h"

#include "AcGeMatrix3d.h"
#include "AcGePlane.h"

const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);

// Places the 2-D coordinates on the plane's own X and Y axes from its origin; convert2d does the
// reverse for points in the plane.
AcGePoint3d::AcGePoint3d(const AcGePlane& plane, const AcGePoint2d& pointInPlane) {
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis;
    plane.getCoordSystem(origin, xAxis, yAxis);
    *this = origin + xAxis * pointInPlane.x + yAxis * pointInPlane.y;
}

double AcGePoint3d::distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }

bool AcGePoint3d::isEqualTo(const AcGePoint3d& p, const AcGeTol& tol) const {
    return distanceTo(p) <= tol.equalPoint();
}

AcGePoint2d AcGePoint3d::convert2d(const AcGePlane& plane) const {
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis;
    plane.getCoordSystem(origin, xAxis, yAxis);
    const AcGeVector3d v = *this - origin;
    // Points off the plane lose their offset along the normal.
    return {v.dotProduct(xAxis), v.dotProduct(yAxis)};
}

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& m) { return *this = m * *this; }

AcGePoint3d& AcGePoint3d::setToProduct(const AcGeMatrix3d& m, const AcGePoint3d& p) { return *this = m * p; }

AcGePoint3d& AcGePoint3d::rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& wrtPoint) {
    return *this = wrtPoint + (*this - wrtPoint).rotateBy(angle, axis);
}

AcGePoint3d& AcGePoint3d::scaleBy(double factor, const AcGePoint3d& wrtPoint) {
    return *this = wrtPoint + (*this - wrtPoint) * factor;
}

AcGePoint3d& AcGePoint3d::mirror(const AcGePlane& plane) {
    // Subtracting twice the signed distance along the normal lands on the other side at the same
    // distance.
    return *this -= plane.normal() * (2.0 * plane.signedDistanceTo(*this));
}

AcGePoint3d AcGePoint3d::orthoProject(const AcGePlane& plane) const { return plane.closestPointTo(*this); }

AcGePoint3d AcGePoint3d::project(const AcGePlane& plane, const AcGeVector3d& direction) const {
    AcGePoint3d result = *this;
    // Where plane.project fails, result keeps the point itself.
    plane.project(*this, direction, result);
    return result;
}

AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p) {
    const auto& e = m.entry;
    // Only the top three rows are used, so the bottom row is taken as (0,0,0,1) and there is no
    // perspective divide.
    return {e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3],
            e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3],
            e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3]};
}
