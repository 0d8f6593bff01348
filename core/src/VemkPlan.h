#pragma once
// What the core measures and looks for in plan: on the WCS XY plane, with
// heights left out. Internal to the core library.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"

#include <cmath>
#include <memory>

class AcDbCurve;
struct resbuf;

namespace vemk {

inline double planDistance(const AcGePoint3d& a, const AcGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The curve projected on the WCS XY plane, or a copy of it when the host
// cannot project it; null when neither can be made.
std::unique_ptr<AcDbCurve> planCopy(const AcDbCurve& curve);

// The entities passing filter that a crossing window of centre ± half (WCS,
// in plan) finds, in selection order. The window is given to the host in
// the UCS, as every selection takes its points.
AcDbObjectIdArray entitiesAround(const AcGePoint3d& centre, double half, const resbuf* filter);

}  // namespace vemk
