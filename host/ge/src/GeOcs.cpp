#include "GeOcs.h"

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

}  // namespace cadhost
