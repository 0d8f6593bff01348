/*
 * Keeps a plane as an origin and a unit normal and derives its in-plane axes, distances and
 * projections from them.
 */
#include "AcGePlane.h"

#include <cmath>

const AcGePlane AcGePlane::kXYPlane;
const AcGePlane AcGePlane::kYZPlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis);
const AcGePlane AcGePlane::kZXPlane(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis);

// A zero normal has no direction: the plane keeps the normal it had.
AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& normal) {
    mOrigin = origin;
    if (!normal.isZeroLength()) mNormal = normal.normal();
    return *this;
}

void AcGePlane::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis) const {
    origin = mOrigin;
    // X by the arbitrary-axis rule, Y = normal x X, so the axes and normal form a right-handed
    // frame.
    xAxis = mNormal.perpVector().normal();
    yAxis = mNormal.crossProduct(xAxis);
}

double AcGePlane::distanceTo(const AcGePoint3d& p) const { return std::fabs(signedDistanceTo(p)); }

bool AcGePlane::isOn(const AcGePoint3d& p, const AcGeTol& tol) const { return distanceTo(p) <= tol.equalPoint(); }

bool AcGePlane::project(const AcGePoint3d& p, const AcGeVector3d& direction, AcGePoint3d& result,
                        const AcGeTol& tol) const {
    const AcGeVector3d u = direction.normal(tol);
    const double along = u.dotProduct(mNormal);
    // A zero direction, or one lying in the plane, never meets it: false and result unchanged.
    if (u.isZeroLength(tol) || std::fabs(along) <= tol.equalVector()) return false;
    // From (0,0,5) along (0,0,2) onto the XY plane, u is (0,0,1), along is 1, and with signed
    // distance 5 the result is the origin.
    result = p - u * (signedDistanceTo(p) / along);
    return true;
}
