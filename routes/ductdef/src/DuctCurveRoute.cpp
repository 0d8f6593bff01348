#include "DuctCurveRoute.h"

#include "AcDb2dPolyline.h"
#include "AcDb3dPolyline.h"
#include "AcDbArc.h"
#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "ArxDbgRbList.h"
#include "CheckMarks.h"
#include "CurveWells.h"
#include "DimManager.h"
#include "QvAcadUiBase.h"
#include "RouteMath.h"
#include "RouteSplit.h"
#include "Vemk.h"
#include "VemkEntPointer.h"
#include "VemkXL.h"

#include <algorithm>
#include <map>
#include <vector>

namespace ductdef {

namespace {

// Polylines up to this length are built as one straight duct bank.
constexpr double kVertexLength = 50.0;
// Key points nearer than this make no duct bank between them.
constexpr double kShortestSegment = 0.1;
// Duct banks whose ends lie this near each other's overlap.
constexpr double kOverlapTol = 0.01;

double curveLength(const AcDbCurve& curve) {
    double endParam = 0, length = 0;
    if (curve.getEndParam(endParam) == Acad::eOk) curve.getDistAtParam(endParam, length);
    return length;
}

bool isRoute(AcDbObjectId id) {
    CVemkEntPointer<CVemkXL> route(id, AcDb::kForRead, false);
    return route.object() && route->isOpen();
}

// The curve's two ends; false when it cannot be opened.
bool curveEnds(AcDbObjectId curveId, AcGePoint3d ends[2], double& length) {
    AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    curve->getStartPoint(ends[0]);
    curve->getEndPoint(ends[1]);
    length = curveLength(*curve);
    return true;
}

// The bends of a long polyline, those within reach of a junction left out:
// the duct bank runs straight into the junction's well.
void addBends(AcDbObjectId curveId, const DivisionPoints& junctions, DivisionPoints& keys) {
    AcDbObjectPointer<AcDbCurve> curve(curveId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return;
    DivisionPoints bends;
    AddPolylineVertices(*curve, bends);
    const double reach = Vemk::GetWellScale();
    for (const auto& [distance, bend] : bends) {
        const bool nearJunction = std::any_of(junctions.begin(), junctions.end(), [&](const auto& junction) {
            return AcGePoint2d(junction.second.x, junction.second.y).distanceTo(AcGePoint2d(bend.x, bend.y)) < reach;
        });
        if (!nearJunction) AddDivisionPoint(keys, distance, bend);
    }
}

// Erases the curve the duct banks replace; false when it stays.
bool eraseChosenCurve(AcDbObjectId curve) {
    bool trench = false;
    {
        CVemkEntPointer<CVemkQg> qg(curve, AcDb::kForRead, false);
        trench = qg.object() && qg->isOpen();
    }
    if (trench) CDimManager::DeleteDim(curve);
    AcDbObjectPointer<AcDbEntity> entity(curve, AcDb::kForWrite);
    return entity.openStatus() == Acad::eOk && entity->erase() == Acad::eOk;
}

}  // namespace

void AddPolylineVertices(const AcDbCurve& curve, DivisionPoints& points) {
    if (curveLength(curve) <= kVertexLength) return;
    if (!AcDbPolyline::cast(&curve) && !AcDb2dPolyline::cast(&curve) && !AcDb3dPolyline::cast(&curve)) return;
    // A polyline's parameter counts its vertices.
    double endParam = 0;
    if (curve.getEndParam(endParam) != Acad::eOk) return;
    for (int vertex = 0; vertex <= static_cast<int>(endParam + 1e-9); ++vertex) {
        AcGePoint3d point;
        double distance = 0;
        if (curve.getPointAtParam(vertex, point) != Acad::eOk) continue;
        if (curve.getDistAtParam(vertex, distance) != Acad::eOk) continue;
        AddDivisionPoint(points, distance, point);
    }
}

void BuildPgSegments(const DivisionPoints& points, AcDbObjectIdArray& pieces, const RouteParams& params) {
    // A key point too near the one before makes no duct bank: the next one
    // runs on from the one before, so that no end is left in the open. The
    // curve's end is kept, in place of a point just before it.
    std::vector<AcGePoint3d> keys;
    for (auto it = points.begin(); it != points.end(); ++it) {
        const AcGePoint3d& p = it->second;
        if (!keys.empty() && keys.back().distanceTo(p) < kShortestSegment) {
            if (std::next(it) == points.end() && keys.size() > 1) keys.back() = p;
            continue;
        }
        keys.push_back(p);
    }
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const AcGePoint3d& a = keys[i];
        const AcGePoint3d& b = keys[i + 1];
        AcDbObjectId id;
        if (!AddRoutePiece(a, b, params, id)) continue;
        pieces.append(id);
        QvAcadUiBase::updateScreen();
        const double angle = PlanAngle(b - a);
        PlaceWellAt(a, angle, &GetQgAngleAtPoint);
        PlaceWellAt(b, angle, &GetQgAngleAtPoint);
    }
}

void DefCurveRoute(AcDbObjectId curve, AcDbObjectIdArray& pieces, const RouteParams& params) {
    if (RewriteOwnKind(curve, params)) return;
    AcGePoint3d ends[2];
    double length = 0;
    if (!curveEnds(curve, ends, length)) return;
    // Its ends go onto the network: onto a well, or onto a route cut there.
    AcGePoint3dArray onNetwork;
    for (const AcGePoint3d& end : ends) onNetwork.append(PutEndOnNetwork(end, curve));
    DivisionPoints junctions;
    AddDivisionPoint(junctions, 0, onNetwork[0]);
    AddDivisionPoint(junctions, length, onNetwork[1]);
    DivisionPoints divisions;
    if (!CollectDivisionPoints(curve, divisions, onNetwork)) return;
    for (const auto& [distance, point] : divisions) AddDivisionPoint(junctions, distance, point);
    DivisionPoints keys = junctions;
    addBends(curve, junctions, keys);
    // Segments over a curve that stays would define the same stretch twice.
    if (!eraseChosenCurve(curve)) return;
    BuildPgSegments(keys, pieces, params);
    QvAcadUiBase::updateScreen();
}

bool GetQgAngleAtPoint(const AcGePoint3d& at, double& angle) {
    const ArxDbgRbList filter(Vemk::BulidQgSelFilter());
    AcDbObjectIdArray trenches;
    Vemk::FindEntAtPoint(at, filter.data(), Vemk::GetCtbl(), trenches, 0.5);
    if (trenches.length() != 2) return false;
    AcDbObjectPointer<AcDbCurve> first(trenches[0], AcDb::kForRead);
    AcGeVector3d tangent;
    if (first.openStatus() != Acad::eOk || !TangentNear(*first, at, tangent)) return false;
    angle = PlanAngle(tangent);
    return true;
}

AcDbObjectIdArray OrderCurvesForDef(const AcDbObjectIdArray& ids) {
    AcDbObjectIdArray routes, others, arcs;
    for (const AcDbObjectId& id : ids) {
        if (isRoute(id)) {
            routes.append(id);
            continue;
        }
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) continue;
        (AcDbArc::cast(curve.object()) ? arcs : others).append(id);
    }
    routes.append(others);
    routes.append(arcs);
    return routes;
}

void CheckPieceOverlaps(const AcDbObjectIdArray& pieces) {
    std::map<AcDbObjectId, CurveEnds> records;
    for (const AcDbObjectId& piece : pieces) {
        DrawCheckMark(piece, CString());
        CurveEnds ends;
        if (ReadCurveEnds(piece, ends)) records.emplace(piece, ends);
    }
    AcGeTol tol;
    tol.setEqualPoint(kOverlapTol);
    for (auto c = records.begin(); c != records.end(); ++c) {
        for (auto g = std::next(c); g != records.end(); ++g) {
            const CurveEnds& a = c->second;
            const CurveEnds& b = g->second;
            const bool same = b.start.isEqualTo(a.start, tol) && b.end.isEqualTo(a.end, tol);
            const bool opposite = b.start.isEqualTo(a.end, tol) && b.end.isEqualTo(a.start, tol);
            if (same || opposite) DrawCheckMark(g->first, L"存在重合线");
        }
    }
}

}  // namespace ductdef
