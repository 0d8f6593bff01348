#pragma once
// What the toolset's well commands and labels share about wells and the
// routes ending in them. Ids and points come by pointer, as the commands
// hold them.

#include "AcDbDefs.h"
#include "AcDbObjectId.h"
#include "AcGeArrays.h"
#include "AcGePoint3d.h"
#include "AcGeVector3d.h"
#include "AcadErrorStatus.h"
#include "CString.h"

class AcDbCurve;
class CVemkStake;

// The well's insertion point and rotation; false when it cannot be opened
// as a block reference.
bool GetWellPlacement(AcDbObjectId* well, AcGePoint3d* position, double* rotation);

// 0 when the route starts at the point (host tolerance), else 1: a route is
// taken to end there when it does not start there. On an open or read
// failure its status, with end left at -1.
Acad::ErrorStatus GetRouteEndAtPoint(AcDbObjectId* route, AcGePoint3d* point, int* end);

// The unit direction of the route at its point nearest `point` (turned a
// quarter left in plan when perpendicular).
Acad::ErrorStatus GetRouteDirection(AcDbObjectId* route, AcGePoint3d* point, AcGeVector3d* direction,
                                    bool perpendicular);

// Rebuilds (update) or deletes every label recorded on the entity; nothing
// when its records cannot be opened.
void RefreshEntityDims(AcDbObjectId* entity, bool update);

// True when the entities lie strictly inside the view. Otherwise the view
// is zoomed to them and false returned: the caller restores it at its end
// with QvAcadUiBase::zoomWindow(lowerLeft, upperRight), the corners before.
bool EnsureEntitiesVisible(const AcDbObjectIdArray& entities, AcGePoint3d& lowerLeft, AcGePoint3d& upperRight);

// EnsureEntitiesVisible for a scope: the view it zoomed is restored when
// the scope ends, on every way out.
class ScopedEntitiesVisible {
public:
    explicit ScopedEntitiesVisible(const AcDbObjectIdArray& entities)
        : m_unchanged(EnsureEntitiesVisible(entities, m_lowerLeft, m_upperRight)) {}
    ~ScopedEntitiesVisible();
    ScopedEntitiesVisible(const ScopedEntitiesVisible&) = delete;
    ScopedEntitiesVisible& operator=(const ScopedEntitiesVisible&) = delete;

private:
    AcGePoint3d m_lowerLeft, m_upperRight;
    bool m_unchanged;
};

// The routes, respectively the wells, at the point (Vemk::FindEntAtPoint at
// the output scale, default tolerance), in the order routes leave it.
AcDbObjectIdArray FindRoutesAtPoint(const AcGePoint3d& point);
AcDbObjectIdArray FindWellsAtPoint(const AcGePoint3d& point);

// Where the route crosses the other curve seen from above, as points on the
// route (its heights kept): a road's normal, chainage and the crossings with
// it are plan geometry, whatever the heights of the road or the route.
// `extend` as for the host's intersection. False when the route cannot be
// opened as a curve or the crossing cannot be computed.
bool RouteCrossingsInPlan(AcDbObjectId route, const AcDbCurve& other, AcDb::Intersect extend,
                          AcGePoint3dArray& points);

// Of the crossings in plan of the infinite line through the point along the normal
// with the routes (each as it is, not extended), the one nearest the point
// in plan and its route; an earlier route wins a tie. Route null when none crosses;
// false only for an empty list.
bool FindRouteCrossing(const AcDbObjectIdArray& routes, const AcGePoint3d& point, const AcGeVector3d& normal,
                       AcDbObjectId& route, AcGePoint3d& crossing);

// The plan normal (a quarter left) of the road's direction of increasing
// chainage at the point, and the road's point there; false off the road.
bool GetRoadNormalAt(CVemkStake& road, const AcGePoint3d& point, AcGeVector3d& normal, AcGePoint3d& onRoad);

// The installation folder with its trailing separator (the base library's).
CString GetProductDir();
