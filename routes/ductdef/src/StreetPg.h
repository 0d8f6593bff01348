#pragma once
// Mode S of "vemk_dypg": the duct bank across a street junction. The user
// picks a curve and the two ends of the stretch on it; both are moved to
// whole chainages of the road, the curve is divided there and only the
// stretch between them becomes duct banks.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "RouteParams.h"

class AcDbCurve;
class CVemkStake;

namespace ductdef {

// The whole mode: the road, the curve, the range, the definition and the
// checks. "OSMODE" is changed only while the range is picked and restored on
// every way out.
void DefStreetPg(const RouteParams& params);

// Moves the point to where the road's cross line at the nearest whole
// chainage (a half away from zero) meets the curve (the line extended without
// limit, the first meeting along the curve), then onto the curve when it
// lies 0.001 or farther from it. False when the road gives no chainage or no
// point for it.
bool SnapToWholeZh(AcGePoint3d& point, const CVemkStake& stake, const AcDbCurve& curve);

// Divides the curve at the range points (a point within 0.001 of one of its
// ends divides nothing there) and gives the piece between them, null when
// it cannot; pieces carry all the curve's extended data. When the range piece
// is not the curve itself, the curve's labels and the curve go.
AcDbObjectId SplitAtStreetRange(AcDbObjectId curve, const AcGePoint3d& first, const AcGePoint3d& second);

}  // namespace ductdef
