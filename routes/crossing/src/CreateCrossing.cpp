#include "CreateCrossing.h"

#include "AcDbCurve.h"
#include "AcEdDisplay.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AdsPoint.h"
#include "ArxDbgRbList.h"
#include "BzPgParam.h"
#include "DUDIR.h"
#include "NetworkWells.h"
#include "QvAcadBase.h"
#include "RouteMath.h"
#include "RouteSplit.h"
#include "VemkEntPointer.h"
#include "VemkXL.h"
#include "WellBlocks.h"
#include "XlChain.h"

#include <cmath>
#include <memory>

namespace {

// Two crossings from one well whose directions differ less than this (as unit
// vectors) are one.
constexpr double kSameDirection = 0.5;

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

// The new duct bank and its far-end well, from start along the direction.
bool AddCrossingPg(const AcGePoint3d& start, const AcGeVector3d& direction, const stuBzPgParam& param) {
    const AcGePoint3d end = start + direction.normal() * param.length;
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
        bank->writeEndElev(param.slope * param.length);
    }
    AcDbObjectId farWell;
    return InsertWellAt(end, Vemk::TempJcqWell, PlanAngle(direction), farWell);
}

}  // namespace

bool CreateCrossing(AcGePoint3d start, const AcGeVector3d& direction, const stuBzPgParam& param,
                    const AcDbObjectId& curve, CXlChain& chain) {
    bringIntoView(start);
    AcDbObjectIdArray wells;
    if (!Vemk::FindWell(start, wells, -1)) return CreateCrossingOnRoute(start, direction, param, curve, chain);
    Vemk::GetBlkInsertPoint(wells.first(), start);
    return CreateCrossingAtWell(start, direction, wells, param);
}

bool CreateCrossingAtWell(const AcGePoint3d& start, const AcGeVector3d& direction, const AcDbObjectIdArray& wells,
                          const stuBzPgParam& param) {
    CArray<Vemk::Xltype> kinds;
    kinds.Add(Vemk::PgXl);
    bringIntoView(start);
    AcGeTol same;
    same.setEqualVector(kSameDirection);
    for (const AcDbObjectId& id : routesEndingAt(start)) {
        if (Vemk::IsTempPg(id)) {
            AcDbObjectPointer<AcDbCurve> crossing(id, AcDb::kForRead);
            AcGePoint3d from, to;
            if (crossing.openStatus() != Acad::eOk) return false;
            crossing->getStartPoint(from);
            crossing->getEndPoint(to);
            if ((to - from).isCodirectionalTo(direction, same)) return true;
        }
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
