/*
 * Implements the custom-entity base. The drawer turns the host's stop-drawing answers into
 * drew-or-not answers, and the entity sends both drawing calls through drawEntity. Extents come
 * from replaying drawEntity into a recording context. Filing adds only a version after the base
 * entity's data, so a drawing written by a newer base loads as a proxy.
 */
#include "RidizIvEntity.h"

#include "AcDbExtents.h"
#include "AcDbFiler.h"
#include "AcGiWorldDraw.h"
#include "RecordingWorldDraw.h"

CADHOST_RX_DEFINE_NAMED(CRidizIvEntity, AcDbEntity, L"CRidizIvEntity", nullptr, nullptr, L"ZeDeduReda10")

namespace {

constexpr const ACHAR* kSubclass = L"CRidizIvEntity";
// DXF group of the version in the subclass data.
constexpr int kVersionGroup = 90;

// Registered when the library loads, so that the package's classes find
// their parent by name.
const bool registered = (CRidizIvEntity::rxInit(), true);

}  // namespace

// The host's primitives answer true when the drawing is to stop; the drawer
// answers whether it drew.
Adesk::Boolean CRidizIvDrawer::polyline(const AcGePoint3dArray& points) const {
    // Fewer than two points, or no drawing context, draws nothing and answers false.
    if (!m_mode || points.length() < 2) return false;
    return !m_mode->geometry().polyline(static_cast<Adesk::UInt32>(points.length()), points.asArrayPtr());
}

Adesk::Boolean CRidizIvDrawer::line(const AcGePoint3d& start, const AcGePoint3d& end) const {
    const AcGePoint3d points[2] = {start, end};
    return m_mode && !m_mode->geometry().polyline(2, points);
}

Adesk::Boolean CRidizIvDrawer::text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                    const AcGeVector3d& direction, double height, double widthFactor, double oblique,
                                    const ACHAR* text) const {
    return m_mode &&
           !m_mode->geometry().text(position, normal, direction, height, widthFactor, oblique, text ? text : L"");
}

// The world drawing is the whole drawing: no view changes it.
Adesk::Boolean CRidizIvEntity::worldDraw(AcGiWorldDraw* mode) {
    drawEntity(CRidizIvDrawer(mode));
    return true;
}

void CRidizIvEntity::viewportDraw(AcGiViewportDraw* mode) { drawEntity(CRidizIvDrawer(mode)); }

Acad::ErrorStatus CRidizIvEntity::getGeomExtents(AcDbExtents& extents) const {
    cadhost::RecordingWorldDraw recorded;
    // Drawn into a recording context rather than a display, only to collect outline segments.
    drawEntity(CRidizIvDrawer(&recorded));
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> segments;
    recorded.outline(segments);
    if (segments.empty()) return Acad::eInvalidExtents;
    AcDbExtents drawn;
    // The box holds every segment end: a line from (0,0,0) to (20,5,0) gives extents (0,0,0) to
    // (20,5,0).
    for (const auto& [start, end] : segments) {
        drawn.addPoint(start);
        drawn.addPoint(end);
    }
    extents = drawn;
    return Acad::eOk;
}

Acad::ErrorStatus CRidizIvEntity::dwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
    // The version follows the base entity's data; a derived class writes its own fields after this
    // call returns.
    filer->writeUInt32(kVersion);
    return filer->filerStatus();
}

Acad::ErrorStatus CRidizIvEntity::dwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    filer->readUInt32(&version);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // Base version 2 read here, where kVersion is 1, answers eMakeMeProxy, and the host then keeps
    // the object as a proxy.
    return version > kVersion ? Acad::eMakeMeProxy : Acad::eOk;
}

Acad::ErrorStatus CRidizIvEntity::dxfOutFields(AcDbDxfFiler* filer) const {
    if (Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer); es != Acad::eOk) return es;
    filer->writeItem(AcDb::kDxfSubclass, kSubclass);
    filer->writeUInt32(kVersionGroup, kVersion);
    return filer->filerStatus();
}

Acad::ErrorStatus CRidizIvEntity::dxfInFields(AcDbDxfFiler* filer) {
    if (Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer); es != Acad::eOk) return es;
    // The subclass marker must come first, then group 90 as the very next item; anything else is a
    // bad sequence.
    if (!filer->atSubclassData(kSubclass)) return Acad::eBadDxfSequence;
    resbuf rb{};
    if (filer->readItem(&rb) != Acad::eOk || rb.restype != kVersionGroup) return Acad::eBadDxfSequence;
    return static_cast<Adesk::UInt32>(rb.resval.rlong) > kVersion ? Acad::eMakeMeProxy : Acad::eOk;
}
