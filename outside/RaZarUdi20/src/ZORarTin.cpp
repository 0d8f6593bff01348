/*
 * Wraps a Tin built from a copy of the points. Create drops any earlier model first, so a failed
 * build leaves none, and Interpolate answers 0 until a build succeeds.
 */
#include "ZORarTin.h"

#include "Tin.h"

namespace ZORar {

CTin::CTin(const AcGePoint3dArray& points) : m_points(points) {}

CTin::~CTin() = default;

bool CTin::Create() {
    m_pTin.reset();
    auto tin = std::make_unique<Tin>();
    CQvTinBuildArg arg;
    AcGeIntArray triangles;
    // The triangle index list and the default build arguments are local and discarded, so only the
    // Tin's own model is kept.
    if (!tin->Create(m_points, arg, triangles, 0)) return false;
    m_pTin = std::move(tin);
    return true;
}

int CTin::Interpolate(AcGePoint3d& point) const {
    double z = 0;
    if (!m_pTin || !m_pTin->GetElevation(point.x, point.y, z)) return 0;
    point.z = z;
    return 1;
}

}  // namespace ZORar
