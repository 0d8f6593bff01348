#pragma once
// The object coordinate system of an extrusion written out by hand from the
// drawing format's arbitrary-axis rule, apart from the host's geometry code:
// tests turn the numbers an entity stores (what a file holds) into world
// points with it, and compare them with what an edit should give.

#include <cmath>

#include "AcGePoint3d.h"
#include "AcGeVector3d.h"

namespace ocsmodel {

struct Axes {
    AcGeVector3d x, y, z;
};

inline AcGeVector3d unit(const AcGeVector3d& v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}

inline AcGeVector3d cross(const AcGeVector3d& a, const AcGeVector3d& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Near the world's Z the X axis is world Y x N, elsewhere world Z x N.
inline Axes axesOf(const AcGeVector3d& extrusion) {
    const AcGeVector3d n = unit(extrusion);
    const bool nearZ = std::fabs(n.x) < 1.0 / 64.0 && std::fabs(n.y) < 1.0 / 64.0;
    const AcGeVector3d x = unit(cross(nearZ ? AcGeVector3d(0, 1, 0) : AcGeVector3d(0, 0, 1), n));
    return {x, cross(n, x), n};
}

inline AcGePoint3d toWorld(const AcGeVector3d& extrusion, const AcGePoint3d& p) {
    const Axes a = axesOf(extrusion);
    return AcGePoint3d::kOrigin + a.x * p.x + a.y * p.y + a.z * p.z;
}

inline AcGeVector3d toWorld(const AcGeVector3d& extrusion, const AcGeVector3d& v) {
    const Axes a = axesOf(extrusion);
    return a.x * v.x + a.y * v.y + a.z * v.z;
}

// The point at an angle on a circle of the plane, from the stored center.
inline AcGePoint3d onCircle(const AcGeVector3d& extrusion, const AcGePoint3d& center, double radius, double angle) {
    return toWorld(extrusion, AcGePoint3d(center.x + radius * std::cos(angle), center.y + radius * std::sin(angle),
                                          center.z));
}

}  // namespace ocsmodel
