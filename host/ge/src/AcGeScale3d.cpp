/*
 * Holds per-axis scale factors, builds the diagonal matrix they give and reads them back from any
 * matrix as the lengths of its first three columns.
 */
#include "AcGeScale3d.h"

#include "AcGeMatrix3d.h"

#include <cmath>

const AcGeScale3d AcGeScale3d::kIdentity(1.0, 1.0, 1.0);

bool AcGeScale3d::isEqualTo(const AcGeScale3d& s, const AcGeTol& tol) const {
    return std::fabs(sx - s.sx) <= tol.equalVector() && std::fabs(sy - s.sy) <= tol.equalVector() &&
           std::fabs(sz - s.sz) <= tol.equalVector();
}

void AcGeScale3d::getMatrix(AcGeMatrix3d& m) const {
    m.setCoordSystem(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis * sx, AcGeVector3d::kYAxis * sy,
                     AcGeVector3d::kZAxis * sz);
}

AcGeScale3d& AcGeScale3d::extractScale(const AcGeMatrix3d& m) {
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis, zAxis;
    m.getCoordSystem(origin, xAxis, yAxis, zAxis);
    // A rotation scaled by 2 reads back as (2,2,2); a mirror's negative sign does not survive, as
    // lengths are never negative.
    return set(xAxis.length(), yAxis.length(), zAxis.length());
}
