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

// The curve as a trench with the parameters, its wells placed.
void defineTrench(AcDbObjectId id, const RouteParams& params) {
    Vemk::DefQg(id, params.existing);
    {
        CVemkEntPointer<CVemkQg> trench(id, AcDb::kForWrite, false);
        if (trench.object() && trench->isOpen()) trench->writeGg(params.specification);
    }
    QvAcadUiBase::updateScreen();
    placeEndWells(id);
}

void eraseCurve(AcDbObjectId curve) {
    if (opensAs<CVemkPg>(curve)) CDimManager::DeleteDim(curve);
    AcDbObjectPointer<AcDbEntity> entity(curve, AcDb::kForWrite);
    if (entity.openStatus() == Acad::eOk) entity->erase();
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
    trench = AcDbObjectId();
    // Labels belong to the entity they label: a duct bank's go before its
    // curve is replaced.
    if (opensAs<CVemkPg>(curveId)) CDimManager::DeleteDim(curveId);
    {
        AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForWrite);
        if (curve.openStatus() != Acad::eOk) return;
        trench = curveId;
        if (const AcDbLine* line = AcDbLine::cast(curve.object())) {
            trench = LineToPolyline(*line);
        } else if (AcDbArc* arc = AcDbArc::cast(curve.object())) {
            trench = Vemk::ArcToPL(arc, -1, -1);
        }
        if (trench.isNull()) return;
        if (trench != curveId) curve->erase();
    }
    defineTrench(trench, params);
}

void SplitCurveToQg(const DivisionPoints& points, const RouteParams& params, AcDbObjectId curveId,
                    AcDbObjectIdArray& pieces) {
    AcDbVoidPtrArray split;
    {
        AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return;
        AcGePoint3d start, end;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
        AcGePoint3dArray at;
        for (const auto& [distance, point] : points)
            if (!point.isEqualTo(start) && !point.isEqualTo(end)) at.append(point);
        if (at.isEmpty()) {
            curve.close();
            AcDbObjectId trench;
            DefWholeCurveQg(curveId, trench, params);
            if (!trench.isNull()) pieces.append(trench);
            return;
        }
        if (curve->getSplitCurves(at, split) != Acad::eOk) return;
    }
    AcDbObjectIdArray added;
    for (int i = 0; i < split.length(); ++i) {
        std::unique_ptr<AcDbCurve> piece(static_cast<AcDbCurve*>(split[i]));
        AcDbObjectId id;
        if (QvAcadBase::AppendEntity(piece.get(), id, true) != Acad::eOk) continue;
        piece.release();
        added.append(id);
    }
    for (AcDbObjectId id : added) {
        Vemk::DefQg(id, params.existing);
        {
            CVemkEntPointer<CVemkQg> trench(id, AcDb::kForWrite, false);
            if (trench.object() && trench->isOpen()) trench->writeGg(params.specification);
        }
        pieces.append(id);
        QvAcadUiBase::updateScreen();
        placeEndWells(id);
    }
    eraseCurve(curveId);
}

void DefCurveRoute(AcDbObjectId curve, const RouteParams& params) {
    if (RewriteOwnKind(curve, params)) return;
    DivisionPoints divisions;
    if (!CollectDivisionPoints(curve, divisions)) return;
    AcDbObjectIdArray pieces;
    if (divisions.empty()) {
        AcDbObjectId trench;
        DefWholeCurveQg(curve, trench, params);
        if (!trench.isNull()) pieces.append(trench);
    } else {
        SplitCurveToQg(divisions, params, curve, pieces);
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
