#pragma once
// Where a point lies along a road: the chainage of its projection on the
// centre line and its plan distance from the centre line there, never
// negative (the side is not told).

#include "AcGePoint3d.h"

class CVemkStake;

// False when the road gives no chainage for the point: it then lies outside
// the road, whatever its files hold.
bool RoadStationOf(const CVemkStake& stake, const AcGePoint3d& point, double& zh, double& offset);
