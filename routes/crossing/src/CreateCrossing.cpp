#include "CreateCrossing.h"

#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcEdDisplay.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AdsPoint.h"
#include "ArxDbgRbList.h"
#include "BzPgParam.h"
#include "DUDIR.h"
#include "DimManager.h"
#include "QvAcadBase.h"
#include "RouteMath.h"
#include "VemkData.h"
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
    return ChangeWellBlock(wells.first(), Vemk::GetWellType(kinds)) && AddCrossingPg(start, direction, param);
}

bool CreateCrossingOnRoute(const AcGePoint3d& start, const AcGeVector3d& direction, const stuBzPgParam& param,
                           const AcDbObjectId& route, CXlChain& chain) {
    if (!SplitRouteAtPoint(route, start, chain)) return false;
    CArray<Vemk::Xltype> kinds;
    kinds.Add(Vemk::PgXl);
    bringIntoView(start);
    for (const AcDbObjectId& id : routesEndingAt(start)) kinds.Add(kindOf(id));
    AcGeVector3d along = direction;
    along.rotateBy(M_PI / 2, AcGeVector3d::kZAxis);
    AcDbObjectId junction;
    return InsertWellAt(start, Vemk::GetWellType(kinds), PlanAngle(along), junction) &&
           AddCrossingPg(start, direction, param);
}

bool SplitRouteAtPoint(const AcDbObjectId& route, const AcGePoint3d& at, CXlChain& chain) {
    AcDbVoidPtrArray split;
    bool ductBank = false;
    double length = 0, cut = 0, startElev = 0, endElev = 0;
    {
        CVemkEntPointer<CVemkXL> xl(route, AcDb::kForRead, false);
        if (!xl.object() || !xl->isOpen()) return false;
        const AcDbCurve* curve = AcDbCurve::cast(xl->getObject());
        AcGePoint3d closest, start, end;
        double endParam = 0;
        if (!curve || curve->getClosestPointTo(at, closest) != Acad::eOk || curve->getStartPoint(start) != Acad::eOk ||
            curve->getEndPoint(end) != Acad::eOk)
            return false;
        const AcGePoint2d plan(closest.x, closest.y);
        if (plan.isEqualTo(AcGePoint2d(start.x, start.y)) || plan.isEqualTo(AcGePoint2d(end.x, end.y))) return true;
        AcGePoint3dArray points;
        points.append(closest);
        if (curve->getSplitCurves(points, split) != Acad::eOk || curve->getDistAtPoint(closest, cut) != Acad::eOk ||
            curve->getEndParam(endParam) != Acad::eOk || curve->getDistAtParam(endParam, length) != Acad::eOk) {
            for (void* piece : split) delete static_cast<AcDbCurve*>(piece);
            return false;
        }
        ductBank = xl->IsKindOf(&CVemkPg::classCVemkPg);
        startElev = xl->readStartElev();
        endElev = xl->readEndElev();
    }

    // Every way out but success leaves no piece behind.
    AcDbObjectIdArray pieces;
    bool appended = split.length() == 2;
    for (void* made : split) {
        std::unique_ptr<AcDbCurve> piece(static_cast<AcDbCurve*>(made));
        AcDbObjectId id;
        if (appended && QvAcadBase::AppendEntity(piece.get(), id, true) == Acad::eOk) {
            piece.release();
            pieces.append(id);
        } else {
            appended = false;
        }
    }
    QV::FlushAcadGraphicsQueue();
    auto fail = [&] {
        QV::Erase(pieces);
        return false;
    };
    if (!appended) return fail();

    if (ductBank) {
        // Interpolated only between two elevations: a missing one stays missing.
        const bool both = Vemk::IsValidData(startElev) && Vemk::IsValidData(endElev);
        const double h = both ? LineInterp(0, startElev, length, endElev, cut) : -999999999;
        CVemkEntPointer<CVemkPg> first(pieces[0], AcDb::kForWrite, false);
        CVemkEntPointer<CVemkPg> second(pieces[1], AcDb::kForWrite, false);
        if (!first.object() || !first->isOpen() || !second.object() || !second->isOpen()) return fail();
        first->writeStartElev(startElev);
        first->writeEndElev(h);
        second->writeStartElev(h);
        second->writeEndElev(endElev);
    }

    CXlChain updated = chain;
    if (!updated.ReplaceSegment(route, pieces)) return fail();
    {
        AcDbObjectPointer<AcDbEntity> erasable(route, AcDb::kForWrite);
        if (erasable.openStatus() != Acad::eOk) return fail();
    }
    // Its labels go only now that the pieces stand in its place.
    CDimManager::DeleteDim(route);
    if (!QV::Erase(route)) return fail();
    chain = updated;
    return true;
}

bool ChangeWellBlock(const AcDbObjectId& well, Vemk::WellType type) {
    const CString wanted = Vemk::GetWellBlackName(type);
    if (Vemk::GetBlockName(well).CompareNoCase(wanted) == 0) return true;
    const AcDbObjectId block = FindOrLoadWellBlock(wanted);
    {
        AcDbObjectPointer<AcDbBlockReference> reference(well, AcDb::kForWrite);
        if (block.isNull() || reference.openStatus() != Acad::eOk) return false;
        reference->setBlockTableRecord(block);
    }
    Vemk::FollowWellKind(well, type);
    const CVemkWellTypeUseBlkName kindFromBlock;
    CDimManager::UpdateDim(well);
    return true;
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
