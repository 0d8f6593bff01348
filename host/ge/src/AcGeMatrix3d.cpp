/*
 * Stores an affine map as a 4x4 array whose columns 0 to 2 are the images of the axes and column 3
 * the image of the origin, applied to column vectors as m * p. Products, inverse, determinant and
 * tests work on that array, and the named builders go through matrixOf, which reads off where a
 * point map and a vector map send the origin and axes and writes them in with setCoordSystem. A
 * default matrix is the identity, so setCoordSystem and translation only overwrite the entries
 * they set.
 */
#include "AcGeMatrix3d.h"

#include "AcGeLineSeg3d.h"
#include "AcGePlane.h"
#include "GeMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

const AcGeMatrix3d AcGeMatrix3d::kIdentity;

AcGeMatrix3d& AcGeMatrix3d::setToIdentity() { return *this = AcGeMatrix3d(); }

// Computes a * b into a temporary first, so either argument may be *this; applied to a point, b
// acts first and a second.
AcGeMatrix3d& AcGeMatrix3d::setToProduct(const AcGeMatrix3d& a, const AcGeMatrix3d& b) {
    AcGeMatrix3d r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += a.entry[i][k] * b.entry[k][j];
            r.entry[i][j] = sum;
        }
    return *this = r;
}

// The left matrix then acts after the present map; postMultBy below makes its right matrix act
// first.
AcGeMatrix3d& AcGeMatrix3d::preMultBy(const AcGeMatrix3d& left) { return setToProduct(left, *this); }

AcGeMatrix3d& AcGeMatrix3d::postMultBy(const AcGeMatrix3d& right) { return setToProduct(*this, right); }

AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& m) const {
    AcGeMatrix3d r;
    return r.setToProduct(*this, m);
}

double AcGeMatrix3d::det() const {
    // Gaussian elimination with partial pivoting on a copy.
    double a[4][4];
    std::copy(&entry[0][0], &entry[0][0] + 16, &a[0][0]);
    double d = 1.0;
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        // A column with no nonzero entry at or below the diagonal makes the determinant exactly
        // zero.
        if (a[pivot][c] == 0.0) return 0.0;
        if (pivot != c) {
            std::swap(a[pivot], a[c]);
            // Each row swap flips the sign; the determinant is the signed product of the pivots.
            d = -d;
        }
        d *= a[c][c];
        for (int r = c + 1; r < 4; ++r) {
            const double f = a[r][c] / a[c][c];
            for (int k = c; k < 4; ++k) a[r][k] -= f * a[c][k];
        }
    }
    return d;
}

bool AcGeMatrix3d::inverse(AcGeMatrix3d& result, double tol) const {
    // Gauss-Jordan with partial pivoting; a pivot that is tiny next to the
    // largest entry of the linear part means the matrix is singular. The
    // translation takes no part: survey coordinates are large, and a far
    // origin does not make a matrix any less invertible.
    double a[4][4];
    std::copy(&entry[0][0], &entry[0][0] + 16, &a[0][0]);
    AcGeMatrix3d inv;
    // largest covers the nine linear entries and the corner entry but not the translation, so with
    // tol 1e-10 and a largest entry of 1000, pivots of 1e-7 or less are rejected.
    double largest = std::fabs(a[3][3]);
    for (const auto& row : a)
        for (int j = 0; j < 3; ++j) largest = std::max(largest, std::fabs(row[j]));
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        // The exact-zero test still rejects a zero pivot when tol is 0; on failure result is left
        // untouched.
        if (std::fabs(a[pivot][c]) <= tol * largest || a[pivot][c] == 0.0) return false;
        std::swap(a[pivot], a[c]);
        // inv starts as the identity and receives the same row operations as a, so it ends as the
        // inverse.
        std::swap(inv.entry[pivot], inv.entry[c]);
        const double p = a[c][c];
        for (int k = 0; k < 4; ++k) {
            a[c][k] /= p;
            inv.entry[c][k] /= p;
        }
        for (int r = 0; r < 4; ++r) {
            if (r == c || a[r][c] == 0.0) continue;
            const double f = a[r][c];
            for (int k = 0; k < 4; ++k) {
                a[r][k] -= f * a[c][k];
                inv.entry[r][k] -= f * inv.entry[c][k];
            }
        }
    }
    result = inv;
    return true;
}

AcGeMatrix3d AcGeMatrix3d::inverse() const {
    // A singular matrix comes back as a copy of itself, since inverse leaves the result as it was.
    AcGeMatrix3d result = *this;
    inverse(result);
    return result;
}

AcGeMatrix3d& AcGeMatrix3d::invert() { return *this = inverse(); }

bool AcGeMatrix3d::isTranslation() const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            if (entry[i][j] != (i == j ? 1.0 : 0.0)) return false;
    // Only the top three entries of column 3 may differ from the identity.
    return entry[3][3] == 1.0;
}

