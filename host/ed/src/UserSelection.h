#pragma once
// The user's selection at the "Select objects: " prompt, for the host
// commands that also need the windows it was made with (STRETCH).

#include <vector>

#include "AcDbObjectId.h"
#include "AcGePoint2d.h"

namespace cadhost {

// A window or polygon of the selection, in the UCS plan.
using SelectionArea = std::vector<AcGePoint2d>;

// Reads answers until Enter: RTNORM with what was selected (perhaps nothing)
// and the windows and polygons used, in order; RTCAN.
int selectObjects(std::vector<AcDbObjectId>& ids, std::vector<SelectionArea>& areas);

}  // namespace cadhost
