#pragma once

#include "AcGePoint2d.h"
#include "AcGeVector3d.h"

class AcGeMatrix3d;
class AcGePlane;

// Three contiguous doubles: `asDblArray` hands out a pointer to x.
class AcGePoint3d {
public:
    static const AcGePoint3d kOrigin;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    AcGePoint3d() = default;
    constexpr AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    // The point of a plane at the plane's own 2-D coordinates.
    AcGePoint3d(const AcGePlane& plane, const AcGePoint2d& pointInPlane);

    AcGePoint3d& set(double xx, double yy, double zz) { x = xx; y = yy; z = zz; return *this; }
    double operator[](unsigned int i) const { return i == 0 ? x : i == 1 ? y : z; }
    double& operator[](unsigned int i) { return i == 0 ? x : i == 1 ? y : z; }

    double distanceTo(const AcGePoint3d& p) const;
    bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeVector3d asVector() const { return {x, y, z}; }
    // Coordinates within the plane's own axes (see AcGePlane::getCoordSystem).
    AcGePoint2d convert2d(const AcGePlane& plane) const;

    AcGePoint3d& transformBy(const AcGeMatrix3d& m);
    AcGePoint3d& setToProduct(const AcGeMatrix3d& m, const AcGePoint3d& p);
    AcGePoint3d& rotateBy(double angle, const AcGeVector3d& axis, const AcGePoint3d& wrtPoint = kOrigin);
    AcGePoint3d& scaleBy(double factor, const AcGePoint3d& wrtPoint = kOrigin);
    AcGePoint3d& mirror(const AcGePlane& plane);
    // Foot of the perpendicular on the plane.
    AcGePoint3d orthoProject(const AcGePlane& plane) const;
    // Along `direction` onto the plane; a direction parallel to the plane
    // leaves the point where it is.
    AcGePoint3d project(const AcGePlane& plane, const AcGeVector3d& direction) const;

    AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    AcGePoint3d& operator+=(const AcGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
    AcGePoint3d& operator-=(const AcGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    AcGePoint3d operator*(double s) const { return {x * s, y * s, z * s}; }
    AcGePoint3d operator/(double s) const { return {x / s, y / s, z / s}; }
    bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }
    bool operator!=(const AcGePoint3d& p) const { return !isEqualTo(p); }
};

inline AcGePoint3d operator*(double s, const AcGePoint3d& p) { return p * s; }
AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p);
