/*
 * Per-axis scale factors, defaulting to 1 on each axis. They combine component by component, and
 * the compare operators use the global tolerance.
 */
#pragma once

#include "AcGeTol.h"

class AcGeMatrix3d;

class AcGeScale3d {
public:
    static const AcGeScale3d kIdentity;

    double sx = 1.0;
    double sy = 1.0;
    double sz = 1.0;

    AcGeScale3d() = default;
    // This constructor is explicit, so a lone double is never silently converted into a uniform
    // scale.
    constexpr explicit AcGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
    constexpr AcGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

    AcGeScale3d& set(double x, double y, double z) { sx = x; sy = y; sz = z; return *this; }
    // Any index other than 0 or 1 selects sz.
    double operator[](unsigned int i) const { return i == 0 ? sx : i == 1 ? sy : sz; }
    double& operator[](unsigned int i) { return i == 0 ? sx : i == 1 ? sy : sz; }
    // Each axis is multiplied separately. For example, (2,3,1) times (0.5,1,4) gives (1,3,4).
    AcGeScale3d operator*(const AcGeScale3d& s) const { return {sx * s.sx, sy * s.sy, sz * s.sz}; }
    AcGeScale3d operator*(double f) const { return {sx * f, sy * f, sz * f}; }

    bool isEqualTo(const AcGeScale3d& s, const AcGeTol& tol = AcGeContext::gTol) const;
    bool operator==(const AcGeScale3d& s) const { return isEqualTo(s); }
    bool operator!=(const AcGeScale3d& s) const { return !isEqualTo(s); }

    // Scaling about the origin.
    void getMatrix(AcGeMatrix3d& m) const;
    // The axis lengths of the matrix's linear part.
    AcGeScale3d& extractScale(const AcGeMatrix3d& m);
};
