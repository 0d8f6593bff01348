#pragma once
// A terrain model over discrete points (see README.md).
//
//   ZORar::CTin tin(points);
//   AcGePoint3d p(x, y, 0);
//   if (tin.Create() && tin.Interpolate(p) > 0) use(p.z);

#include "AcGeArrays.h"
#include "AcGePoint3d.h"

#include <memory>

class Tin;

namespace ZORar {

class CTin {
public:
    explicit CTin(const AcGePoint3dArray& points);
    virtual ~CTin();
    CTin(const CTin&) = delete;
    CTin& operator=(const CTin&) = delete;

    // Triangulates the points anew; false, with no model, for fewer than
    // three distinct plan points or all on one line.
    bool Create();
    // > 0 with point.z on the model inside it (edges included); 0, point
    // untouched, outside or without a model.
    int Interpolate(AcGePoint3d& point) const;

private:
    AcGePoint3dArray m_points;
    std::unique_ptr<Tin> m_pTin;
};

}  // namespace ZORar
