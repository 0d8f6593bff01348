#include "RouteSegment.h"

#include "AcDbBlockReference.h"
#include "AcDbLine.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcEdDisplay.h"
#include "AcGeLineSeg3d.h"
#include "AdsPoint.h"
#include "ArxDbgRbList.h"
#include "DUDIR.h"
#include "DimManager.h"
#include "QvAcadBase.h"
#include "QvKRTBase.h"
#include "QvSelSet.h"
#include "RouteMath.h"
#include "VemkEntPointer.h"
#include "VemkXL.h"
#include "VertexWells.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The band each side of a segment in which crossed routes are looked for.
constexpr double kCrossingBand = 4.0;
// What a route reads when an elevation is missing.
constexpr double kNoElevation = -999999999;

AcGeVector3d leftNormal(const AcGePoint3d& from, const AcGePoint3d& to) {
    AcGeVector3d n = (to - from).normal();
    return n.rotateBy(M_PI / 2, AcGeVector3d::kZAxis);
}

// A split point as the route has it: on the route, at a distance from its start.
struct Cut {
    double distance;
    AcGePoint3d point;
};

// The points taken onto the curve, its ends left out, in curve order and
// each once, so that every elevation computed for a cut meets its pieces.
std::vector<Cut> cutsAlong(const AcDbCurve& curve, const AcGePoint3dArray& points) {
    AcGePoint3d start, end;
    curve.getStartPoint(start);
    curve.getEndPoint(end);
    std::vector<Cut> cuts;
    for (const AcGePoint3d& p : points) {
        Cut cut{};
        if (curve.getClosestPointTo(p, cut.point) != Acad::eOk) continue;
        if (cut.point.isEqualTo(start) || cut.point.isEqualTo(end)) continue;
        if (curve.getDistAtPoint(cut.point, cut.distance) != Acad::eOk) continue;
        cuts.push_back(cut);
    }
    std::stable_sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.distance < b.distance; });
    cuts.erase(std::unique(cuts.begin(), cuts.end(),
                           [](const Cut& a, const Cut& b) { return a.point.isEqualTo(b.point); }),
               cuts.end());
    return cuts;
}

// What the pieces of a split route carry over from it.
struct SplitRoute {
    RouteParams params;
    bool ductBank = false;
    double length = 0;
    double startElev = kNoElevation;
    double endElev = kNoElevation;
};

// The elevations at the start of each piece and at the end of the last: the
// route's own at its ends, interpolated by distance at the cuts. Without
// both end elevations there is nothing to interpolate: the cuts get none.
std::vector<double> pieceElevations(const SplitRoute& route, const std::vector<Cut>& cuts) {
    const bool both = Vemk::IsValidData(route.startElev) && Vemk::IsValidData(route.endElev);
    std::vector<double> elevations{route.startElev};
    for (const Cut& cut : cuts)
        elevations.push_back(both ? LineInterp(0, route.startElev, route.length, route.endElev, cut.distance)
                                  : kNoElevation);
    elevations.push_back(route.endElev);
    return elevations;
}

// Split curves not yet handed to the drawing are deleted with the list.
class OwnedCurves {
public:
    ~OwnedCurves() {
        for (void* curve : mCurves) delete static_cast<AcDbCurve*>(curve);
    }
    AcDbVoidPtrArray& list() { return mCurves; }
    std::unique_ptr<AcDbCurve> take(int i) {
        auto* curve = static_cast<AcDbCurve*>(mCurves[i]);
        mCurves[i] = nullptr;
        return std::unique_ptr<AcDbCurve>(curve);
    }

private:
    AcDbVoidPtrArray mCurves;
};

// Defines the pieces in order; false, with the pieces made so far erased,
// at the first that does not stand.
bool definePieces(OwnedCurves& curves, const SplitRoute& route, const std::vector<double>& elevations,
                  AcDbObjectIdArray& pieces) {
    for (int j = 0; j < curves.list().length(); ++j) {
        AcDbObjectId id;
        bool stands = DefineRoutePiece(curves.take(j), route.params, id);
        if (stands && route.ductBank) {
            CVemkEntPointer<CVemkPg> piece(id, AcDb::kForWrite, false);
            stands = piece.object() && piece->isOpen();
            // Written even without a value: the piece has a copy of the route's own.
            if (stands) piece->writeStartElev(elevations[j]);
            if (stands) piece->writeEndElev(elevations[j + 1]);
        }
        // Its colour tells whether both elevations are set, as the route's did.
        if (stands && route.ductBank)
            Vemk::SetPgElevStatus(id, Vemk::IsValidData(elevations[j]) && Vemk::IsValidData(elevations[j + 1]));
        if (!id.isNull()) pieces.append(id);
        if (!stands) {
            EraseEntities(pieces);
            pieces.removeAll();
            return false;
        }
    }
    return true;
}

}  // namespace

