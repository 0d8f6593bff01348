/*
 * A plain 2-D point that works with AcGeVector2d. Subtracting one point from another gives a
 * vector, and adding or subtracting a vector gives a point. The == and != operators compare within
 * the global tolerance, through isEqualTo, rather than exactly.
 */
#pragma once

#include "AcGeVector2d.h"

class AcGePoint2d {
public:
    static const AcGePoint2d kOrigin;

    double x = 0.0;
    double y = 0.0;

    AcGePoint2d() = default;
    constexpr AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}

    AcGePoint2d& set(double xx, double yy) { x = xx; y = yy; return *this; }
    /* Any index other than 0 selects y. */
    double operator[](unsigned int i) const { return i == 0 ? x : y; }
    double& operator[](unsigned int i) { return i == 0 ? x : y; }

    double distanceTo(const AcGePoint2d& p) const;
    bool isEqualTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeVector2d asVector() const { return {x, y}; }

    AcGePoint2d& rotateBy(double angle, const AcGePoint2d& wrtPoint = kOrigin);
    AcGePoint2d& scaleBy(double factor, const AcGePoint2d& wrtPoint = kOrigin);

    AcGePoint2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
    AcGePoint2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
    AcGeVector2d operator-(const AcGePoint2d& p) const { return {x - p.x, y - p.y}; }
    AcGePoint2d& operator+=(const AcGeVector2d& v) { x += v.x; y += v.y; return *this; }
    AcGePoint2d& operator-=(const AcGeVector2d& v) { x -= v.x; y -= v.y; return *this; }
    /* These multiply and divide each coordinate, which scales the point about the origin. */
    AcGePoint2d operator*(double s) const { return {x * s, y * s}; }
    AcGePoint2d operator/(double s) const { return {x / s, y / s}; }
    /* Because the comparison uses a tolerance, two points that differ slightly can still compare
       equal. */
    bool operator==(const AcGePoint2d& p) const { return isEqualTo(p); }
    bool operator!=(const AcGePoint2d& p) const { return !isEqualTo(p); }
};

/* Lets the scalar come first, as in 2.0 * p. */
inline AcGePoint2d operator*(double s, const AcGePoint2d& p) { return p * s; }
