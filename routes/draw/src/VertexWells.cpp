/*
 * Sets the well at a route vertex or cut. A well already found at the point is reused and re-typed
 * for the routes meeting there. Otherwise each route running through the point is split there, and
 * a well block is inserted, turned along a route met there, and defined as a well; a block that
 * does not open as a well is erased. FindEntsAtPointByAngle is the pick-box lookup behind this,
 * giving the ids ordered by the plan angle of a curve's chord.
 */
#include "VertexWells.h"

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcGeLineSeg3d.h"
#include "AdsPoint.h"
#include "ArxDbgRbList.h"
#include "ArxDbgSelSet.h"
#include "DUDIR.h"
#include "NetworkWells.h"
#include "QvAcadBase.h"
#include "RouteMath.h"
#include "RouteSplit.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"
#include "VemkXL.h"
#include "WellBlocks.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

bool samePlanPoint(const AcGePoint3d& a, const AcGePoint3d& b) {
    // Equal in x and y only, so a route end at another elevation still counts as an end.
    return AcGePoint2d(a.x, a.y).isEqualTo(AcGePoint2d(b.x, b.y));
}

void bringIntoView(const AcGePoint3d& at) {
    AcGePoint3d point = at;
    Vemk::PutPtInView(point);
    QV::FlushAcadGraphicsQueue();
}

// The plan angle of the curve's tangent at its point nearest to `at`; the
// angle stays when there is none.
void tangentAngleNear(const AcDbCurve& curve, const AcGePoint3d& at, double& angle) {
    AcGeVector3d tangent;
    if (TangentNear(curve, at, tangent)) angle = PlanAngle(tangent);
}

bool reuseWell(AcDbObjectId well, const AcGePoint3d& at, AcGePoint3d& out) {
    // The well's insertion point becomes the vertex; the asked point is kept only when it cannot
    // be read. The type comes from the routes at that point. RetypeWell's result is returned;
    // whether it changed the well is not used.
    if (!Vemk::GetBlkInsertPoint(well, out)) out = at;
    bringIntoView(out);
    bool changed = false;
    return RetypeWell(well, Vemk::GetWellType(RouteKindsAt(out)), changed);
}

}  // namespace

bool PlaceVertexWell(const AcGePoint3d& at, double rotation, AcGePoint3d& out, AcDbObjectId* made) {
    // Cleared first, so a reuse or a failure leaves made null.
    if (made) *made = AcDbObjectId();
    bringIntoView(at);
    AcDbObjectIdArray wells;
    if (Vemk::FindWell(at, wells, -1)) return reuseWell(wells.first(), at, out);

    bringIntoView(at);
    AcDbObjectIdArray routes;
    {
        const ArxDbgRbList filter(Vemk::BulidXlSelFilter());
        FindEntsAtPointByAngle(at, filter.data(), Vemk::GetCtbl(), routes);
    }
    // The pick tolerance in drawing units: e.g. a search tolerance of 2 at scale 500 gives 2 * 500
    // / 1000 = 1.0.
    const double reach = Vemk::GetSearchTol() * Vemk::GetCtbl() / 1000;
    for (const AcDbObjectId& id : routes) {
        bool passesThrough = false;
        {
            CVemkEntPointer<CVemkXL> route(id, AcDb::kForRead, false);
            if (!route.object() || !route->isOpen()) continue;
            const AcDbCurve* curve = AcDbCurve::cast(route->getObject());
            if (!curve) continue;
            AcGePoint3d start, end, nearest;
            curve->getStartPoint(start);
            curve->getEndPoint(end);
            // Its chord passes near; the route itself may not.
            if (curve->getClosestPointTo(at, nearest, false) != Acad::eOk ||
                PlanDistance(asDblArray(nearest), asDblArray(at)) > reach)
                continue;
            tangentAngleNear(*curve, at, rotation);  // the last route found turns the well
            // Only a route whose point is neither of its plan ends runs through; one ending here
            // is not split and only lends its angle.
            passesThrough = !samePlanPoint(at, start) && !samePlanPoint(at, end);
        }
        if (!passesThrough) continue;
        // Its two pieces end here.
        AcGePoint3dArray cut;
        cut.append(at);
        AcDbObjectIdArray pieces;
        // A split failure returns false before any well is inserted; routes split earlier in the
        // loop stay split.
        if (!SplitRouteAtPoints(id, cut, pieces)) return false;
    }

    // Read after the splits, so the pieces now ending here count among the routes at the point.
    const CString name = Vemk::GetWellBlackName(Vemk::GetWellType(RouteKindsAt(at)));
    AcDbObjectId id;
    Vemk::InsertBlk(WellBlockFile(name), name, at, rotation, Vemk::GetWellScale(), id, nullptr);
    Vemk::DefWell(id);
    {
        CVemkEntPointer<CVemkWell> well(id, AcDb::kForWrite, false);
        // The insert counts as a vertex well only if it opens as a well for write; out is then the
        // asked point itself.
        if (well.object() && well->isOpen()) {
            out = at;
            if (made) *made = id;
            return true;
        }
    }
    // A block that did not become a well is no vertex well: it does not stay.
    if (!id.isNull()) {
        AcDbObjectIdArray inserted;
        inserted.append(id);
        EraseEntities(inserted);
    }
    return false;
}

bool FindEntsAtPointByAngle(const AcGePoint3d& at, const resbuf* filter, double scale, AcDbObjectIdArray& ids) {
    ids.removeAll();
    // Same tolerance as in PlaceVertexWell; the window is the square of half-side tol around the
    // point, its corners converted to the UCS.
    const double tol = Vemk::GetSearchTol() * scale / 1000;
    const AcGeVector3d reach(tol, tol, 0);
    AcDbObjectIdArray selected;
    {
        ArxDbgSelSet set;
        if (set.crossingSelect(QvAcadBase::WcsToUcs(at + reach), QvAcadBase::WcsToUcs(at - reach), filter) ==
            ArxDbgSelSet::kSelected)
            set.asArray(selected);
    }
    std::vector<std::pair<double, AcDbObjectId>> listed;
    for (const AcDbObjectId& id : selected) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        if (entity.openStatus() != Acad::eOk) continue;
        // A curve is tested by its start-end chord, not the curve itself, and keyed by the chord's
        // plan angle. A block reference is tested by its insertion point and keyed 0; any other
        // entity is kept with key 0. An entity that fails to open is dropped.
        if (const AcDbCurve* curve = AcDbCurve::cast(entity.object())) {
            AcGePoint3d start, end;
            curve->getStartPoint(start);
            curve->getEndPoint(end);
            if (AcGeLineSeg3d(start, end).distanceTo(at) <= tol) listed.emplace_back(PlanAngle(end - start), id);
        } else if (const AcDbBlockReference* reference = AcDbBlockReference::cast(entity.object())) {
            if (PlanDistance(asDblArray(reference->position()), asDblArray(at)) <= tol) listed.emplace_back(0.0, id);
        } else {
            listed.emplace_back(0.0, id);
        }
    }
    // Sorted by key alone, so equal keys keep selection order.
    std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : listed) ids.append(entry.second);
    return true;
}
