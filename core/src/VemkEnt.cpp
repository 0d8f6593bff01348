/*
 * Wraps one database object for CVemkObj: Open resolves an id or ads_name and keeps the object
 * only when the owned type manager accepts it, and close hands it back. Each wrapper owns its own
 * type manager, cloned on copy and deleted with it. makeBaseProp puts an entity on the layer its
 * class names, making that layer when missing.
 */
#include "VemkEnt.h"

#include "AcDbDatabase.h"
#include "AcDbEntity.h"
#include "AcDbSymbolTable.h"
#include "VemkAttr.h"
#include "VemkTypeManage.h"

VEMK_IMPLEMENT_RUNTIME(CVemkEnt, &CVemkObj::classCVemkObj, nullptr)

using vemk::CacheUnlessMissing;

namespace {

// Passed as a colour, it leaves a new layer on its default colour; retBasePropLayerColor returns
// it when a class names no colour.
constexpr int kDefaultColor = -999999999;

// The layer of that name in the entity's drawing, made when missing.
bool ensureLayer(AcDbDatabase* db, const CString& name, int color, const CString& lineType) {
    AcDbLayerTable* table = nullptr;
    if (!db || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return false;
    bool exists = table->has(name);
    // Only a missing layer needs the table for write; if the upgrade fails, nothing is made and
    // false is returned.
    if (!exists && table->upgradeOpen() == Acad::eOk) {
        auto* layer = new AcDbLayerTableRecord;
        layer->setName(name);
        if (color != kDefaultColor) {
            AcCmColor c;
            c.setColorIndex(static_cast<Adesk::UInt16>(color));
            layer->setColor(c);
        }
        if (!lineType.IsEmpty()) {
            AcDbLinetypeTable* lineTypes = nullptr;
            if (db->getLinetypeTable(lineTypes, AcDb::kForRead) == Acad::eOk) {
                AcDbObjectId lineTypeId;
                if (lineTypes->getAt(lineType, lineTypeId) == Acad::eOk) layer->setLinetypeObjectId(lineTypeId);
                lineTypes->close();
            }
        }
        if (table->add(layer) == Acad::eOk) {
            layer->close();
            exists = true;
        } else {
            // Not added to the table, so still owned here and deleted; exists stays false.
            delete layer;
        }
    }
    table->close();
    return exists;
}

}  // namespace

CVemkEnt::CVemkEnt() = default;

// The type manager is cloned so that each wrapper deletes only its own; m_pObj is not copied.
CVemkEnt::CVemkEnt(const CVemkEnt& other)
    : CVemkObj(other),
      m_strLayerName(other.m_strLayerName),
      m_id(other.m_id),
      m_pTypeManage(other.m_pTypeManage ? other.m_pTypeManage->Clone() : nullptr) {}

CVemkEnt& CVemkEnt::operator=(const CVemkEnt& other) {
    if (this == &other) return *this;
    SetTypeManager(other.m_pTypeManage ? other.m_pTypeManage->Clone() : nullptr);
    m_id = other.m_id;
    m_strLayerName = other.m_strLayerName;
    return *this;
}

CVemkEnt::~CVemkEnt() {
    close();
    delete m_pTypeManage;
}

int CVemkEnt::Open(AcDb::OpenMode mode, int openErased) {
    if (!m_id.isValid()) return 0;
    return Open(m_id, mode, openErased);
}

int CVemkEnt::Open(const AcDbObjectId& id, AcDb::OpenMode mode, int openErased) {
    // Any held object is released before the new open, even when that open then fails.
    close();
    AcDbObject* object = nullptr;
    // Only openErased equal to 1 lets an erased object be opened.
    if (acdbOpenAcDbObject(object, id, mode, openErased == 1) != Acad::eOk) return 0;
    // An object the type manager rejects, or any object when there is no type information, is
    // closed again and 0 returned.
    if (!IsObj(object)) {
        object->close();
        return 0;
    }
    m_pObj = object;
    return 1;
}

int CVemkEnt::Open(const ads_name name, AcDb::OpenMode mode, int openErased) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk) return 0;
    return Open(id, mode, openErased);
}

int CVemkEnt::close() {
    AcDbObject* object = m_pObj;
    m_pObj = nullptr;
    if (!object) return 1;
    // A database-resident object is closed; one with a null id belongs to this wrapper and is
    // deleted.
    if (!object->objectId().isNull()) return object->close() == Acad::eOk ? 1 : 0;
    delete object;
    return 1;
}

int CVemkEnt::makeBaseProp() { return makeBaseProp(getObject()); }

int CVemkEnt::makeBaseProp(AcDbObject* object) {
    AcDbEntity* entity = AcDbEntity::cast(object);
    if (!entity) return 0;
    const CString layer = retBasePropLayerName();
    // A class naming no layer leaves the entity where it is and still reports success.
    if (layer.IsEmpty()) return 1;
    AcDbDatabase* db = entity->database();
    // An entity not yet in a drawing gets its layer made in the working database.
    if (!db) db = acdbHostApplicationServices()->workingDatabase();
    if (!ensureLayer(db, layer, retBasePropLayerColor(), retBasePropLayerLineType())) return 0;
    return entity->setLayer(layer) == Acad::eOk ? 1 : 0;
}

CVemkEnt* CVemkEnt::Clone() const { return new CVemkEnt(*this); }

bool CVemkEnt::IsHaveTypeInfo() const {
    if (!m_pTypeManage) return false;
    // One class record spells one name: asked for every entity a search finds,
    // the names are spelt only for two different records.
    if (m_pTypeManage->GetRunType() == GetRuntimeClass()) return true;
    return m_pTypeManage->GetTypeName() == CVemkTypeManage::GetTypeNameFromRunType(GetRuntimeClass());
}

bool CVemkEnt::IsObj(const AcDbObject* object) const { return IsHaveTypeInfo() && m_pTypeManage->Is(object); }

CString CVemkEnt::readLayerName() const {
    const AcDbEntity* entity = AcDbEntity::cast(m_pObj);
    return entity ? CString(entity->layer()) : CString();
}

int CVemkEnt::writeLayerName(const wchar_t*) { return 0; }

int CVemkEnt::upDateLayerName() { return CacheUnlessMissing(readLayerName(), CString(), m_strLayerName); }

bool CVemkEnt::IsCadTypeOk(const AcDbObject*) const { return true; }

CString CVemkEnt::retBasePropLayerName() const { return CString(); }

int CVemkEnt::retBasePropLayerColor() const { return kDefaultColor; }

CString CVemkEnt::retBasePropLayerLineType() const { return CString(); }

void CVemkEnt::SetTypeManager(CVemkTypeManage* manager) {
    // Setting the same manager again must not delete it.
    if (manager == m_pTypeManage) return;
    delete m_pTypeManage;
    m_pTypeManage = manager;
}
