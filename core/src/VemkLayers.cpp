/*
 * Finds or creates layers and linetypes in the working drawing. GetLayer makes sure a layer exists
 * and can be drawn on. CreateLayer only adds a layer that is missing, with a given colour and
 * linetype, and leaves an existing one unchanged. The dimension-layer helpers build on GetLayer.
 * GetLineTypeId loads a missing linetype from the installation's linetype file. Each returns a
 * null id when the database or a table cannot be reached.
 */
#include "Vemk.h"
#include "LinetypeFile.h"
#include "VemkSymbols.h"

#include "AcDbDatabase.h"
#include "AcDbEntity.h"
#include "NoCase.h"
#include "AcDbObjectPointer.h"
#include "AcDbSymbolTable.h"
#include "QvAcadBase.h"

namespace {

// Passed as colorIndex, keeps the default layer colour.
constexpr int kNoColor = -999999999;

AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// Adds a new thawed, on and unlocked layer; null id when it cannot.
AcDbObjectId addLayer(AcDbLayerTable* table, const wchar_t* name, int colorIndex, AcDbObjectId linetype) {
    // Until table->add succeeds, the record belongs to this function and is deleted on failure;
    // after that, the database owns it and it is only closed.
    auto* layer = new AcDbLayerTableRecord;
    AcDbObjectId id;
    if (layer->setName(name) != Acad::eOk) {
        delete layer;
        return id;
    }
    if (colorIndex != kNoColor) {
        AcCmColor color;
        color.setColorIndex(static_cast<Adesk::UInt16>(colorIndex));
        layer->setColor(color);
    }
    if (!linetype.isNull()) layer->setLinetypeObjectId(linetype);
    if (table->add(id, layer) != Acad::eOk) {
        delete layer;
        return AcDbObjectId();
    }
    layer->close();
    return id;
}

}  // namespace

AcDbObjectId Vemk::GetLayer(const CString& name) {
    AcDbDatabase* db = workingDb();
    AcDbLayerTable* table = nullptr;
    // Opened for write up front, since a missing layer is added to it.
    if (!db || db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
    AcDbObjectId id;
    if (table->getAt(name, id) != Acad::eOk) {
        // A missing layer is created with colour 7 and the default linetype.
        id = addLayer(table, name, 7, AcDbObjectId());
    } else {
        AcDbObjectPointer<AcDbLayerTableRecord> layer(id, AcDb::kForWrite);
        if (layer.openStatus() == Acad::eOk) {
            // An existing layer is unlocked and turned on, but its freeze state is left as it is.
            layer->setIsLocked(false);
            layer->setIsOff(false);
        }
    }
    table->close();
    return id;
}

AcDbObjectId Vemk::CreateLayer(const wchar_t* name, int colorIndex, const wchar_t* linetype) {
    AcDbDatabase* db = workingDb();
    if (!db || !name || !*name) return AcDbObjectId();
    // A null id here means the new layer keeps its default linetype.
    const AcDbObjectId linetypeId = vemk::symbolRecordId<AcDbLinetypeTable>(db, linetype);
    AcDbLayerTable* table = nullptr;
    // Opened for read; write access is taken only when the layer is missing, so an existing layer
    // keeps its colour and linetype.
    if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
    AcDbObjectId id;
    if (table->getAt(name, id) != Acad::eOk && table->upgradeOpen() == Acad::eOk)
        id = addLayer(table, name, colorIndex, linetypeId);
    table->close();
    return id;
}

namespace {
constexpr wchar_t kDimLayer[] = L"Kelvo-标注";
}  // namespace

void Vemk::GetDimLayerName(CString& name) {
    name = kDimLayer;
    // Also creates the dimension layer, or unlocks it and turns it on.
    GetLayer(name);
}

bool Vemk::IsOnDimLayer(const AcDbEntity* entity) {
    // The compare ignores case; a null entity or layer name gives false.
    return entity && entity->layer() && cadhost::equalsNoCase(entity->layer(), kDimLayer);
}

AcDbObjectId Vemk::GetLineTypeId(const CString& name) {
    AcDbDatabase* db = workingDb();
    if (!db || name.IsEmpty()) return AcDbObjectId();
    auto lookUp = [&]() { return vemk::symbolRecordId<AcDbLinetypeTable>(db, name); };
    const AcDbObjectId present = lookUp();
    // A linetype already in the drawing is returned without reading the file.
    if (!present.isNull()) return present;
    CString file;
    file.Format(L"%sacadiso.lin", static_cast<LPCTSTR>(QvApplication::Instance().GetInstallDir()));
    // If loading fails, the result is a null id; otherwise the id comes from a fresh look-up,
    // since loading does not return it.
    if (vemk::loadLinetype(db, name, file) != Acad::eOk) return AcDbObjectId();
    return lookUp();
}
