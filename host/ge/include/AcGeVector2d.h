#pragma once

#include "AcGeTol.h"

class AcGeVector2d {
public:
    static const AcGeVector2d kIdentity;  // the zero vector
    static const AcGeVector2d kXAxis;
    static const AcGeVector2d kYAxis;

    double x = 0.0;
    double y = 0.0;

    AcGeVector2d() = default;
    constexpr AcGeVector2d(double xx, double yy) : x(xx), y(yy) {}

    AcGeVector2d& set(double xx, double yy) { x = xx; y = yy; return *this; }
    double operator[](unsigned int i) const { return i == 0 ? x : y; }
    double& operator[](unsigned int i) { return i == 0 ? x : y; }

    double lengthSqrd() const { return x * x + y * y; }
    double length() const;
    double dotProduct(const AcGeVector2d& v) const { return x * v.x + y * v.y; }
    // z of the 3-D cross product: positive when v lies counter-clockwise of this.
    double crossProduct(const AcGeVector2d& v) const { return x * v.y - y * v.x; }

    // Angle from the X axis, counter-clockwise, in [0, 2π).
    double angle() const;
    // Unsigned angle between the two directions, in [0, π].
    double angleTo(const AcGeVector2d& v) const;

    // A zero-length vector is returned (or left) unchanged, and so is one of
    // unit length to its last bits: normalising twice gives what once does.
    AcGeVector2d normal(const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeVector2d& normalize(const AcGeTol& tol = AcGeContext::gTol);
    AcGeVector2d& negate() { x = -x; y = -y; return *this; }
    AcGeVector2d& rotateBy(double angle);
    // This vector turned a quarter counter-clockwise.
    AcGeVector2d perpVector() const { return {-y, x}; }

    bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isEqualTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;

    AcGeVector2d operator-() const { return {-x, -y}; }
    AcGeVector2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
    AcGeVector2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
    AcGeVector2d operator*(double s) const { return {x * s, y * s}; }
    AcGeVector2d operator/(double s) const { return {x / s, y / s}; }
    AcGeVector2d& operator+=(const AcGeVector2d& v) { x += v.x; y += v.y; return *this; }
    AcGeVector2d& operator-=(const AcGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
    AcGeVector2d& operator*=(double s) { x *= s; y *= s; return *this; }
    AcGeVector2d& operator/=(double s) { x /= s; y /= s; return *this; }
    // Equality within the global tolerance, as the host compares.
    bool operator==(const AcGeVector2d& v) const { return isEqualTo(v); }
    bool operator!=(const AcGeVector2d& v) const { return !isEqualTo(v); }
};

inline AcGeVector2d operator*(double s, const AcGeVector2d& v) { return v * s; }
