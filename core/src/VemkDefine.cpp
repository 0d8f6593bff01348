/*
 * Makes picked entities into trenches, duct banks or wells. Curves are first converted to
 * lightweight polylines and the id is moved to the new one; the type manager then writes the type
 * mark. After that, the entity is opened as its typed class and gets its existing-line flag,
 * layer, line type, width and colour. A duct bank's colour stands for its existing state and its
 * elevation state, and GetPgElevStatus reads that colour back. CopyProperty copies attributes
 * between two routes or between two wells.
 */
#include "Vemk.h"
#include "VemkAttr.h"
#include "VemkEntPointer.h"
#include "VemkEntXdata.h"
#include "VemkTypeManage.h"
#include "VemkWell.h"
#include "VemkXL.h"

#include "AcDb2dPolyline.h"
#include "AcDbBlockReference.h"
#include "AcDbCurve.h"
#include "AcDbObjectPointer.h"
#include "AcDbPolyline.h"
#include "AdsResBuf.h"

#include <memory>

namespace {

constexpr const wchar_t* kQgLayer = L"电力设施－浅沟";
constexpr const wchar_t* kPgLayer = L"电力设施－排管";
constexpr const wchar_t* kWellLayer = L"电力设施－井类";
constexpr double kRouteWidth = 0.35;
constexpr double kPgLinetypeScale = 0.3;
constexpr Adesk::UInt16 kWellColor = 4;

// These are the same two colours GetPgElevStatus accepts for a duct bank whose elevations are set.
Adesk::UInt16 trenchColor(bool existing) { return existing ? 3 : 1; }

// A duct bank's colour says both its existing-line state and whether its
// end elevations are set.
Adesk::UInt16 ductBankColor(bool existing, bool elevationsSet) {
    if (existing) return elevationsSet ? 3 : 62;
    return elevationsSet ? 1 : 24;
}

// Any elevation at or below -9999999 counts as unset.
bool hasElevation(double value) { return value > -9999999; }

template <class T>
bool isOpen(const CVemkEntPointer<T>& pointer) {
    return pointer.object() && pointer->isOpen();
}

template <class Entity>
bool isA(const AcDbObjectId& id) {
    AcDbObjectPointer<Entity> entity(id, AcDb::kForRead);
    return entity.openStatus() == Acad::eOk;
}

void setRouteWidth(AcDbEntity* entity) {
    if (auto* polyline = AcDbPolyline::cast(entity)) {
        polyline->setConstantWidth(kRouteWidth);
        return;
    }
    // An old-style 2D polyline keeps its widths on each vertex, so every vertex is opened for
    // write and given both widths.
    auto* old = AcDb2dPolyline::cast(entity);
    if (!old) return;
    std::unique_ptr<AcDbObjectIterator> it(old->vertexIterator());
    for (; it && !it->done(); it->step()) {
        AcDb2dVertex* vertex = nullptr;
        if (old->openVertex(vertex, it->objectId(), AcDb::kForWrite) != Acad::eOk) continue;
        vertex->setStartWidth(kRouteWidth);
        vertex->setEndWidth(kRouteWidth);
        vertex->close();
    }
}

// Layer, line type (kept when it cannot be found) and width of a route.
void makeRouteLook(AcDbEntity* entity, const wchar_t* layer, const wchar_t* linetype) {
    const AcDbObjectId layerId = Vemk::GetLayer(layer);
    if (!layerId.isNull()) entity->setLayer(layerId);
    const AcDbObjectId linetypeId = Vemk::GetLineTypeId(linetype);
    if (!linetypeId.isNull()) entity->setLinetype(linetypeId);
    setRouteWidth(entity);
}

AcDbEntity* entityOf(const CVemkEnt& object) { return AcDbEntity::cast(object.getObject()); }

// A missing integer cannot be written back: in 16 bits the missing value
// would turn into a real-looking 13825. The target loses the attribute
// instead, so it reads as missing too.
void copyInt(CVemkEnt& target, const wchar_t* app, int value) {
    if (value == vemk::kMissingInt) CVemkEntXdata::DelAlL(target.getObject(), app);
    else vemk::WriteAttr(target.getObject(), app, value);
}

// Elevations, ZxFt and Gg are copied as read, even when they are unset; only Old goes through
// copyInt.
void copyRoute(const CVemkXL& from, CVemkXL& to) {
    to.writeStartElev(from.readStartElev());
    to.writeEndElev(from.readEndElev());
    to.writeZxFt(from.readZxFt());
    to.writeGg(from.readGg());
    copyInt(to, L"Old", from.readOld());
}

void copyWell(const CVemkWell& from, CVemkWell& to) {
    copyInt(to, L"Bh", from.readBh());
    to.writeZrbg(from.readZrbg());
    to.writeSjbg(from.readSjbg());
    copyInt(to, L"Type", from.readType());
}

}  // namespace

