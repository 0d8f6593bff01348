#include "CurveWells.h"

#include "AcDbBlockReference.h"
#include "AcDbObjectPointer.h"
#include "ArxDbgRbList.h"
#include "DimManager.h"
#include "NoCase.h"
#include "QvAcadUiBase.h"
#include "VemkEntPointer.h"
#include "VemkXL.h"
#include "WellBlocks.h"

namespace {

// How far from a piece end a well still counts as standing there.
constexpr double kWellTol = 0.5;

// The block of the routes at the point, and the angle a T-junction well takes.
CString wellBlockAt(const AcGePoint3d& at, double& angle, TJunctionAngle tJunction, const AcGePoint3d& turnAt) {
    const CString name = Vemk::GetWellBlackName(Vemk::GetWellType(GetXltypesAtPoint(at)));
    if (tJunction && cadhost::equalsNoCase(static_cast<LPCTSTR>(name), L"TkWell")) tJunction(turnAt, angle);
    return name;
}

void eraseWell(AcDbObjectId well) {
    CDimManager::DeleteDim(well);
    AcDbObjectPointer<AcDbEntity> entity(well, AcDb::kForWrite);
    if (entity.openStatus() == Acad::eOk) entity->erase();
}

void correctWell(AcDbObjectId id, const AcGePoint3d& at, double angle, TJunctionAngle tJunction) {
    AcDbObjectPointer<AcDbBlockReference> well(id, AcDb::kForRead);
    if (well.openStatus() != Acad::eOk) return;
    const CString current = Vemk::GetBlockName(well.object());
    const CString wanted = wellBlockAt(at, angle, tJunction, well->position());
    if (well->upgradeOpen() != Acad::eOk) return;
    const double scale = Vemk::GetWellScale();
    well->setRotation(angle);
    well->setScaleFactors(AcGeScale3d(scale, scale, scale));
    well->downgradeOpen();
    // Compared exactly: a block named with other letter cases is switched too,
    // which changes nothing but the name the reference points to.
    if (wanted != current) {
        well.close();
        const AcDbObjectId block = FindOrLoadWellBlock(wanted);
        if (block.isNull()) return;
        AcDbObjectPointer<AcDbBlockReference> again(id, AcDb::kForWrite);
        if (again.openStatus() != Acad::eOk) return;
        again->setBlockTableRecord(block);
        again.close();
        Vemk::FollowWellKind(id, Vemk::GetWellType(GetXltypesAtPoint(at)));
    } else {
        well.close();
    }
    CDimManager::UpdateDim(id);
}

}  // namespace

CArray<Vemk::Xltype> GetXltypesAtPoint(const AcGePoint3d& at) {
    CArray<Vemk::Xltype> kinds;
    const ArxDbgRbList filter(Vemk::BulidXlSelFilter());
    AcDbObjectIdArray routes;
    Vemk::FindEntAtPoint(at, filter.data(), Vemk::GetCtbl(), routes, -1);
    for (const AcDbObjectId& id : routes) {
        CVemkEntPointer<CVemkXL> route(id, AcDb::kForRead, false);
        if (!route.object() || !route->isOpen()) continue;
        if (route->IsKindOf(&CVemkPg::classCVemkPg))
            kinds.Add(Vemk::PgXl);
        else if (route->IsKindOf(&CVemkQg::classCVemkQg))
            kinds.Add(Vemk::QgXl);
    }
    return kinds;
}

AcDbObjectId InsertWellBlock(const AcGePoint3d& at, double angle, TJunctionAngle tJunction) {
    const CString name = wellBlockAt(at, angle, tJunction, at);
    AcDbObjectId id;
    if (!Vemk::InsertBlk(WellBlockFile(name), name, at, angle, Vemk::GetWellScale(), id, nullptr))
        return AcDbObjectId();
    return id;
}

void PlaceWellAt(const AcGePoint3d& at, double angle, TJunctionAngle tJunction) {
    AcGePoint3d inView = at;
    Vemk::PutPtInView(inView);
    AcDbObjectIdArray wells;
    Vemk::FindWell(at, wells, kWellTol);
    if (wells.isEmpty()) {
        const AcDbObjectId well = InsertWellBlock(at, angle, tJunction);
        if (!well.isNull()) Vemk::DefWell(well);
        QvAcadUiBase::updateScreen();
        return;
    }
    for (int i = 1; i < wells.length(); ++i) eraseWell(wells[i]);
    correctWell(wells[0], at, angle, tJunction);
}
