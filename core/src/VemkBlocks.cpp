#include "Vemk.h"
#include "VemkSymbols.h"

#include "AcDbAttribute.h"
#include "AcDbBlockReference.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcDbSymbolTable.h"
#include "AcGeScale3d.h"
#include "ArxDbgUtils.h"

#include <memory>

namespace {

// The block's definition in db, read from path when missing. The side
// database is released either way, and a failed read or insert leaves no
// definition behind: an empty one would make every later well of that kind
// invisible.
AcDbObjectId defineBlock(AcDbDatabase* db, const CString& path, const CString& name) {
    AcDbObjectId id = vemk::symbolRecordId<AcDbBlockTable>(db, name);
    if (!id.isNull()) return id;
    auto source = std::make_unique<AcDbDatabase>(false, true);
    if (source->readDwgFile(path, _SH_DENYWR) != Acad::eOk) return AcDbObjectId();
    if (db->insert(id, name, source.get(), true) != Acad::eOk) return AcDbObjectId();
    return id;
}

// Attributes for the definition's non-constant attribute definitions,
// placed with the reference's whole transform and left empty.
void appendAttributes(AcDbBlockReference* ref, AcDbObjectId blockId) {
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForRead);
    if (block.openStatus() != Acad::eOk || !block->hasAttributeDefinitions()) return;
    AcDbBlockTableRecordIterator* iterator = nullptr;
    if (block->newIterator(iterator) != Acad::eOk) return;
    // Freed however the loop ends: memory may run out in it.
    const std::unique_ptr<AcDbBlockTableRecordIterator> it(iterator);
    const AcGeMatrix3d transform = ref->blockTransform();
    for (; !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        if (auto* definition = AcDbAttributeDefinition::cast(entity); definition && !definition->isConstant()) {
            auto* attribute = new AcDbAttribute;
            attribute->setAttributeFromBlock(definition, transform);
            attribute->setTextString(L"");
            if (ref->appendAttribute(attribute) == Acad::eOk) attribute->close();
            else delete attribute;
        }
        entity->close();
    }
}

}  // namespace

int Vemk::InsertBlk(const CString& path, CString blockName, AcGePoint3d position, double rotation, double scale,
                    AcDbObjectId& refId, const wchar_t* layer) {
    AcDbObjectId layerId;
    if (layer) layerId = GetLayer(layer);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db || path.IsEmpty() || blockName.IsEmpty()) return 0;
    const AcDbObjectId blockId = defineBlock(db, path, blockName);
    if (blockId.isNull()) return 0;

    auto* ref = new AcDbBlockReference(position, blockId);
    ref->setScaleFactors(AcGeScale3d(scale));
    ref->setRotation(rotation);
    if (ArxDbgUtils::addToCurrentSpace(ref, db) != Acad::eOk) {
        delete ref;
        return 0;
    }
    refId = ref->objectId();
    if (!layerId.isNull()) ref->setLayer(layerId);
    appendAttributes(ref, blockId);
    ref->close();
    return 1;
}

bool Vemk::GetBlkInsertPoint(const AcDbObjectId& id, AcGePoint3d& position) {
    AcDbObjectPointer<AcDbBlockReference> ref(id, AcDb::kForRead);
    if (ref.openStatus() != Acad::eOk) return false;
    position = ref->position();
    return true;
}
