// Routes split at points and route pieces made from curves, as every route
// command makes them.

#include "RouteSplit.h"

#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "ArxDbgRbList.h"
#include "ArxDbgSelSet.h"
#include "DimManager.h"
#include "NetworkRules.h"
#include "NetworkWells.h"
#include "QvAcadBase.h"
#include "RouteMath.h"
#include "VemkEntPointer.h"
#include "VemkXL.h"

#include <algorithm>
#include <vector>

namespace {

// What a route reads when an elevation is missing.
constexpr double kNoElevation = -999999999;

double planDistance(const AcGePoint3d& a, const AcGePoint3d& b) {
    return AcGePoint2d(a.x, a.y).distanceTo(AcGePoint2d(b.x, b.y));
}

// A split point as the route has it: on the route, at a distance from its
// start; and where the pieces meet: at the well in reach of the point given,
// else at the point given when it lies within reach of the route, else on
// the route.
struct Cut {
    double distance;
    AcGePoint3d point;
    AcGePoint3d meet;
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
        cut.meet = SnapToWellInReach(p);
        // A point farther off is only where to cut: the pieces meet on the route.
        if (cut.meet.isEqualTo(p) && planDistance(p, cut.point) >= Vemk::GetWellScale())
            cut.meet = cut.point;
        cut.meet.z = cut.point.z;
        // The well of that cut ends the route already: there is nothing to cut.
        if (cut.meet.isEqualTo(start) || cut.meet.isEqualTo(end)) continue;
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

// Moves the piece's ends that lie at a cut onto where the pieces meet there
// (a well beside the route), so that both end in it.
void meetAtCuts(AcDbObjectId id, const Cut* before, const Cut* after) {
    const bool moveStart = before && !before->meet.isEqualTo(before->point);
    const bool moveEnd = after && !after->meet.isEqualTo(after->point);
    MoveRouteEnds(id, moveStart ? &before->meet : nullptr, moveEnd ? &after->meet : nullptr);
}

// Defines the pieces in order; false, with the pieces made so far erased,
// at the first that does not stand.
bool definePieces(OwnedCurves& curves, const SplitRoute& route, const std::vector<Cut>& cuts,
                  const std::vector<double>& elevations, AcDbObjectIdArray& pieces) {
    for (int j = 0; j < curves.list().length(); ++j) {
        AcDbObjectId id;
        bool stands = DefineRoutePiece(curves.take(j), route.params, id);
        if (stands)
            meetAtCuts(id, j > 0 ? &cuts[j - 1] : nullptr,
                       j < static_cast<int>(cuts.size()) ? &cuts[j] : nullptr);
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

void MoveRouteEnds(AcDbObjectId route, const AcGePoint3d* start, const AcGePoint3d* end) {
    if (!start && !end) return;
    AcDbObjectPointer<AcDbPolyline> polyline(route, AcDb::kForWrite);
    if (polyline.openStatus() != Acad::eOk || polyline->numVerts() < 2) return;
    if (start) polyline->setPointAt(0, AcGePoint2d(start->x, start->y));
    if (end) polyline->setPointAt(polyline->numVerts() - 1, AcGePoint2d(end->x, end->y));
}

bool EraseEntities(const AcDbObjectIdArray& ids) {
    for (const AcDbObjectId& id : ids) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        if (entity.openStatus() != Acad::eOk || entity->erase() != Acad::eOk) return false;
    }
    return true;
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
    if (!definePieces(curves, split, cuts, elevations, pieces)) return false;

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

AcGePoint3d PutEndOnNetwork(const AcGePoint3d& at, AcDbObjectId excluded) {
    const AcGePoint3d placed = SnapToNetwork(at, excluded);
    AcDbObjectIdArray wells;
    Vemk::FindWell(placed, wells, -1);
    for (const AcDbObjectId& id : wells) {
        AcGePoint3d there;
        if (Vemk::GetBlkInsertPoint(id, there) && planDistance(there, placed) < kAtWell)
            return placed;
    }
    const AcGeVector3d near(kAtWell, kAtWell, 0);
    AcDbObjectIdArray routes;
    {
        const ArxDbgRbList filter(Vemk::BulidXlSelFilter());
        ArxDbgSelSet set;
        if (set.crossingSelect(QvAcadBase::WcsToUcs(placed - near), QvAcadBase::WcsToUcs(placed + near),
                               filter.data()) == ArxDbgSelSet::kSelected)
            set.asArray(routes);
    }
    AcGePoint3dArray cut;
    cut.append(placed);
    for (const AcDbObjectId& id : routes) {
        if (id == excluded) continue;
        AcDbObjectIdArray pieces;
        SplitRouteAtPoints(id, cut, pieces);
    }
    return placed;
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
