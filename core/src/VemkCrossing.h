#pragma once
// The small crossing selections of the network searches: what lies around a
// point of the plan.

#include "AcDbObjectId.h"

class AcGePoint3d;
struct resbuf;

namespace vemk {

// Empties ids, then gives the entities passing filter that cross the square
// centre ± half (plan, WCS), in the host's selection order (creation order).
void crossingSelect(const AcGePoint3d& centre, double half, const resbuf* filter, AcDbObjectIdArray& ids);

}  // namespace vemk
