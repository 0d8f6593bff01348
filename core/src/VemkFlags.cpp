#include "Vemk.h"
#include "VemkData.h"
#include "VemkAttr.h"
#include "VemkEntXdata.h"

#include "AcDbEntityList.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "ArxDbgUtils.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// The barb of the mark's arrow and the default radius in drawing units.
constexpr double kBarbAngle = 0.34557519189487723;
constexpr double kDefaultRadius = 18.0;

AcGePoint2d polar(const AcGePoint2d& from, double angle, double distance) {
    return AcGePoint2d(from.x + distance * std::cos(angle), from.y + distance * std::sin(angle));
}

}  // namespace

void Vemk::DrawFlag(AcGePoint3d position, double size) {
    const double r = size > 0.01 ? size : kDefaultRadius;
    const AcGePoint2d centre(position.x, position.y);
    // Ours until the drawing takes it: memory may run out before (the layer
    // made) or as it is added.
    auto mark = std::make_unique<AcDbPolyline>();
    unsigned index = 0;
    mark->addVertexAt(index++, polar(centre, kBarbAngle, 0.18 * r));
    mark->addVertexAt(index++, centre);
    mark->addVertexAt(index++, polar(centre, kPi / 4, r));
    // Counting steps keeps the last angle (5π/2) from being lost to rounding.
    for (int step = 0; step <= 33; ++step) mark->addVertexAt(index++, polar(centre, kPi / 4 + step * kPi / 15, r));
    mark->setLayer(CreateLayer(L"jcjc", 5, nullptr));
    Acad::ErrorStatus es = Acad::eOk;
    try {
        es = ArxDbgUtils::addToCurrentSpace(mark.get());
    } catch (...) {
        if (mark->database()) mark.release();
        throw;
    }
    if (es != Acad::eOk) return;
    AcDbPolyline* added = mark.release();
    CVemkData::Instance().GetFlagEntIdArray().append(added->objectId());
    added->close();
}

void Vemk::ClearFlag() {
    AcDbObjectIdArray& flags = CVemkData::Instance().GetFlagEntIdArray();
    const AcDbObjectIdArray marks = flags;
    flags.setLogicalLength(0);
    for (int i = 0; i < marks.length(); ++i) {
        AcDbObjectPointer<AcDbEntity> mark(marks[i], AcDb::kForWrite);
        if (mark.openStatus() == Acad::eOk) mark->erase();
    }
}

void Vemk::WriteTempPgFlag(AcDbObjectId id) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
    if (entity.openStatus() == Acad::eOk) CVemkEntXdata::Set(entity.object(), vemk::kTempPgApp, 1, 0);
}
