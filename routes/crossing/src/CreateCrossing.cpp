#include "CreateCrossing.h"

#include "AcDbCurve.h"
#include "AcEdDisplay.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcGeLineSeg3d.h"
#include "AdsPoint.h"
#include "ArxDbgRbList.h"
#include "ArxDbgSelSet.h"
#include "BzPgParam.h"
#include "DUDIR.h"
#include "NetworkEdit.h"
#include "NetworkWells.h"
#include "QvAcadBase.h"
#include "RouteMath.h"
#include "RouteSplit.h"
#include "VemkEntPointer.h"
#include "VemkXL.h"
#include "WellBlocks.h"
#include "XlChain.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Two crossings from one well whose directions differ less than this (as unit
// vectors) are one.
constexpr double kSameDirection = 0.5;

// How the network's messages name the command.
constexpr const wchar_t* kCommandName = L"bzlspg";

void bringIntoView(AcGePoint3d at) {
    Vemk::PutPtInView(at);
    QV::FlushAcadGraphicsQueue();
}

AcDbObjectIdArray routesEndingAt(const AcGePoint3d& at) {
    const ArxDbgRbList filter(Vemk::BulidXlSelFilter());
    AcDbObjectIdArray routes;
    Vemk::FindEntAtPoint(at, filter.data(), Vemk::GetCtbl(), routes, -1);
    return routes;
}

Vemk::Xltype kindOf(const AcDbObjectId& route) {
    CVemkEntPointer<CVemkQg> trench(route, AcDb::kForRead, false);
    return trench.object() && trench->isOpen() ? Vemk::QgXl : Vemk::PgXl;
}

// The direction in which the route leaves the point, at its end there.
bool leaves(AcDbObjectId route, const AcGePoint3d& at, AcGeVector3d& direction) {
    AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
    AcGePoint3d start, end;
    if (curve.openStatus() != Acad::eOk || curve->getStartPoint(start) != Acad::eOk ||
        curve->getEndPoint(end) != Acad::eOk)
        return false;
    const bool fromStart = start.distanceTo(at) <= end.distanceTo(at);
    if (curve->getFirstDeriv(fromStart ? start : end, direction) != Acad::eOk) return false;
    if (!fromStart) direction.negate();
    return !direction.isZeroLength();
}

// Where the crossing from start along the direction ends: at the first well
// it passes within reach (the one at start left out), else its length on,
// where a well or a route within reach takes its end (PutEndOnNetwork).
AcGePoint3d crossingEnd(const AcGePoint3d& start, const AcGeVector3d& direction, double length) {
    const AcGePoint3d end = start + direction.normal() * length;
    const double reach = Vemk::GetWellScale();
    const AcGeVector3d margin(reach, reach, 0);
    AcDbObjectIdArray wells;
    {
        const ArxDbgRbList filter(Vemk::BulidWellSelFilter());
        ArxDbgSelSet set;
        const AcGePoint3d low(std::min(start.x, end.x), std::min(start.y, end.y), 0);
        const AcGePoint3d high(std::max(start.x, end.x), std::max(start.y, end.y), 0);
        if (set.crossingSelect(QvAcadBase::WcsToUcs(low - margin), QvAcadBase::WcsToUcs(high + margin),
                               filter.data()) == ArxDbgSelSet::kSelected)
            set.asArray(wells);
    }
    const AcGeLineSeg3d path(start, end);
    double nearest = length + reach;
    bool passes = false;
    AcGePoint3d first;
    for (const AcDbObjectId& id : wells) {
        AcGePoint3d at;
        if (!Vemk::GetBlkInsertPoint(id, at) || at.distanceTo(start) < reach || path.distanceTo(at) >= reach)
            continue;
        const double along = (at - start).dotProduct(direction.normal());
        if (along < nearest) {
            nearest = along;
            first = at;
            passes = true;
        }
    }
    return passes ? first : PutEndOnNetwork(end);
}

// The well at the point of the kind the routes meeting there call for: the
// well standing there turned that kind, or a new one; false when a block
// cannot be inserted or changed.
bool wellFor(const AcGePoint3d& at, double rotation) {
    const Vemk::WellType type = Vemk::GetWellType(RouteKindsAt(at));
    AcDbObjectIdArray standing;
    if (Vemk::FindWell(at, standing, -1)) {
        bool changed = false;
        return SwitchWellBlock(standing.first(), type, changed);
    }
    AcDbObjectId well;
    return InsertWellAt(at, type, rotation, well);
}

