#pragma once
// Mode D of "vemk_dyqg": each pick brings in every curve joined to it end to
// end, so that a whole chain becomes trenches with a few picks.

#include "AcDbObjectId.h"
#include "AcGePoint3d.h"
#include "RouteParams.h"

#include <set>

namespace trenchdef {

// Picks until Enter, which defines every curve collected (after the loop
// check, in definition order); Esc removes the highlight and defines nothing,
// as does a curve that cannot be opened.
void SelectConnectedCurves(const RouteParams& params);

// Adds to visited every curve reached from `curve` through `from`: at the
// curve's end farther from `from`, the curves (lines, arcs, polylines, none on
// layer "Kelvo-标注") with an end within 0.1, and on beyond each of them, in
// the order a depth-first walk meets them. False when a curve on the way
// cannot be opened.
bool FollowConnectedCurve(AcDbObjectId curve, const AcGePoint3d& from, std::set<AcDbObjectId>& visited);

}  // namespace trenchdef
