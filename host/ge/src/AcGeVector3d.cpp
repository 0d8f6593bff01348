/*
 * Space vector arithmetic: overflow-free length, unsigned and signed angles, normalization,
 * Rodrigues rotation, a perpendicular vector, tolerant comparisons and the product of a matrix and
 * a vector. Signed angles start from the unsigned angleTo. The side of a reference vector on which
 * the cross product falls then chooses between that angle and its complement to 2π. Matrix
 * transforms all go through operator*, which applies only the matrix's 3x3 part.
 */
#include "AcGeVector3d.h"

#include "AcGeMatrix3d.h"
#include "AcGePlane.h"
#include "GeMath.h"

#include <cmath>

const AcGeVector3d AcGeVector3d::kIdentity(0.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kXAxis(1.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kYAxis(0.0, 1.0, 0.0);
const AcGeVector3d AcGeVector3d::kZAxis(0.0, 0.0, 1.0);

double AcGeVector3d::length() const {
    const double squared = lengthSqrd();
    // Components beyond about 1e154 overflow their squares: such a vector is
    // measured without squaring them.
    return std::isfinite(squared) ? std::sqrt(squared) : std::hypot(x, y, z);
}

double AcGeVector3d::angleTo(const AcGeVector3d& v) const {
    // atan2 of sine and cosine stays accurate near 0 and π, where acos does not.
    return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double AcGeVector3d::angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const {
    const double angle = angleTo(v);
    // When the cross product lies on the reference's side, the turn is already counterclockwise
    // about it; otherwise it is measured the other way. Example: x to (1, -1e-17, 0) about +Z
    // gives 2π minus 1e-17, which rounds to 2π. normalizeAngle turns that back into 0, since
    // AngleTest requires a result below 2π.
    if (crossProduct(v).dotProduct(reference) >= 0.0) return angle;
    return cadhost::normalizeAngle(cadhost::kTwoPi - angle);
}

double AcGeVector3d::angleOnPlane(const AcGePlane& plane) const {
    const AcGeVector3d n = plane.normal();
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis;
    plane.getCoordSystem(origin, xAxis, yAxis);
    // Removing the component along the normal projects this vector into the plane. The angle then
    // runs counterclockwise about the normal from the plane's own X axis; for example, (-1, -1, 7)
    // on the XY plane gives 1.25π.
    return xAxis.angleTo(*this - n * dotProduct(n), n);
}

AcGeVector3d AcGeVector3d::normal(const AcGeTol& tol) const {
    return isZeroLength(tol) || cadhost::isUnitToRounding(lengthSqrd()) ? *this : *this / length();
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol) { return *this = normal(tol); }

AcGeVector3d& AcGeVector3d::rotateBy(double angle, const AcGeVector3d& axis) {
    if (axis.isZeroLength()) return *this;
    const AcGeVector3d k = axis.normal();
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Rodrigues' rotation formula.
    return *this = *this * c + k.crossProduct(*this) * s + k * (k.dotProduct(*this) * (1.0 - c));
}

AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& m) { return *this = m * *this; }

AcGeVector3d& AcGeVector3d::setToProduct(const AcGeMatrix3d& m, const AcGeVector3d& v) { return *this = m * v; }

AcGeVector3d AcGeVector3d::perpVector() const {
    const AcGeVector3d n = normal();
    const double limit = 1.0 / 64.0;
    // The Y axis is used only when the direction lies within 1/64 of ±Z in both x and y, where a
    // cross product with Z would be nearly zero. The result is not unit length: (3, 4, 0) gives Z
    // × (3, 4, 0) = (-4, 3, 0).
    const AcGeVector3d& axis = (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? kYAxis : kZAxis;
    return axis.crossProduct(*this);
}

bool AcGeVector3d::isZeroLength(const AcGeTol& tol) const { return length() <= tol.equalVector(); }

bool AcGeVector3d::isUnitLength(const AcGeTol& tol) const {
    return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool AcGeVector3d::isEqualTo(const AcGeVector3d& v, const AcGeTol& tol) const {
    return (*this - v).length() <= tol.equalVector();
}

bool AcGeVector3d::isParallelTo(const AcGeVector3d& v, const AcGeTol& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    return normal(tol).crossProduct(v.normal(tol)).length() <= tol.equalVector();
}

bool AcGeVector3d::isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    return normal(tol).isEqualTo(v.normal(tol), tol);
}

bool AcGeVector3d::isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    return std::fabs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}

AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v) {
    // Only the first three rows and columns of entry are used, so a translation in the matrix
    // never moves a vector.
    const auto& e = m.entry;
    return {e[0][0] * v.x + e[0][1] * v.y + e[0][2] * v.z,
            e[1][0] * v.x + e[1][1] * v.y + e[1][2] * v.z,
            e[2][0] * v.x + e[2][1] * v.y + e[2][2] * v.z};
}
