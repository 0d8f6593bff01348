#include "wells/WellMoveByChainage.h"

#include "AcEdDisplay.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "Vemk.h"
#include "VemkStake.h"
#include "wells/WellMove.h"
#include "wells/WellMoveJig.h"
#include "wells/WellMoveMarker.h"
#include "wells/WellRouteOps.h"

#include <cmath>

bool GetWellTargetByChainage(const AcGePoint3d& wellPos, AcGePoint3d& target, AcDbObjectId well) {
    AcDbObjectId axis;
    if (!Vemk::SelectAxis(axis)) return false;
    const AcDbObjectIdArray routes = FindRoutesAtPoint(wellPos);
    if (routes.isEmpty()) {
        acutPrintf(L"\n井周围没有线路，无法进行线上移动!");
        return false;
    }
    CWellMoveMarker marker(axis, routes, wellPos, well);
    bool dragged = false;
    {
        int osmode = 0;
        QvAcadUiBase::getSysVar(QvAcadBase::kOsmodeName, osmode);
        QvAcadUiBase::setSysVar(QvAcadBase::kOsmodeName, 0);
        marker.OpenStakeDialog();
        CWellMoveJig jig(&marker, wellPos);
        dragged = jig.RunDrag();
        QvAcadUiBase::setSysVar(QvAcadBase::kOsmodeName, osmode);
    }
    if (!dragged) return false;
    CVemkStake road(axis);
    if (!road.IsOk(true)) return false;
    AcGePoint3d point = marker.currentPoint();
    if (marker.mode() == 1) {
        const double zh = marker.typedChainage();
        double found = 0;
        // Past either end of the road there is no point at all: said as a
        // chainage the routes do not reach, not left without a word.
        if (!road.GetPointAtZh(zh, point) || !road.GetZhAtPoint(point, found) || std::fabs(found - zh) > 1) {
            acutPrintf(L"\n桩号超出井周围线路范围!");
            return false;
        }
    }
    AcGeVector3d direction;
    AcDbObjectId route;
    // No crossing at all (with one route: a cross line parallel to it) is
    // said as well, rather than ending the command without a word; so is a
    // crossing where the well would leave the network broken (on or beside
    // another well, a route at it about 0 long): the routes do not reach
    // there for this well.
    if (!marker.GetCandidate(point, direction, route, target) || FindMoveConflict(well, wellPos, target, routes)) {
        acutPrintf(L"\n桩号超出井周围线路范围!");
        return false;
    }
    return true;
}
