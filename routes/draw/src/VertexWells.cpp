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
#include "RouteSegment.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"
#include "VemkXL.h"
#include "WellBlocks.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

bool samePlanPoint(const AcGePoint3d& a, const AcGePoint3d& b) {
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

Vemk::Xltype kindOf(const CVemkXL& route) {
    return route.IsKindOf(&CVemkQg::classCVemkQg) ? Vemk::QgXl : Vemk::PgXl;
}

bool reuseWell(AcDbObjectId well, const AcGePoint3d& at, const CArray<Vemk::Xltype>& kinds, AcGePoint3d& out,
               AcDbObjectId& changedWell) {
    bringIntoView(at);
    CArray<Vemk::Xltype> all;
    all.Copy(kinds);
    all.Append(RouteKindsAt(at));
    if (!Vemk::GetBlkInsertPoint(well, out)) out = at;
    bool changed = false;
    if (!RetypeWell(well, Vemk::GetWellType(all), changed)) return false;
    if (changed) changedWell = well;
    return true;
}

}  // namespace

bool PlaceVertexWell(const AcGePoint3d& at, const CArray<Vemk::Xltype>& kinds, double rotation, AcGePoint3d& out,
                     AcDbObjectIdArray& created, AcDbObjectIdArray& erased, AcDbObjectId& changedWell) {
    created.removeAll();
    erased.removeAll();
    changedWell = AcDbObjectId();
    bringIntoView(at);
    AcDbObjectIdArray wells;
    if (Vemk::FindWell(at, wells, -1)) return reuseWell(wells.first(), at, kinds, out, changedWell);

    bringIntoView(at);
    AcDbObjectIdArray routes;
    {
        const ArxDbgRbList filter(Vemk::BulidXlSelFilter());
        FindEntsAtPointByAngle(at, filter.data(), Vemk::GetCtbl(), routes);
    }
    CArray<Vemk::Xltype> all;
    all.Copy(kinds);
    for (const AcDbObjectId& id : routes) {
        Vemk::Xltype kind;
        bool passesThrough = false;
        {
            CVemkEntPointer<CVemkXL> route(id, AcDb::kForRead, false);
            if (!route.object() || !route->isOpen()) continue;
            const AcDbCurve* curve = AcDbCurve::cast(route->getObject());
            if (!curve) continue;
            AcGePoint3d start, end;
            curve->getStartPoint(start);
            curve->getEndPoint(end);
            tangentAngleNear(*curve, at, rotation);  // the last route found turns the well
            passesThrough = !samePlanPoint(at, start) && !samePlanPoint(at, end);
            kind = kindOf(*route.object());
        }
        all.Add(kind);
        if (!passesThrough) continue;
        // Both of its pieces end here.
        all.Add(kind);
        AcGePoint3dArray cut;
        cut.append(at);
        AcDbObjectIdArray pieces;
        if (!SplitRouteAtPoints(id, cut, pieces)) return false;
        if (!pieces.isEmpty()) {
            created.append(pieces);
            erased.append(id);
        }
    }

    const CString name = Vemk::GetWellBlackName(Vemk::GetWellType(all));
    AcDbObjectId id;
    Vemk::InsertBlk(WellBlockFile(name), name, at, rotation, Vemk::GetWellScale(), id, nullptr);
    Vemk::DefWell(id);
    {
        CVemkEntPointer<CVemkWell> well(id, AcDb::kForWrite, false);
        if (well.object() && well->isOpen()) {
            created.append(id);
            out = at;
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
    std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : listed) ids.append(entry.second);
    return true;
}

bool FinishRoute(const AcGePoint3d& at) {
    AcGePoint3d inView = at;
    Vemk::PutPtInView(inView);
    AcDbObjectIdArray wells;
    if (!Vemk::FindWell(at, wells, -1)) return false;
    bool changed = false;
    return RetypeWell(wells.first(), Vemk::GetWellType(RouteKindsAt(at)), changed);
}

bool RestoreEntities(const AcDbObjectIdArray& ids) {
    if (ids.isEmpty()) return false;
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite, /*openErased=*/true);
        if (entity.openStatus() != Acad::eOk) return false;
        if (entity->isErased() && entity->erase(false) != Acad::eOk) return false;
    }
    return true;
}

UndoResult UndoStep(const VertexStep& step) {
    if (!EraseEntities(step.created)) return UndoResult::EraseFailed;
    if (!step.erased.isEmpty() && !RestoreEntities(step.erased)) return UndoResult::RestoreFailed;
    RetypeWells(step.retyped);
    return UndoResult::Ok;
}
