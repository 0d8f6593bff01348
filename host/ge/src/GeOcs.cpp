/*
 * Object coordinate systems built from a normal, plus the changes an edit matrix makes to an
 * entity's normal, thickness, extrusion and widths. An Ocs keeps a unit normal and a flag for
 * exact world Z; for any other normal it also keeps a plane-to-world matrix and its transpose for
 * the way back. The edited helpers push the plane's axes, or a direction, through the matrix and
 * measure the results. They treat a rounding-sized change of scale as no change.
 */
#include "GeOcs.h"

#include <algorithm>
#include <cmath>

namespace cadhost {

// A zero normal has no plane: it is taken for the world's Z, as a file that
// gives none means.
Ocs::Ocs(const AcGeVector3d& normal)
    : mNormal(normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal()),
      mWorld(mNormal.x == 0.0 && mNormal.y == 0.0 && mNormal.z == 1.0) {
    // Matrices are built only for a normal other than exactly +Z.
    if (mWorld) return;
    mToWorld = AcGeMatrix3d::planeToWorld(mNormal);
    // The transpose stands in for the inverse, which holds as long as planeToWorld returns an
    // orthonormal frame.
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
    // A matrix that flattens the plane gives the zero vector, which is returned as it is.
    return normal.isZeroLength() ? normal : normal.normal();
}

namespace {
// The factor a length takes; 1 to the bit where rounding alone moved it.
double lengthFactor(double factor) { return std::abs(factor - 1.0) <= 1e-12 ? 1.0 : factor; }
}  // namespace

bool editedThickness(const AcGeMatrix3d& xform, const AcGeVector3d& from, const AcGeVector3d& to, double& thickness) {
    if (thickness == 0.0) return true;
    const AcGeVector3d wall = xform * from;
    // The edited wall must stay parallel to `to` within 1e-9 of its length; otherwise the call
    // fails and thickness is untouched. A wall that doubles along a unit `to` doubles the
    // thickness, and a reversed wall makes the factor negative.
    if (wall.crossProduct(to).length() > 1e-9 * wall.length()) return false;
    thickness *= lengthFactor(wall.dotProduct(to));
    return true;
}

bool editedExtrusion(const AcGeMatrix3d& xform, AcGeVector3d& direction, double& thickness) {
    const AcGeVector3d edited = xform * direction;
    // An exactly unchanged direction leaves both the direction and the thickness untouched, bit
    // for bit.
    if (edited.x == direction.x && edited.y == direction.y && edited.z == direction.z) return true;
    const double length = edited.length();
    if (length == 0.0) return false;
    direction = edited / length;
    thickness *= lengthFactor(length);
    return true;
}

double editedWidthScale(const AcGeMatrix3d& xform, const Ocs& plane) {
    return std::max((xform * plane.xAxis()).length(), (xform * plane.yAxis()).length());
}

bool scalesEvenly(const AcGeMatrix3d& xform, const Ocs& plane) {
    const AcGeVector3d x = xform * plane.xAxis(), y = xform * plane.yAxis();
    const double xx = x.lengthSqrd(), yy = y.lengthSqrd();
    // Even scaling means the edited axes have equal lengths and meet at a right angle, each within
    // a relative 1e-9. For example, scaling(2) gives xx = yy = 4 and a zero dot product.
    return std::abs(xx - yy) <= 1e-9 * std::max(xx, yy) && std::abs(x.dotProduct(y)) <= 1e-9 * std::sqrt(xx * yy);
}

}  // namespace cadhost