// Returns 1 when done. A curve that is not converted keeps its id. The function returns 0 for a
// non-curve, or when the entity will not open as a trench after its type was written; in that case
// the type mark stays.
int Vemk::DefQg(AcDbObjectId& id, bool existing) {
    if (!isA<AcDbCurve>(id)) return 0;
    const AcDbObjectId converted = CurveToLWPL(id);
    if (!converted.isNull()) id = converted;
    CVemkQg().GetTypeManager()->WriteType(id);
    CVemkEntPointer<CVemkQg> trench(id, AcDb::kForWrite, false);
    if (!isOpen(trench)) return 0;
    trench->writeOld(existing ? 1 : 0);
    AcDbEntity* entity = entityOf(*trench.object());
    makeRouteLook(entity, kQgLayer, L"Continuous");
    entity->setColorIndex(trenchColor(existing));
    return 1;
}

// An entity that is already a duct bank only gets its existing flag rewritten, and its colour is
// worked out again from its elevation state. For example, a new bank with both elevations set and
// colour 1 marked existing: GetPgElevStatus still sees colour 1 and gives true, so the colour
// becomes 3.
int Vemk::DefPg(AcDbObjectId& id, bool existing) {
    {
        CVemkEntPointer<CVemkPg> ductBank(id, AcDb::kForWrite, false);
        if (isOpen(ductBank)) {
            ductBank->writeOld(existing ? 1 : 0);
            // Closed here because the two status calls open the same entity again, one of them for
            // write.
            ductBank->close();
            SetPgElevStatus(id, GetPgElevStatus(id));
            return 1;
        }
    }
    if (!isA<AcDbCurve>(id)) return 0;
    const AcDbObjectId converted = CurveToLWPL(id);
    if (!converted.isNull()) id = converted;
    CVemkPg().GetTypeManager()->WriteType(id);
    {
        CVemkEntPointer<CVemkPg> ductBank(id, AcDb::kForWrite, false);
        if (!isOpen(ductBank)) return 0;
        ductBank->writeOld(existing ? 1 : 0);
        AcDbEntity* entity = entityOf(*ductBank.object());
        entity->setLinetypeScale(kPgLinetypeScale);
        makeRouteLook(entity, kPgLayer, L"DASHED");
    }
    // A new duct bank starts with its elevations marked unset: colour 62 when existing, else 24.
    SetPgElevStatus(id, false);
    return 1;
}

// Only block references qualify, and the id is never changed.
int Vemk::DefWell(AcDbObjectId id) {
    if (!isA<AcDbBlockReference>(id)) return 0;
    CVemkWell().GetTypeManager()->WriteType(id);
    CVemkEntPointer<CVemkWell> well(id, AcDb::kForWrite, false);
    if (!isOpen(well)) return 0;
    AcDbEntity* entity = entityOf(*well.object());
    const AcDbObjectId layerId = GetLayer(kWellLayer);
    if (!layerId.isNull()) entity->setLayer(layerId);
    entity->setColorIndex(kWellColor);
    return 1;
}

bool Vemk::CopyProperty(AcDbObjectId source, AcDbObjectId target) {
    // The same id on both sides copies nothing and gives false.
    if (source == target) return false;
    CVemkEntPointer<CVemkEnt> from(source, AcDb::kForRead, false);
    CVemkEntPointer<CVemkEnt> to(target, AcDb::kForWrite, false);
    if (!isOpen(from) || !isOpen(to)) return false;
    // Both must be routes or both wells; a route paired with a well copies nothing and gives
    // false.
    const bool routes = from->IsKindOf(&CVemkXL::classCVemkXL) && to->IsKindOf(&CVemkXL::classCVemkXL);
    const bool wells = from->IsKindOf(&CVemkWell::classCVemkWell) && to->IsKindOf(&CVemkWell::classCVemkWell);
    if (routes) copyRoute(static_cast<const CVemkXL&>(*from.object()), static_cast<CVemkXL&>(*to.object()));
    if (wells) copyWell(static_cast<const CVemkWell&>(*from.object()), static_cast<CVemkWell&>(*to.object()));
    return routes || wells;
}

void Vemk::SetPgElevStatus(AcDbObjectId ductBankId, bool elevationsSet) {
    CVemkEntPointer<CVemkPg> ductBank(ductBankId, AcDb::kForWrite, false);
    if (!isOpen(ductBank)) return;
    entityOf(*ductBank.object())->setColorIndex(ductBankColor(ductBank->readOld() == 1, elevationsSet));
}

bool Vemk::GetPgElevStatus(AcDbObjectId ductBankId) {
    CVemkEntPointer<CVemkPg> ductBank(ductBankId, AcDb::kForRead, false);
    if (!isOpen(ductBank)) return false;
    const Adesk::UInt16 color = entityOf(*ductBank.object())->colorIndex();
    // Elevations alone are not enough: a bank whose colour is 62, 24 or any other colour reads as
    // unset.
    return hasElevation(ductBank->readStartElev()) && hasElevation(ductBank->readEndElev()) &&
           (color == 1 || color == 3);
}

bool Vemk::IsTempPg(AcDbObjectId ductBankId) {
    CVemkEntPointer<CVemkPg> ductBank(ductBankId, AcDb::kForRead, false);
    if (!isOpen(ductBank)) return false;
    // Any xdata under the temporary-bank application counts as the mark; the copy is freed
    // straight away.
    resbuf* mark = ductBank->getObject()->xData(vemk::kTempPgApp);
    const bool temporary = mark != nullptr;
    acutRelRb(mark);
    return temporary;
}
