#include "TrenchCurveRoute.h"

#include "AcDbArc.h"
#include "AcDbCurve.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "CheckMarks.h"
#include "CurveSelection.h"
#include "CurveWells.h"
#include "DimManager.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "RouteMath.h"
#include "RouteSplit.h"
#include "VemkEntPointer.h"
#include "VemkXL.h"

#include <map>
#include <memory>

namespace trenchdef {

namespace {

template <class T>
bool opensAs(AcDbObjectId id) {
    CVemkEntPointer<T> entity(id, AcDb::kForRead, false);
    return entity.object() && entity->isOpen();
}

// Wells at both ends of a new trench, turned along its tangent there.
void placeEndWells(AcDbObjectId trench) {
    AcGePoint3d ends[2];
    {
        AcDbObjectPointer<AcDbCurve> curve(trench, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return;
        curve->getStartPoint(ends[0]);
        curve->getEndPoint(ends[1]);
    }
    for (const AcGePoint3d& end : ends) PlaceWellAt(end, PlanTangentAngle(trench, end));
}

// The curve as one trench with the parameters, no well placed yet: a line or
// an arc is replaced by a polyline along it, a duct bank's labels go first.
// Null when the curve cannot be opened.
AcDbObjectId defineTrench(AcDbObjectId curveId, const RouteParams& params) {
    // Labels belong to the entity they label: a duct bank's go before its
    // curve becomes a trench.
    if (opensAs<CVemkPg>(curveId)) CDimManager::DeleteDim(curveId);
    AcDbObjectId trench;
    {
        AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForWrite);
        if (curve.openStatus() != Acad::eOk) return AcDbObjectId();
        trench = curveId;
        if (const AcDbLine* line = AcDbLine::cast(curve.object())) {
            trench = LineToPolyline(*line);
        } else if (AcDbArc* arc = AcDbArc::cast(curve.object())) {
            trench = Vemk::ArcToPL(arc, -1, -1);
        }
        if (trench.isNull()) return AcDbObjectId();
        if (trench != curveId) curve->erase();
    }
    Vemk::DefQg(trench, params.existing);
    {
        CVemkEntPointer<CVemkQg> qg(trench, AcDb::kForWrite, false);
        if (qg.object() && qg->isOpen()) qg->writeGg(params.specification);
    }
    QvAcadUiBase::updateScreen();
    return trench;
}

}  // namespace

AcDbObjectId LineToPolyline(const AcDbLine& line) {
    auto polyline = std::make_unique<AcDbPolyline>();
    polyline->addVertexAt(0, AcGePoint2d(line.startPoint().x, line.startPoint().y), 0, -1, -1);
    polyline->addVertexAt(1, AcGePoint2d(line.endPoint().x, line.endPoint().y), 0, -1, -1);
    AcDbObjectId id;
    if (QvAcadBase::AppendEntity(polyline.get(), id, true) != Acad::eOk) return AcDbObjectId();
    polyline.release();
    return id;
}

void DefWholeCurveQg(AcDbObjectId curveId, AcDbObjectId& trench, const RouteParams& params) {
    trench = defineTrench(curveId, params);
    if (!trench.isNull()) placeEndWells(trench);
}

void SplitCurveToQg(const DivisionPoints& points, const RouteParams& params, AcDbObjectId curveId,
                    AcDbObjectIdArray& pieces) {
    AcGePoint3dArray at;
    for (const auto& [distance, point] : points) at.append(point);
    const AcDbObjectId trench = defineTrench(curveId, params);
    if (trench.isNull()) return;
    // Divided as every route is, so that its pieces meet in the wells the
    // crossings were moved onto.
    AcDbObjectIdArray split;
    if (!SplitRouteAtPoints(trench, at, split) || split.isEmpty()) split.append(trench);
    for (const AcDbObjectId& id : split) {
        pieces.append(id);
        QvAcadUiBase::updateScreen();
        placeEndWells(id);
    }
}

void DefCurveRoute(AcDbObjectId curve, const RouteParams& params) {
    if (RewriteOwnKind(curve, params)) return;
    AcGePoint3d ends[2];
    {
        AcDbObjectPointer<AcDbCurve> opened(curve, AcDb::kForRead);
        if (opened.openStatus() != Acad::eOk) return;
        opened->getStartPoint(ends[0]);
        opened->getEndPoint(ends[1]);
    }
    // Its ends go onto the network, onto a well or onto a route cut there,
    // and the trench keeps its shape to them.
    const AcGePoint3d start = PutEndOnNetwork(ends[0], curve), end = PutEndOnNetwork(ends[1], curve);
    const AcDbObjectId trench = defineTrench(curve, params);
    if (trench.isNull()) return;
    MoveRouteEnds(trench, start.isEqualTo(ends[0]) ? nullptr : &start, end.isEqualTo(ends[1]) ? nullptr : &end);
    DivisionPoints divisions;
    if (!CollectDivisionPoints(trench, divisions)) return;
    AcDbObjectIdArray pieces;
    if (divisions.empty()) {
        placeEndWells(trench);
        pieces.append(trench);
    } else {
        SplitCurveToQg(divisions, params, trench, pieces);
    }
    QvAcadUiBase::updateScreen();
    for (const AcDbObjectId& piece : pieces) DrawCheckMark(piece, CString());
}

AcDbObjectIdArray OrderCurvesForDef(const AcDbObjectIdArray& ids) {
    AcDbObjectIdArray routes, others;
    for (const AcDbObjectId& id : ids) (opensAs<CVemkXL>(id) ? routes : others).append(id);
    routes.append(others);
    return routes;
}

AcDbObjectIdArray CheckLoopCurves(const AcDbObjectIdArray& ids, const AcDbObjectIdArray& picked) {
    std::map<AcDbObjectId, CurveEnds> records;
    for (const AcDbObjectId& id : ids) {
        CurveEnds ends;
        if (!ReadCurveEnds(id, ends)) return AcDbObjectIdArray();
        records.emplace(id, ends);
    }
    AcDbObjectIdArray reported;
    for (auto c = records.begin(); c != records.end(); ++c) {
        for (auto g = std::next(c); g != records.end(); ++g) {
            const CurveEnds& a = c->second;
            const CurveEnds& b = g->second;
            const bool same = b.start.isEqualTo(a.start) && b.end.isEqualTo(a.end);
            const bool opposite = b.start.isEqualTo(a.end) && b.end.isEqualTo(a.start);
            if (!same && !opposite) continue;
            const AcDbObjectId mark = picked.contains(g->first) ? c->first : g->first;
            DrawCheckMark(mark, L"存在环或重合线");
            if (!reported.contains(mark)) reported.append(mark);
        }
    }
    Unhighlight(reported);
    AcDbObjectIdArray rest;
    for (const auto& [id, ends] : records)
        if (!reported.contains(id)) rest.append(id);
    return rest;
}

}  // namespace trenchdef
