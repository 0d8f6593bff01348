#include "wells/WellMoveByChainage.h"

#include "AcEdDisplay.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "Vemk.h"
#include "VemkStake.h"
#include "wells/WellMoveJig.h"
#include "wells/WellMoveMarker.h"
#include "wells/WellRouteOps.h"

#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcGePoint2d.h"

#include <cmath>

namespace {

// Whether the well moved to the target would stand on another well, or make
// a route at it 0 long (the target on the route's far end): the network
// would no longer be whole, so such a chainage is refused as one the routes
// do not reach.
bool collapsesNetwork(AcDbObjectId well, const AcGePoint3d& from, const AcGePoint3d& target,
                      const AcDbObjectIdArray& routes) {
    AcArray<AcDbObjectId> standing;
    if (Vemk::FindWell(target, standing, -1.0))
        for (const AcDbObjectId& id : standing)
            if (id != well) return true;
    const double reach = Vemk::GetWellScale();
    for (const AcDbObjectId& id : routes) {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        AcGePoint3d start, end;
        if (curve.openStatus() != Acad::eOk || curve->getStartPoint(start) != Acad::eOk ||
            curve->getEndPoint(end) != Acad::eOk)
            continue;
        const AcGePoint3d far = start.distanceTo(from) <= end.distanceTo(from) ? end : start;
        if (AcGePoint2d(far.x, far.y).distanceTo(AcGePoint2d(target.x, target.y)) < reach) return true;
    }
    return false;
}

}  // namespace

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
    // said as well, rather than ending the command without a word.
    if (!marker.GetCandidate(point, direction, route, target) || collapsesNetwork(well, wellPos, target, routes)) {
        acutPrintf(L"\n桩号超出井周围线路范围!");
        return false;
    }
    return true;
}