bool SortPointsFromBase(AcGePoint3dArray& points, const AcGePoint3d& base) {
    if (points.isEmpty()) return false;
    auto fromBase = [&](const AcGePoint3d& p) { return PlanDistance(asDblArray(p), asDblArray(base)); };
    std::stable_sort(points.asArrayPtr(), points.asArrayPtr() + points.length(),
                     [&](const AcGePoint3d& a, const AcGePoint3d& b) { return fromBase(a) < fromBase(b); });
    for (int i = points.length() - 1; i >= 1; --i)
        if (points[i].isEqualTo(points[i - 1])) points.removeAt(i);
    return true;
}

bool FindWellsOnSegment(const AcGePoint3d& from, const AcGePoint3d& to, double halfWidth, AcGePoint3dArray& wells) {
    wells.removeAll();
    if (from.isEqualTo(to)) return false;
    const AcGePoint3d ucsFrom = QvAcadBase::WcsToUcs(from);
    const AcGePoint3d ucsTo = QvAcadBase::WcsToUcs(to);
    const AcGeVector3d band = leftNormal(ucsFrom, ucsTo) * halfWidth;
    AcDbObjectIdArray selected;
    {
        const ArxDbgRbList filter(Vemk::BulidWellSelFilter());
        CQvSelSet set;
        if (set.crossingSelect(ucsFrom + band, ucsTo - band, filter.data()) == 0) set.asArray(selected);
    }
    AcGePoint3d inView = from;
    Vemk::PutPtInView(inView);
    inView = to;
    Vemk::PutPtInView(inView);
    QV::FlushAcadGraphicsQueue();

    for (const AcGePoint3d& end : {from, to}) {
        AcDbObjectIdArray atEnd;
        Vemk::FindWell(end, atEnd, -1);
        for (const AcDbObjectId& id : atEnd) selected.remove(id);
    }
    const AcGeLineSeg3d segment(from, to);
    for (const AcDbObjectId& id : selected) {
        AcDbObjectPointer<AcDbBlockReference> well(id, AcDb::kForRead);
        if (well.openStatus() != Acad::eOk) {
            QvKRTBase::DebugTrace(L"打开实体失败!");
            continue;
        }
        if (segment.distanceTo(well->position()) < halfWidth) wells.append(well->position());
    }
    return true;
}

bool FindCrossingRoutes(const AcGePoint3d& a, const AcGePoint3d& b, double tolerance, AcDbObjectIdArray& routes) {
    routes.removeAll();
    if (tolerance < 0) tolerance = 0.5;
    AcGeTol tol;
    tol.setEqualPoint(tolerance);
    if (a.isEqualTo(b, tol)) return false;

    const ArxDbgRbList filter(Vemk::BulidXlSelFilter());
    const AcGePoint3d ucsA = QvAcadBase::WcsToUcs(a);
    const AcGePoint3d ucsB = QvAcadBase::WcsToUcs(b);
    const AcGeVector3d band = leftNormal(ucsA, ucsB) * kCrossingBand;
    AcGePoint3dArray polygon;
    polygon.append(ucsA + band);
    polygon.append(ucsB + band);
    polygon.append(ucsB - band);
    polygon.append(ucsA - band);
    AcDbObjectIdArray found;
    {
        CQvSelSet set;
        if (set.crossingPolygonSelect(polygon, filter.data()) == 0) set.asArray(found);
    }

    const AcDbLine segment(a, b);
    for (int i = found.length() - 1; i >= 0; --i) {
        AcDbObjectPointer<AcDbCurve> curve(found[i], AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) {
            QvKRTBase::DebugTrace(L"打开实体失败!");
            continue;
        }
        AcGePoint3dArray meets;
        segment.intersectWith(curve.object(), AcDb::kOnBothOperands, meets);
        if (meets.isEmpty()) found.removeAt(i);
    }

    // A route that merely ends at a or b is met there, not crossed.
    for (const AcGePoint3d& end : {a, b}) {
        AcGePoint3d inView = end;
        Vemk::PutPtInView(inView);
        QV::FlushAcadGraphicsQueue();
        AcDbObjectIdArray atEnd;
        FindEntsAtPointByAngle(end, filter.data(), Vemk::GetCtbl(), atEnd);
        for (const AcDbObjectId& id : atEnd) {
            AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
            if (curve.openStatus() != Acad::eOk) {
                acutPrintf(L"\n打开线路实体失败!");
                return false;
            }
            AcGePoint3d start, finish;
            curve->getStartPoint(start);
            curve->getEndPoint(finish);
            if (end.isEqualTo(start, tol) || end.isEqualTo(finish, tol)) found.remove(id);
        }
    }
    routes = found;
    return true;
}

bool SplitCrossingRoute(AcDbObjectId route, const AcGePoint3d& a, const AcGePoint3d& b, AcDbObjectIdArray& pieces,
                        AcGePoint3dArray& crossings) {
    pieces.removeAll();
    crossings.removeAll();
    const AcDbLine segment(a, b);
    {
        AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) {
            QvKRTBase::DebugTrace(L"打开实体失败!");
            return false;
        }
        segment.intersectWith(curve.object(), AcDb::kOnBothOperands, crossings);
    }
    return SplitRouteAtPoints(route, crossings, pieces);
}

