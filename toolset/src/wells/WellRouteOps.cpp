/*
 * Helpers shared by the well commands. They open a well or a route read-only by id and read the
 * well's placement, the route end at a point, or the route's direction there. Other helpers
 * refresh an entity's labels, zoom the view to entities and later restore it through
 * ScopedEntitiesVisible, and find routes or wells at a point with a filtered search.
 * RouteCrossingsInPlan and FindRouteCrossing intersect routes in plan with a curve or with a line
 * through a point and keep the crossing nearest that point.
 */
#include "wells/WellRouteOps.h"

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbExtents.h"
#include "AcDbObjectPointer.h"
#include "AcDbXline.h"
#include "AcGePlane.h"
#include "AdsPoint.h"
#include "DimManager.h"
#include "labels/WellDim.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "QvRbList.h"
#include "RouteMath.h"
#include "Vemk.h"
#include "VemkStake.h"

bool GetWellPlacement(AcDbObjectId* well, AcGePoint3d* position, double* rotation) {
    AcDbObjectPointer<AcDbBlockReference> reference(*well, AcDb::kForRead);
    if (reference.openStatus() != Acad::eOk) return false;
    *position = reference->position();
    *rotation = reference->rotation();
    return true;
}

Acad::ErrorStatus GetRouteEndAtPoint(AcDbObjectId* route, AcGePoint3d* point, int* end) {
    *end = -1;
    AcDbObjectPointer<AcDbCurve> curve(*route, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return curve.openStatus();
    AcGePoint3d start;
    const Acad::ErrorStatus es = curve->getStartPoint(start);
    if (es != Acad::eOk) return es;
    *end = start.isEqualTo(*point) ? 0 : 1;
    return Acad::eOk;
}

Acad::ErrorStatus GetRouteDirection(AcDbObjectId* route, AcGePoint3d* point, AcGeVector3d* direction,
                                    bool perpendicular) {
    AcDbObjectPointer<AcDbCurve> curve(*route, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return curve.openStatus();
    AcGePoint3d on;
    // false: the closest point is taken on the curve as it is, not on its extension.
    Acad::ErrorStatus es = curve->getClosestPointTo(*point, on, false);
    if (es == Acad::eOk) es = curve->getFirstDeriv(on, *direction);
    if (es != Acad::eOk) return es;
    // (x, y) becomes (-y, x), with z kept: (1,0,0) becomes (0,1,0).
    if (perpendicular) *direction = AcGeVector3d(-direction->y, direction->x, direction->z);
    // The first derivative's length depends on the curve's parametrisation; normalising keeps only
    // the direction.
    direction->normalize();
    return Acad::eOk;
}

void RefreshEntityDims(AcDbObjectId* entity, bool update) {
    {
        CDimManager records(*entity);
        if (records.openStatus() != Acad::eOk) return;
    }
    // When this returns true the entity's labels are neither updated nor deleted.
    if (ForgetCopiedWellDim(*entity)) return;
    if (update)
        CDimManager::UpdateDim(*entity);
    else
        CDimManager::DeleteDim(*entity);
}

bool EnsureEntitiesVisible(const AcDbObjectIdArray& entities, AcGePoint3d& lowerLeft, AcGePoint3d& upperRight) {
    QvAcadUiBase::getViewCorners(lowerLeft, upperRight);
    AcDbExtents extents;
    QvAcadUiBase::getEntExtents(entities, extents);
    const AcGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    // The comparisons are strict, so extents touching the view's edge count as outside and cause a
    // zoom.
    if (high.x < upperRight.x && high.y < upperRight.y && low.x > lowerLeft.x && low.y > lowerLeft.y) return true;
    QvAcadUiBase::zoomWindow(low, high);
    return false;
}

ScopedEntitiesVisible::~ScopedEntitiesVisible() {
    // The saved corners are restored only when the constructor's EnsureEntitiesVisible zoomed.
    if (!m_unchanged) QvAcadUiBase::zoomWindow(m_lowerLeft, m_upperRight);
}

namespace {

AcDbObjectIdArray findAtPoint(const AcGePoint3d& point, resbuf* filterChain) {
    const CQvRbList filter(filterChain);
    AcArray<AcDbObjectId> found;
    Vemk::FindEntAtPoint(point, filter.data(), Vemk::GetCtbl(), found, -1.0);
    AcDbObjectIdArray ids;
    // Copies the host's array into an id array, keeping the order of the search.
    for (const AcDbObjectId& id : found) ids.append(id);
    return ids;
}

}  // namespace

AcDbObjectIdArray FindRoutesAtPoint(const AcGePoint3d& point) { return findAtPoint(point, Vemk::BulidXlSelFilter()); }

AcDbObjectIdArray FindWellsAtPoint(const AcGePoint3d& point) { return findAtPoint(point, Vemk::BulidWellSelFilter()); }

bool RouteCrossingsInPlan(AcDbObjectId route, const AcDbCurve& other, AcDb::Intersect extend,
                          AcGePoint3dArray& points) {
    AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
    return curve.openStatus() == Acad::eOk &&
           curve->intersectWith(&other, extend, AcGePlane::kXYPlane, points) == Acad::eOk;
}

bool FindRouteCrossing(const AcDbObjectIdArray& routes, const AcGePoint3d& point, const AcGeVector3d& normal,
                       AcDbObjectId& route, AcGePoint3d& crossing) {
    route = AcDbObjectId();
    if (routes.isEmpty()) return false;
    AcDbXline line;
    line.setBasePoint(point);
    // A zero-length normal cannot be set as the line's direction. The function then returns true
    // with the route left null, the same result as when no route crosses.
    if (line.setUnitDir(normal.normal()) != Acad::eOk) return true;
    double best = 0;
    for (const AcDbObjectId& id : routes) {
        AcGePoint3dArray points;
        // A route that cannot be opened, or whose crossings cannot be computed, is skipped.
        if (!RouteCrossingsInPlan(id, line, AcDb::kOnBothOperands, points)) continue;
        for (const AcGePoint3d& p : points) {
            const double distance = PlanDistance(asDblArray(p), asDblArray(point));
            // Only a strictly smaller distance replaces the current best. With 5 on route A and
            // then 5 on route B, A is kept. While route is still null, best is not consulted.
            if (!route.isNull() && distance >= best) continue;
            best = distance;
            route = id;
            crossing = p;
        }
    }
    return true;
}

bool GetRoadNormalAt(CVemkStake& road, const AcGePoint3d& point, AcGeVector3d& normal, AcGePoint3d& onRoad) {
    AcGeVector3d direction;
    bool reversed = false;
    double zh = 0;
    if (!road.GetDirectionForwardZh(point, direction, reversed, zh, onRoad)) return false;
    // A quarter left of the direction in plan; any z of the direction is dropped.
    normal = AcGeVector3d(-direction.y, direction.x, 0);
    return !normal.isZeroLength();
}

CString GetProductDir() { return QvApplication::Instance().GetInstallDir(); }
