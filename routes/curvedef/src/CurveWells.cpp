/*
 * Keeps exactly one well at a route piece end. PlaceWellAt looks for wells within 0.5; when there
 * are none it inserts one through InsertWellBlock, otherwise it erases all but the first found and
 * corrects that one. The block name comes from the kinds of routes meeting at the point, and an
 * optional T-junction rule may change the angle, only for a "TkWell". Correction sets the rotation
 * and a uniform scale, then switches the block to the routes' well type.
 */
#include "CurveWells.h"

#include "AcDbBlockReference.h"
#include "AcDbObjectPointer.h"
#include "ArxDbgRbList.h"
#include "DimManager.h"
#include "NetworkWells.h"
#include "NoCase.h"
#include "QvAcadUiBase.h"
#include "WellBlocks.h"

namespace {

// How far from a piece end a well still counts as standing there.
constexpr double kWellTol = 0.5;

// The block of the routes at the point, and the angle a T-junction well takes.
CString wellBlockAt(const AcGePoint3d& at, double& angle, TJunctionAngle tJunction, const AcGePoint3d& turnAt) {
    // angle is in and out: the T-junction rule may overwrite it, and the caller goes on with the
    // changed value.
    const CString name = Vemk::GetWellBlackName(Vemk::GetWellType(RouteKindsAt(at)));
    // turnAt is the point handed to the rule: the well's own insertion point when correcting, the
    // piece end when inserting.
    if (tJunction && cadhost::equalsNoCase(static_cast<LPCTSTR>(name), L"TkWell")) tJunction(turnAt, angle);
    return name;
}

void eraseWell(AcDbObjectId well) {
    CDimManager::DeleteDim(well);
    AcDbObjectPointer<AcDbEntity> entity(well, AcDb::kForWrite);
    if (entity.openStatus() == Acad::eOk) entity->erase();
}

void correctWell(AcDbObjectId id, const AcGePoint3d& at, double angle, TJunctionAngle tJunction) {
    AcGePoint3d position;
    // A well whose insertion point cannot be read is left as found.
    if (!Vemk::GetBlkInsertPoint(id, position)) return;
    // Called for its effect on angle through the T-junction rule.
    wellBlockAt(at, angle, tJunction, position);
    {
        // The reference is closed at the end of this scope, before SwitchWellBlock works on it.
        AcDbObjectPointer<AcDbBlockReference> well(id, AcDb::kForWrite);
        if (well.openStatus() != Acad::eOk) return;
        const double scale = Vemk::GetWellScale();
        well->setRotation(angle);
        well->setScaleFactors(AcGeScale3d(scale, scale, scale));
    }
    bool changed = false;
    // On failure the labels are not redrawn here.
    if (!SwitchWellBlock(id, Vemk::GetWellType(RouteKindsAt(at)), changed)) return;
    // Turned and scaled even when its block stays: its label follows.
    if (!changed) CDimManager::UpdateDim(id);
}

}  // namespace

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
    // With 0.5, a well at (30.2, 0) counts as standing at (30, 0).
    Vemk::FindWell(at, wells, kWellTol);
    if (wells.isEmpty()) {
        const AcDbObjectId well = InsertWellBlock(at, angle, tJunction);
        // Only a block that was inserted is defined as a well; the screen is refreshed either way.
        if (!well.isNull()) Vemk::DefWell(well);
        QvAcadUiBase::updateScreen();
        return;
    }
    // Wells from index 1 on go with their labels, and the first found is corrected.
    for (int i = 1; i < wells.length(); ++i) eraseWell(wells[i]);
    correctWell(wells[0], at, angle, tJunction);
}
