#include "wells/WellPlacement.h"

#include "AcDbBlockReference.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcEdDisplay.h"
#include "NetworkWells.h"
#include "QvAcadBase.h"
#include "QvAcadUiBase.h"
#include "QvRbList.h"
#include "RouteSplit.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"
#include "WellBlocks.h"
#include "wells/WellRouteOps.h"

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
    {
        AcDbObjectPointer<AcDbPolyline> polyline(*route, AcDb::kForWrite);
        if (polyline.openStatus() != Acad::eOk) return false;
        if (!QvAcadBase::TidyPolyline(polyline.object(), 0.01, 0.001, 0.001, 0.01)) return false;
    }
    // Split as every command splits a route: the pieces keep what it had and
    // its labels go with their records.
    AcGePoint3dArray at;
    at.append(point);
    AcDbObjectIdArray pieces;
    return SplitRouteAtPoints(*route, at, pieces);
}

void RefreshWellBlock(AcDbObjectId* well, Vemk::WellType* givenType, bool useGivenType) {
    {
        AcDbObjectPointer<AcDbBlockReference> reference(*well, AcDb::kForRead);
        if (reference.openStatus() != Acad::eOk) return;
    }
    QvAcadUiBase::updateScreen();
    CArray<Vemk::Xltype> kinds;
    CStringArray specs;
    if (!Vemk::GetWellLinkInfo(*well, kinds, specs)) return;
    bool changed = false;
    SwitchWellBlock(*well, useGivenType ? *givenType : Vemk::GetWellType(kinds), changed);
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
