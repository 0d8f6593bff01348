/*
 * Plane vector arithmetic measured against an AcGeTol: lengths, angles, unit vectors, rotation and
 * tolerant comparisons. Every comparison reduces to a length, or to a sine or cosine of unit
 * vectors, set against tol.equalVector(). The direction tests first reject any vector that is zero
 * within that tolerance.
 */
#include "AcGeVector2d.h"

#include "GeMath.h"

#include <cmath>

// kIdentity is the zero vector, not a unit one.
const AcGeVector2d AcGeVector2d::kIdentity(0.0, 0.0);
const AcGeVector2d AcGeVector2d::kXAxis(1.0, 0.0);
const AcGeVector2d AcGeVector2d::kYAxis(0.0, 1.0);

double AcGeVector2d::length() const { return std::hypot(x, y); }

// atan2 gives (-π, π], and normalizeAngle moves the result into the full turn, so (0, -1) gives
// 1.5π and the zero vector gives 0.
double AcGeVector2d::angle() const { return cadhost::normalizeAngle(std::atan2(y, x)); }

double AcGeVector2d::angleTo(const AcGeVector2d& v) const {
    // atan2 of sine and cosine stays accurate near 0 and π, where acos does not.
    return std::atan2(std::fabs(crossProduct(v)), dotProduct(v));
}

AcGeVector2d AcGeVector2d::normal(const AcGeTol& tol) const {
    // The zero vector comes back unchanged rather than divided by zero, and one already unit to
    // rounding is kept as it is.
    return isZeroLength(tol) || cadhost::isUnitToRounding(lengthSqrd()) ? *this : *this / length();
}

AcGeVector2d& AcGeVector2d::normalize(const AcGeTol& tol) { return *this = normal(tol); }

AcGeVector2d& AcGeVector2d::rotateBy(double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Both new coordinates are built from the old x and y before set runs. Positive angles turn
    // counterclockwise: (1, 0) turned by π/2 gives (0, 1).
    return set(x * c - y * s, x * s + y * c);
}

bool AcGeVector2d::isZeroLength(const AcGeTol& tol) const { return length() <= tol.equalVector(); }

bool AcGeVector2d::isUnitLength(const AcGeTol& tol) const {
    return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool AcGeVector2d::isEqualTo(const AcGeVector2d& v, const AcGeTol& tol) const {
    return (*this - v).length() <= tol.equalVector();
}

bool AcGeVector2d::isParallelTo(const AcGeVector2d& v, const AcGeTol& tol) const {
    // Zero-length vectors are never parallel, codirectional or perpendicular. Opposite vectors
    // count as parallel but not as codirectional.
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    return std::fabs(normal(tol).crossProduct(v.normal(tol))) <= tol.equalVector();
}

bool AcGeVector2d::isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    return normal(tol).isEqualTo(v.normal(tol), tol);
}

bool AcGeVector2d::isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol) const {
    if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
    return std::fabs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}
