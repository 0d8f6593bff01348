#include "wells/WellPlacement.h"

#include "AcDbBlockReference.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcEdDisplay.h"
#include "AcGePlane.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "QvRbList.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"
#include "VemkXL.h"
#include "WellBlocks.h"
#include "wells/WellRouteOps.h"

#include <memory>

namespace {

constexpr Acad::ErrorStatus kFailed = Acad::eInvalidInput;  // the status 3 callers test for

CString wellBlockPath(const CString& blockName) { return GetProductDir() + L"DWG\\" + blockName + L".dwg"; }

// The route's end points (false when it cannot be read as a curve).
bool isRouteEnd(AcDbObjectId route, const AcGePoint3d& point) {
    AcDbObjectPointer<AcDbCurve> curve(route, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    AcGePoint3d start, end;
    return curve->getStartPoint(start) == Acad::eOk && curve->getEndPoint(end) == Acad::eOk &&
           (start.isEqualTo(point) || end.isEqualTo(point));
}

// The split curves not handed to the drawing are deleted with the list.
struct SplitPieces {
    AcDbVoidPtrArray curves;
    ~SplitPieces() {
        for (void* curve : curves) delete static_cast<AcDbEntity*>(curve);
    }
    AcDbCurve* at(int i) const { return static_cast<AcDbCurve*>(curves[i]); }
};

// Adds the piece to the current space; the list lets go of it once added.
bool appendPiece(SplitPieces& pieces, int i, AcDbObjectId& id) {
    AcDbCurve* piece = pieces.at(i);
    if (QvAcadBase::AppendEntity(piece, id, true) != Acad::eOk) return false;
    pieces.curves[i] = nullptr;
    return true;
}

void writeElevation(AcDbObjectId piece, double elevation, bool atEnd) {
    CVemkEntPointer<CVemkXL> route(piece, AcDb::kForWrite, false);
    if (!route.object() || !route->isOpen()) return;
    if (atEnd)
        route->writeEndElev(elevation);
    else
        route->writeStartElev(elevation);
}

void writeCover(AcDbObjectId piece, double cover) {
    CVemkEntPointer<CVemkXL> route(piece, AcDb::kForWrite, false);
    if (route.object() && route->isOpen()) route->writeZxFt(cover);
}

// A well of another kind now: its number may be another well's of that
// kind, and then it takes the next one.
void keepNumberFreeInKind(AcDbObjectId well) {
    int number = 0;
    {
        CVemkEntPointer<CVemkWell> w(well, AcDb::kForRead, false);
        if (!w.object() || !w->isOpen()) return;
        number = w->readBh();
    }
    const int free = Vemk::GetFreeWellNumber(well, number);
    if (free == number) return;
    {
        CVemkEntPointer<CVemkWell> w(well, AcDb::kForWrite, false);
        if (!w.object() || !w->isOpen()) return;
        w->writeBh(free);
    }
    RefreshEntityDims(&well, true);
}

}  // namespace

bool PlaceWellAt(AcGePoint3d point, AcDbObjectId* route, Vemk::WellType* type) {
    const CQvRbList wellFilter(Vemk::BulidWellSelFilter());
    AcArray<AcDbObjectId> wells;
    Vemk::FindEntAtPoint(point, wellFilter.data(), Vemk::GetCtbl(), wells, -1.0);
    if (!wells.isEmpty()) {
        AcDbObjectId well = wells[0];
        {
            CVemkEntPointer<CVemkWell> standing(well, AcDb::kForRead, false);
            if (!standing.object() || !standing->isOpen()) return false;
            if (standing->readType() == *type) return true;
        }
        // A well whose type changed but not its block would be counted as
        // another kind than it shows: without the library block (said where
        // it is read) it stays as it was.
        if (FindOrLoadWellBlock(Vemk::GetWellBlackName(*type)).isNull()) {
            acutPrintf(L"\n插入井失败，返回!");
            return false;
        }
        {
            CVemkEntPointer<CVemkWell> standing(well, AcDb::kForWrite, false);
            if (!standing.object() || !standing->isOpen()) return false;
            standing->writeType(*type);
        }
        RefreshWellBlock(&well, type, true);
        keepNumberFreeInKind(well);
        acutPrintf(L"\n在点(%.3f,%.3f)替换井成功.", point.x, point.y);
        return true;
    }

    AcGeVector3d direction;
    if (GetRouteDirection(route, &point, &direction, false) != Acad::eOk) return false;
    const double rotation = AcGeVector3d::kXAxis.angleTo(direction, AcGeVector3d::kZAxis);
    const CString blockName = Vemk::GetWellBlackName(*type);
    AcDbObjectId well;
    if (!Vemk::InsertBlk(wellBlockPath(blockName), blockName, point, rotation, Vemk::GetWellScale(), well, nullptr)) {
        acutPrintf(L"\n插入井失败，返回!");
        return false;
    }
    acutPrintf(L"\n在点(%.3f,%.3f)布置井成功.", point.x, point.y);
    if (!Vemk::DefWell(well)) {
        acutPrintf(L"\n定义井失败!");
        return false;
    }
    {
        CVemkEntPointer<CVemkWell> placed(well, AcDb::kForWrite, false);
        if (!placed.object() || !placed->isOpen()) return false;
        placed->writeType(*type);
    }
    // At an end of the route there is nothing to split: the route already
    // ends in the new well.
    if (isRouteEnd(*route, point)) return true;
    AcDbObjectId first, second;
    if (!SplitRouteAtPoint(route, &point, &first, &second)) return false;
    RefreshEntityDims(route, false);
    QvAcadBase::EraseEntity(*route);
    return true;
}

void RefreshWellBlock(AcDbObjectId* well, Vemk::WellType* givenType, bool useGivenType) {
    CString current;
    {
        AcDbObjectPointer<AcDbBlockReference> reference(*well, AcDb::kForRead);
        if (reference.openStatus() != Acad::eOk) return;
        current = Vemk::GetBlockName(reference.object());
    }
    QvAcadUiBase::updateScreen();
    CArray<Vemk::Xltype> kinds;
    CStringArray specs;
    if (!Vemk::GetWellLinkInfo(*well, kinds, specs)) return;
    const Vemk::WellType type = useGivenType ? *givenType : Vemk::GetWellType(kinds);
    const CString wanted = Vemk::GetWellBlackName(type);
    if (wanted == current) return;
    // The library drawing is read from "<installation>dwg\<name>.dwg" when the drawing lacks the block.
    const AcDbObjectId block = FindOrLoadWellBlock(wanted);
    if (block.isNull()) return;
    {
        AcDbObjectPointer<AcDbBlockReference> reference(*well, AcDb::kForWrite);
        if (reference.openStatus() != Acad::eOk) return;
        reference->setBlockTableRecord(block);
    }
    Vemk::FollowWellKind(*well, type);
    RefreshEntityDims(well, true);
}

bool SplitRouteAtPoint(AcDbObjectId* route, AcGePoint3d* point, AcDbObjectId* first, AcDbObjectId* second) {
    SplitPieces pieces;
    AcGePoint3d routeStart;
    {
        AcDbObjectPointer<AcDbPolyline> polyline(*route, AcDb::kForRead);
        if (polyline.openStatus() != Acad::eOk || polyline->upgradeOpen() != Acad::eOk) return false;
        if (!QvAcadBase::TidyPolyline(polyline.object(), 0.01, 0.001, 0.001, 0.01)) return false;
        polyline->downgradeOpen();
        AcGePoint3dArray at;
        at.append(*point);
        if (polyline->getSplitCurves(at, pieces.curves) != Acad::eOk) return false;
        polyline->getStartPoint(routeStart);
    }
    if (pieces.curves.length() != 2 || !pieces.at(0) || !pieces.at(1)) return false;
    AcGePoint3d start;
    const int a = pieces.at(0)->getStartPoint(start) == Acad::eOk && start.isEqualTo(routeStart) ? 0 : 1;
    if (!appendPiece(pieces, a, *first) || !appendPiece(pieces, 1 - a, *second)) return false;
    if (!Vemk::CopyProperty(*route, *first) || !Vemk::CopyProperty(*route, *second)) return false;

    bool existing = false;
    {
        CVemkEntPointer<CVemkXL> whole(*route, AcDb::kForRead, false);
        existing = whole.object() && whole->isOpen() && whole->readOld() == 1;
    }
    double startElev = 0, endElev = 0, cover = 0, length = 0, distance = 0;
    bool ductBank = false;
    {
        CVemkEntPointer<CVemkPg> pg(*route, AcDb::kForRead, false);
        ductBank = pg.object() && pg->isOpen();
        if (ductBank) {
            auto* curve = AcDbCurve::cast(pg->getObject());
            if (!curve || Vemk::JSCurvePMLength(curve, length) != Acad::eOk ||
                GetPlanDistanceAtPoint(curve, point, &distance) != Acad::eOk)
                return false;
            startElev = pg->readStartElev();
            endElev = pg->readEndElev();
            cover = pg->readZxFt();
        }
    }
    if (!ductBank) {
        Vemk::DefQg(*first, existing);
        Vemk::DefQg(*second, existing);
        return true;
    }
    Vemk::DefPg(*second, existing);
    Vemk::DefPg(*first, existing);
    if (Vemk::IsValidData(startElev) && Vemk::IsValidData(endElev)) {
        const double elevation = length > 0 ? (endElev - startElev) * distance / length + startElev : startElev;
        writeElevation(*first, elevation, true);
        writeElevation(*second, elevation, false);
        if (Vemk::GetPgElevStatus(*route)) {
            Vemk::SetPgElevStatus(*first, true);
            Vemk::SetPgElevStatus(*second, true);
        }
    }
    if (Vemk::IsValidData(cover)) {
        writeCover(*first, cover);
        writeCover(*second, cover);
    }
    return true;
}

Acad::ErrorStatus GetPointAtDistanceFromNearEnd(AcDbObjectId* route, AcGePoint3d* point, double distance) {
    AcDbObjectPointer<AcDbCurve> curve(*route, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return curve.openStatus();
    double endParam = 0, length = 0;
    Acad::ErrorStatus es = curve->getEndParam(endParam);
    if (es == Acad::eOk) es = curve->getDistAtParam(endParam, length);
    if (es != Acad::eOk) return es;
    if (distance > length) {
        acutPrintf(L"\n输入距离大于线路长度");
        return kFailed;
    }
    AcGePoint3d near;
    double along = 0;
    es = curve->getClosestPointTo(*point, near, false);
    if (es == Acad::eOk) es = curve->getDistAtPoint(near, along);
    if (es != Acad::eOk) return es;
    if (along > length / 2) distance = length - distance;
    return curve->getPointAtDist(distance, *point);
}

Acad::ErrorStatus GetPlanDistanceAtPoint(AcDbCurve* curve, AcGePoint3d* point, double* distance) {
    AcDbCurve* projected = nullptr;
    if (curve->getOrthoProjectedCurve(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis), projected) != Acad::eOk ||
        !projected) {
        projected = AcDbCurve::cast(curve->clone());
        if (!projected) return kFailed;
    }
    const std::unique_ptr<AcDbCurve> plan(projected);
    AcGePoint3d near;
    if (plan->getClosestPointTo(*point, near, true) != Acad::eOk) return kFailed;
    return plan->getDistAtPoint(near, *distance) == Acad::eOk ? Acad::eOk : kFailed;
}
