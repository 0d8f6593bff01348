#include "CurveDivision.h"

#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "ArxDbgRbList.h"
#include "DimManager.h"
#include "NetworkRules.h"
#include "NetworkWells.h"
#include "QvSelSet.h"
#include "RouteMath.h"
#include "RouteSplit.h"
#include "VemkEntPointer.h"
#include "VemkXL.h"

#include <algorithm>

namespace {

// Where the curve's pieces meet: the point, kept under the distance of the
// curve's point nearest to it (the same point unless a crossing was moved
// onto a well beside the curve).
void addMeeting(const AcDbCurve& curve, const AcGePoint3d& p, DivisionPoints& points) {
    AcGePoint3d onCurve;
    double distance = 0;
    if (curve.getClosestPointTo(p, onCurve) != Acad::eOk) return;
    if (curve.getDistAtPoint(onCurve, distance) != Acad::eOk) return;
    AddDivisionPoint(points, distance, p);
}

double alongCurve(const AcDbCurve& curve, const AcGePoint3d& p) {
    AcGePoint3d onCurve;
    double distance = 0;
    if (curve.getClosestPointTo(p, onCurve) == Acad::eOk) curve.getDistAtPoint(onCurve, distance);
    return distance;
}

// Where the route meets the curve: its ends on the curve give division
// points directly; the other meeting points divide the route and are given
// back for the curve.
AcGePoint3dArray meetRoute(const AcDbCurve& curve, AcDbObjectId routeId, DivisionPoints& points) {
    AcGePoint3dArray crossings;
    AcDbObjectPointer<AcDbCurve> route(routeId, AcDb::kForRead);
    if (route.openStatus() != Acad::eOk) return crossings;
    AcGePoint3d start, end;
    route->getStartPoint(start);
    route->getEndPoint(end);
    AcGePoint3dArray meets;
    curve.intersectWith(route.object(), AcDb::kOnBothOperands, meets);
    for (const AcGePoint3d& p : meets) {
        if (p.isEqualTo(start) || p.isEqualTo(end))
            addMeeting(curve, p, points);
        else
            crossings.append(p);
    }
    return crossings;
}

}  // namespace

void AddDivisionPoint(DivisionPoints& points, double distance, const AcGePoint3d& point) {
    for (const auto& [stored, at] : points)
        if (AcGePoint2d(at.x, at.y).distanceTo(AcGePoint2d(point.x, point.y)) < kAtWell) return;
    points.emplace(distance, point);
}

bool RewriteOwnKind(AcDbObjectId curve, const RouteParams& params) {
    {
        CVemkEntPointer<CVemkXL> route(curve, AcDb::kForWrite, false);
        if (!route.object() || !route->isOpen()) return false;
        const bool ownKind = params.kind == Vemk::PgXl ? route->IsKindOf(&CVemkPg::classCVemkPg)
                                                        : route->IsKindOf(&CVemkQg::classCVemkQg);
        if (!ownKind) return false;
        route->writeGg(params.specification);
        if (params.kind == Vemk::PgXl) route->writeZxFt(params.cover);
    }
    AcDbObjectId id = curve;
    if (params.kind == Vemk::PgXl)
        Vemk::DefPg(id, params.existing);
    else
        Vemk::DefQg(id, params.existing);
    CDimManager::UpdateDim(id);
    return true;
}

bool CollectDivisionPoints(AcDbObjectId curveId, DivisionPoints& points, const AcGePoint3dArray& ends) {
    AcDbObjectIdArray routes, wells;
    {
        const ArxDbgRbList filter(Vemk::BulidXlSelFilter());
        CQvSelSet set;
        if (set.filterOnlySelect(filter.data()) == 0) set.asArray(routes);
    }
    AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    AcGePoint3dArray taken = ends;
    if (taken.isEmpty()) {
        AcGePoint3d start, end;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
        taken.append(start);
        taken.append(end);
    }
    JunctionPlaces junctions(taken);
    for (const AcDbObjectId& route : routes) {
        if (route == curveId) continue;
        AcGePoint3dArray crossings = meetRoute(*curve, route, points);
        if (crossings.isEmpty()) continue;
        // Taken in order along the curve: a crossing within reach of one
        // before it is made there, where both then meet.
        std::sort(crossings.asArrayPtr(), crossings.asArrayPtr() + crossings.length(),
                  [&](const AcGePoint3d& a, const AcGePoint3d& b) {
                      return alongCurve(*curve, a) < alongCurve(*curve, b);
                  });
        for (AcGePoint3d& p : crossings) p = junctions.Take(p);
        AcDbObjectIdArray pieces;
        SplitRouteAtPoints(route, crossings, pieces);
        for (const AcGePoint3d& p : crossings) addMeeting(*curve, p, points);
    }
    for (const AcGePoint3d& at : WellsPassed(*curve, taken)) addMeeting(*curve, at, points);
    return true;
}