// The new duct bank and the well at its far end, from start along the
// direction.
bool AddCrossingPg(const AcGePoint3d& start, const AcGeVector3d& direction, const stuBzPgParam& param) {
    const AcGePoint3d end = crossingEnd(start, direction, param.length);
    auto polyline = std::make_unique<AcDbPolyline>();
    polyline->addVertexAt(0, AcGePoint2d(start.x, start.y));
    polyline->addVertexAt(1, AcGePoint2d(end.x, end.y));
    AcDbObjectId id;
    if (QvAcadBase::AppendEntity(polyline.get(), id) != Acad::eOk) return false;
    polyline.release()->close();  // the drawing's now
    QV::FlushAcadGraphicsQueue();
    if (!Vemk::DefPg(id, false)) return false;
    Vemk::WriteTempPgFlag(id);
    {
        CVemkEntPointer<CVemkPg> bank(id, AcDb::kForWrite, false);
        if (!bank.object() || !bank->isOpen()) return false;
        bank->writeGg(param.spec);
        bank->writeZxFt(param.cover);
        // Relative: the elevation command takes the slope back from them.
        bank->writeStartElev(0);
        bank->writeEndElev(param.slope * start.distanceTo(end));
    }
    // Alone there, a temporary inspection well.
    return wellFor(end, PlanAngle(direction));
}

}  // namespace

bool CreateCrossing(AcGePoint3d start, const AcGeVector3d& direction, const stuBzPgParam& param,
                    const AcDbObjectId& curve, CXlChain& chain) {
    const CXlChain before = chain;
    CNetworkEdit edit(kCommandName);
    bringIntoView(start);
    AcDbObjectIdArray wells;
    bool made = false;
    if (Vemk::FindWell(start, wells, -1)) {
        Vemk::GetBlkInsertPoint(wells.first(), start);
        made = CreateCrossingAtWell(start, direction, wells, param);
    } else {
        made = CreateCrossingOnRoute(start, direction, param, curve, chain);
    }
    if (made && edit.Keep()) return true;
    // Taken back: the chain runs over the routes as they stand again.
    chain = before;
    return false;
}

bool CreateCrossingAtWell(const AcGePoint3d& start, const AcGeVector3d& direction, const AcDbObjectIdArray& wells,
                          const stuBzPgParam& param) {
    CArray<Vemk::Xltype> kinds;
    kinds.Add(Vemk::PgXl);
    bringIntoView(start);
    AcGeTol same;
    same.setEqualVector(kSameDirection);
    for (const AcDbObjectId& id : routesEndingAt(start)) {
        // A route leaving the well that way already, a crossing or any other:
        // a second would lie over it, through the wells along it.
        AcGeVector3d along;
        if (leaves(id, start, along) && along.normal().isCodirectionalTo(direction.normal(), same)) return true;
        kinds.Add(kindOf(id));
    }
    bool changed = false;
    return SwitchWellBlock(wells.first(), Vemk::GetWellType(kinds), changed) && AddCrossingPg(start, direction, param);
}

bool CreateCrossingOnRoute(const AcGePoint3d& start, const AcGeVector3d& direction, const stuBzPgParam& param,
                           const AcDbObjectId& route, CXlChain& chain) {
    if (!SplitRouteAtPoint(route, start, chain)) return false;
    CArray<Vemk::Xltype> kinds;
    kinds.Add(Vemk::PgXl);
    bringIntoView(start);
    kinds.Append(RouteKindsAt(start));
    AcGeVector3d along = direction;
    along.rotateBy(M_PI / 2, AcGeVector3d::kZAxis);
    AcDbObjectId junction;
    return InsertWellAt(start, Vemk::GetWellType(kinds), PlanAngle(along), junction) &&
           AddCrossingPg(start, direction, param);
}

bool SplitRouteAtPoint(const AcDbObjectId& route, const AcGePoint3d& at, CXlChain& chain) {
    // Nothing changes unless the chain can take the pieces in the route's place.
    if (!chain.Holds(route)) return false;
    AcGePoint3dArray points;
    points.append(at);
    AcDbObjectIdArray pieces;
    if (!SplitRouteAtPoints(route, points, pieces)) return false;
    QV::FlushAcadGraphicsQueue();
    if (pieces.isEmpty() || chain.ReplaceSegment(route, pieces)) return true;
    // A piece the chain cannot read: the route comes back in their place.
    EraseEntities(pieces);
    AcDbObjectPointer<AcDbEntity> whole(route, AcDb::kForWrite, /*openErased=*/true);
    if (whole.openStatus() == Acad::eOk) whole->erase(false);
    return false;
}

bool InsertWellAt(const AcGePoint3d& at, Vemk::WellType type, double rotation, AcDbObjectId& well) {
    const CString name = Vemk::GetWellBlackName(type);
    if (!Vemk::InsertBlk(WellBlockFile(name), name, at, rotation, Vemk::GetWellScale(), well, nullptr)) {
        acutPrintf(L"\n插入井图块失败!");
        return false;
    }
    QV::FlushAcadGraphicsQueue();
    return Vemk::DefWell(well) != 0;
}
