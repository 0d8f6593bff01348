#include "GeOcs.h"

#include <algorithm>
#include <cmath>

namespace cadhost {

// A zero normal has no plane: it is taken for the world's Z, as a file that
// gives none means.
Ocs::Ocs(const AcGeVector3d& normal)
    : mNormal(normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal()),
      mWorld(mNormal.x == 0.0 && mNormal.y == 0.0 && mNormal.z == 1.0) {
    if (mWorld) return;
    mToWorld = AcGeMatrix3d::planeToWorld(mNormal);
    mToOcs = mToWorld.transpose();
}

AcGeVector3d Ocs::xAxis() const { return toWorld(AcGeVector3d::kXAxis); }
AcGeVector3d Ocs::yAxis() const { return toWorld(AcGeVector3d::kYAxis); }

AcGeVector3d Ocs::direction(double angle) const {
    return toWorld(AcGeVector3d(std::cos(angle), std::sin(angle), 0.0));
}

double Ocs::angleOf(const AcGeVector3d& direction) const {
    const AcGeVector3d local = toOcs(direction);
    return std::atan2(local.y, local.x);
}

AcGeVector3d editedNormal(const AcGeMatrix3d& xform, const Ocs& plane) {
    const AcGeVector3d normal = (xform * plane.xAxis()).crossProduct(xform * plane.yAxis());
    return normal.isZeroLength() ? normal : normal.normal();
}

double editedThickness(const AcGeMatrix3d& xform, const AcGeVector3d& from, const AcGeVector3d& to, double thickness) {
    return (xform * (from * thickness)).dotProduct(to);
}

double editedWidthScale(const AcGeMatrix3d& xform, const Ocs& plane) {
    return std::max((xform * plane.xAxis()).length(), (xform * plane.yAxis()).length());
}

bool scalesEvenly(const AcGeMatrix3d& xform, const Ocs& plane) {
    const double x = (xform * plane.xAxis()).lengthSqrd();
    const double y = (xform * plane.yAxis()).lengthSqrd();
    return std::abs(x - y) <= 1e-9 * std::max(x, y);
}

}  // namespace cadhost