AcGeMatrix3d AcGeMatrix3d::transpose() const {
    AcGeMatrix3d t;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) t.entry[i][j] = entry[j][i];
    return t;
}

bool AcGeMatrix3d::isSingular(const AcGeTol& tol) const {
    AcGeMatrix3d unused;
    // equalVector serves as the relative pivot tolerance of inverse.
    return !inverse(unused, tol.equalVector());
}

bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol) const {
    // The translation column holds coordinates and compares as points do.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const double limit = (j == 3 && i < 3) ? tol.equalPoint() : tol.equalVector();
            if (std::fabs(entry[i][j] - m.entry[i][j]) > limit) return false;
        }
    return true;
}

double AcGeMatrix3d::scale() const {
    double largest = 0.0;
    for (int j = 0; j < 3; ++j)
        largest = std::max(largest, AcGeVector3d(entry[0][j], entry[1][j], entry[2][j]).length());
    return largest;
}

void AcGeMatrix3d::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                                  AcGeVector3d& zAxis) const {
    origin.set(entry[0][3], entry[1][3], entry[2][3]);
    xAxis.set(entry[0][0], entry[1][0], entry[2][0]);
    yAxis.set(entry[0][1], entry[1][1], entry[2][1]);
    zAxis.set(entry[0][2], entry[1][2], entry[2][2]);
}

AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                           const AcGeVector3d& yAxis, const AcGeVector3d& zAxis) {
    const double columns[4][3] = {{xAxis.x, xAxis.y, xAxis.z},
                                  {yAxis.x, yAxis.y, yAxis.z},
                                  {zAxis.x, zAxis.y, zAxis.z},
                                  {origin.x, origin.y, origin.z}};
    // Resetting to the identity first fixes the bottom row at (0,0,0,1).
    setToIdentity();
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 3; ++i) entry[i][j] = columns[j][i];
    return *this;
}

AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& v) {
    AcGeMatrix3d m;
    m.entry[0][3] = v.x;
    m.entry[1][3] = v.y;
    m.entry[2][3] = v.z;
    return m;
}

namespace {

// The affine map that sends the origin and the three axes where `point` and
// `vector` send them.
template <typename PointMap, typename VectorMap>
AcGeMatrix3d matrixOf(PointMap point, VectorMap vector) {
    AcGeMatrix3d m;
    // The vector map is the linear part, so its images of the unit axes are exactly the first
    // three columns.
    return m.setCoordSystem(point(AcGePoint3d::kOrigin), vector(AcGeVector3d::kXAxis),
                            vector(AcGeVector3d::kYAxis), vector(AcGeVector3d::kZAxis));
}

}  // namespace

AcGeMatrix3d AcGeMatrix3d::rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
    return matrixOf([&](AcGePoint3d p) { return p.rotateBy(angle, axis, center); },
                    [&](AcGeVector3d v) { return v.rotateBy(angle, axis); });
}

AcGeMatrix3d AcGeMatrix3d::scaling(double factor, const AcGePoint3d& center) {
    return matrixOf([&](AcGePoint3d p) { return p.scaleBy(factor, center); },
                    [&](const AcGeVector3d& v) { return v * factor; });
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePlane& plane) {
    const AcGeVector3d n = plane.normal();
    return matrixOf([&](AcGePoint3d p) { return p.mirror(plane); },
                    [&](const AcGeVector3d& v) { return v - n * (2.0 * v.dotProduct(n)); });
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePoint3d& point) {
    return matrixOf([&](const AcGePoint3d& p) { return point + (point - p); },
                    [&](const AcGeVector3d& v) { return -v; });
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGeLineSeg3d& line) {
    // A half-turn about the line sends each point to its mirror image through the line.
    return rotation(cadhost::kPi, line.direction(), line.startPoint());
}

// A degenerate source frame cannot be mapped: the result is the identity.
AcGeMatrix3d AcGeMatrix3d::alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                         const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                         const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                         const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis) {
    AcGeMatrix3d from, to, fromInverse;
    from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis, fromZAxis);
    to.setCoordSystem(toOrigin, toXAxis, toYAxis, toZAxis);
    // to * from⁻¹ first maps from-frame coordinates out to the world and then places them in the
    // to-frame, so a point at (1,2,3) in the first frame lands at (1,2,3) in the second.
    if (!from.inverse(fromInverse)) return AcGeMatrix3d();
    return to * fromInverse;
}

AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& normal) {
    return planeToWorld(AcGePlane(AcGePoint3d::kOrigin, normal));
}

AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGePlane& plane) {
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis;
    plane.getCoordSystem(origin, xAxis, yAxis);
    AcGeMatrix3d m;
    // The plane's normal is the Z column, with X and Y from the plane's own coordinate system.
    return m.setCoordSystem(origin, xAxis, yAxis, plane.normal());
}

AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGeVector3d& normal) { return planeToWorld(normal).inverse(); }

AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGePlane& plane) { return planeToWorld(plane).inverse(); }
