/*
 * Takes the chainage of the point's projection, finds the centre point there, and measures the
 * plan distance between them.
 */
#include "RoadStation.h"

#include "VemkStake.h"

#include <cmath>

bool RoadStationOf(const CVemkStake& stake, const AcGePoint3d& point, double& zh, double& offset) {
    AcGePoint3d centre;
    if (!stake.GetZhAtPoint(point, zh) || !stake.GetPointAtZh(zh, centre)) return false;
    offset = std::hypot(point.x - centre.x, point.y - centre.y);
    return true;
}
