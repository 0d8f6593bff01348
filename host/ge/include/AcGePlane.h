#pragma once

#include "AcGePoint3d.h"

// An unbounded plane: a point on it and a unit normal.
class AcGePlane {
public:
    static const AcGePlane kXYPlane;
    static const AcGePlane kYZPlane;
    static const AcGePlane kZXPlane;

    AcGePlane() = default;  // the XY plane
    AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal) { set(origin, normal); }
    // The plane through `origin` spanned by the two axes.
    AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis)
        { set(origin, uAxis.crossProduct(vAxis)); }

    AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& normal);
    AcGePoint3d pointOnPlane() const { return mOrigin; }
    AcGeVector3d normal() const { return mNormal; }
    // The plane's own axes (arbitrary-axis rule from the normal), for 2-D
    // coordinates within the plane.
    void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis) const;

    double signedDistanceTo(const AcGePoint3d& p) const { return (p - mOrigin).dotProduct(mNormal); }
    double distanceTo(const AcGePoint3d& p) const;
    bool isOn(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
    AcGePoint3d closestPointTo(const AcGePoint3d& p) const { return p - mNormal * signedDistanceTo(p); }
    // Projects along `direction`; false when the direction runs parallel to
    // the plane.
    bool project(const AcGePoint3d& p, const AcGeVector3d& direction, AcGePoint3d& result,
                 const AcGeTol& tol = AcGeContext::gTol) const;

private:
    AcGePoint3d mOrigin;
    AcGeVector3d mNormal{0.0, 0.0, 1.0};
};
