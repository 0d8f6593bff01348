/*
 * Helpers the duct-bank commands share: a filtered duct-bank selection, a slope read as fall over
 * plan length, end elevations written from a slope, a well's ground elevation, check marks on
 * layer "jcjc" and the label refresh. ApplyPipeSlope opens each duct bank for write and closes it,
 * then sets its status and refreshes its labels, stopping at the first refresh that fails.
 * DrawCheckMark's two pieces go through addOnCheckLayer, which owns each new entity until the
 * drawing takes it.
 */
#include "ductbanks/PipeSlope.h"

#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AcDbText.h"
#include "AcEdDisplay.h"
#include "AdsPoint.h"
#include "ArxDbgUtils.h"
#include "DUDIR.h"
#include "DimManager.h"
#include "QvRbList.h"
#include "QvSelSet.h"
#include "Vemk.h"
#include "VemkEntPointer.h"
#include "VemkWell.h"
#include "VemkXL.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr const wchar_t* kCheckLayer = L"jcjc";
constexpr int kCheckMarkColour = 4;

// On layer "jcjc", made with the check marks' colour when missing (an
// existing one keeps its own).
void addOnCheckLayer(AcDbEntity* entity) {
    // The unique_ptr deletes the entity if adding it to the current space fails; after success the
    // drawing owns it, so it is released and closed.
    std::unique_ptr<AcDbEntity> owned(entity);
    const AcDbObjectId layer = Vemk::CreateLayer(kCheckLayer, kCheckMarkColour, nullptr);
    if (ArxDbgUtils::addToCurrentSpace(owned.get()) != Acad::eOk) return;
    owned->setLayer(layer);
    owned.release()->close();
}

}  // namespace

bool SelectDuctBanks(AcDbObjectIdArray& ducts) {
    const CQvRbList filter(Vemk::BulidPgSelFilter());
    CQvSelSet selection;
    // A return of 2 from userSelect gives false at once; otherwise an empty array also gives
    // false.
    if (selection.userSelect(L"\n选择排管:", nullptr, filter.data()) == 2) return false;
    selection.asArray(ducts);
    return !ducts.isEmpty();
}

bool GetPipeSlope(AcDbObjectId duct, double& slope) {
    CVemkEntPointer<CVemkPg> pg(duct, AcDb::kForRead, false);
    if (!pg.object() || !pg->isOpen()) return false;
    const double start = pg->readStartElev(), end = pg->readEndElev(), length = pg->readLong();
    if (!Vemk::IsValidData(start) || !Vemk::IsValidData(end) || !(length > 0)) return false;
    // Example: start 10.0, end 9.4 and length 200 give 0.003.
    slope = std::fabs(end - start) / length;
    return true;
}

void ApplyPipeSlope(const AcDbObjectIdArray& ducts, double slope) {
    for (const AcDbObjectId& id : ducts) {
        {
            CVemkEntPointer<CVemkPg> pg(id, AcDb::kForWrite, false);
            if (!pg.object() || !pg->isOpen()) continue;
            const double start = pg->readStartElev(), end = pg->readEndElev(), length = pg->readLong();
            // A set start stays; only a missing one starts at 0.
            double from = start;
            if (!Vemk::IsValidData(start)) {
                from = 0;
                pg->writeStartElev(from);
            }
            // Start 10.0 with end 9.8, length 100 and slope 0.003 gives 9.7; with end 10.2 it
            // gives 10.3; equal ends fall.
            pg->writeEndElev(from >= end ? from - length * slope : from + length * slope);
        }
        Vemk::SetPgElevStatus(id, false);
        if (!RefreshChangedRouteLabels(id)) return;
    }
}

bool GetWellGroundElev(AcDbObjectId well, double& elevation) {
    CVemkEntPointer<CVemkWell> w(well, AcDb::kForRead, false);
    if (!w.object() || !w->isOpen()) return false;
    const double design = w->readSjbg();
    // Design ground wins over natural ground whenever it is set.
    if (Vemk::IsValidData(design)) {
        elevation = design;
        return true;
    }
    const double natural = w->readZrbg();
    if (!Vemk::IsValidData(natural)) return false;
    elevation = natural;
    return true;
}

void DrawCheckMark(const AcGePoint3d& at, const CString& text, double scale) {
    // Example: scale 500 gives k 0.5, a lead of 7.5 units at 45° and text 0.75 high; a text width
    // that cannot be measured counts as 15.
    const double k = scale / 1000;
    double width = 0;
    if (!QV::GetTextWidth(text, 1.5, width, 0.7)) width = 15;
    const ads_point p = {at.x, at.y, at.z};
    ads_point corner;
    acutPolar(p, std::numbers::pi * 0.25, 15 * k, corner);
    auto* lead = new AcDbPolyline;
    lead->addVertexAt(0, AcGePoint2d(at.x, at.y));
    lead->addVertexAt(1, AcGePoint2d(corner[0], corner[1]));
    lead->addVertexAt(2, AcGePoint2d(corner[0] + (width + 2) * k, corner[1]));
    addOnCheckLayer(lead);

    auto* label = new AcDbText;
    const AcGePoint3d anchor(corner[0] + (width * 0.5 + 1) * k, corner[1] + k, 0);
    label->setTextString(text);
    label->setHeight(1.5 * k);
    label->setWidthFactor(0.7);
    label->setHorizontalMode(AcDb::kTextCenter);
    label->setVerticalMode(AcDb::kTextBottom);
    label->setPosition(anchor);
    label->setAlignmentPoint(anchor);
    label->setTextStyle(acdbHostApplicationServices()->workingDatabase()->textstyle());
    addOnCheckLayer(label);
}

bool RefreshChangedRouteLabels(AcDbObjectId route) {
    {
        // The records are opened only to test them and are closed by this scope before UpdateDim.
        CDimManager records(route);
        if (records.openStatus() != Acad::eOk) {
            acutPrintf(L"标注自动更新没有成功!");
            return false;
        }
    }
    CDimManager::UpdateDim(route);
    return true;
}