bool SplitRouteAtPoints(AcDbObjectId route, const AcGePoint3dArray& points, AcDbObjectIdArray& pieces) {
    pieces.removeAll();
    SplitRoute split;
    std::vector<Cut> cuts;
    OwnedCurves curves;
    {
        CVemkEntPointer<CVemkXL> xl(route, AcDb::kForRead, false);
        if (!xl.object() || !xl->isOpen()) return false;
        const AcDbCurve* curve = AcDbCurve::cast(xl->getObject());
        if (!curve) return false;
        cuts = cutsAlong(*curve, points);
        if (cuts.empty()) return true;
        AcGePoint3dArray at;
        for (const Cut& cut : cuts) at.append(cut.point);
        if (curve->getSplitCurves(at, curves.list()) != Acad::eOk) return false;

        split.ductBank = xl->IsKindOf(&CVemkPg::classCVemkPg);
        split.params.kind = split.ductBank ? Vemk::PgXl : Vemk::QgXl;
        split.params.specification = xl->readGg();
        split.params.cover = xl->readZxFt();
        split.params.existing = xl->readOld() == 1;
        split.length = xl->readLong();
        split.startElev = xl->readStartElev();
        split.endElev = xl->readEndElev();
    }
    const std::vector<double> elevations = pieceElevations(split, cuts);
    if (static_cast<int>(elevations.size()) != curves.list().length() + 1) return false;
    if (!definePieces(curves, split, elevations, pieces)) return false;

    // The route's labels go only now that its pieces stand.
    CDimManager::DeleteDim(route);
    AcDbObjectPointer<AcDbEntity> whole(route, AcDb::kForWrite);
    if (whole.openStatus() != Acad::eOk || whole->erase() != Acad::eOk) {
        EraseEntities(pieces);
        pieces.removeAll();
        return false;
    }
    return true;
}

bool DefineRoutePiece(std::unique_ptr<AcDbCurve> curve, const RouteParams& params, AcDbObjectId& id) {
    id = AcDbObjectId();
    if (!curve || QvAcadBase::AppendEntity(curve.get(), id) != Acad::eOk) return false;
    curve.release()->close();
    if (params.kind == Vemk::PgXl)
        Vemk::DefPg(id, params.existing);
    else
        Vemk::DefQg(id, params.existing);
    {
        CVemkEntPointer<CVemkXL> route(id, AcDb::kForWrite, false);
        if (route.object() && route->isOpen()) {
            route->writeGg(params.specification);
            route->writeZxFt(params.cover);
            return true;
        }
    }
    // Not a route: nothing of it stays.
    AcDbObjectIdArray added;
    added.append(id);
    EraseEntities(added);
    id = AcDbObjectId();
    return false;
}

bool AddRoutePiece(const AcGePoint3d& a, const AcGePoint3d& b, const RouteParams& params, AcDbObjectId& id) {
    auto polyline = std::make_unique<AcDbPolyline>();
    polyline->addVertexAt(0, AcGePoint2d(a.x, a.y));
    polyline->addVertexAt(1, AcGePoint2d(b.x, b.y));
    return DefineRoutePiece(std::move(polyline), params, id);
}

bool BuildSegment(const AcGePoint3d& from, const AcGePoint3d& to, const RouteParams& params,
                  AcDbObjectIdArray& created, AcDbObjectIdArray& erased, AcDbObjectIdArray& retyped) {
    created.removeAll();
    erased.removeAll();
    retyped.removeAll();
    if (to.isEqualTo(from)) return true;
    const double alpha = PlanAngle(to - from);

    AcGePoint3dArray cuts;  // wells passed, then crossings: a well goes at each
    FindWellsOnSegment(from, to, Vemk::GetWellScale(), cuts);
    AcGePoint3dArray vertices;
    vertices.append(from);
    vertices.append(cuts);
    vertices.append(to);
    SortPointsFromBase(vertices, from);

    AcGePoint3dArray crossings;
    for (int i = 0; i + 1 < vertices.length(); ++i) {
        AcDbObjectIdArray crossed;
        if (!FindCrossingRoutes(vertices[i], vertices[i + 1], 1.0, crossed)) continue;
        for (const AcDbObjectId& route : crossed) {
            AcDbObjectIdArray pieces;
            AcGePoint3dArray at;
            if (!SplitCrossingRoute(route, vertices[i], vertices[i + 1], pieces, at)) continue;
            if (!pieces.isEmpty()) {
                created.append(pieces);
                erased.append(route);
            }
            cuts.append(at);
            crossings.append(at);
        }
    }
    vertices.append(crossings);
    SortPointsFromBase(vertices, from);

    for (int i = 0; i + 1 < vertices.length(); ++i) {
        AcDbObjectId piece;
        if (AddRoutePiece(vertices[i], vertices[i + 1], params, piece)) created.append(piece);
    }

    for (const AcGePoint3d& cut : cuts) {
        AcGePoint3d placed;
        AcDbObjectIdArray wellCreated, wellErased;
        AcDbObjectId changed;
        if (!PlaceVertexWell(cut, CArray<Vemk::Xltype>(), alpha, placed, wellCreated, wellErased, changed))
            return false;
        created.append(wellCreated);
        erased.append(wellErased);
        if (!changed.isNull()) retyped.append(changed);
    }
    return true;
}
