#include "Vemk.h"
#include "VemkLibraryDrawing.h"
#include "VemkSymbols.h"

#include "AcDbAttribute.h"
#include "AcDbBlockReference.h"
#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbObjectPointer.h"
#include "AcDbSymbolTable.h"
#include "AcGeScale3d.h"
#include "AcEdDisplay.h"
#include "ArxDbgUtils.h"
#include "DrawingFile.h"
#include "DxfFile.h"
#include "HostPath.h"
#include "TextEncoding.h"

#include <memory>

namespace {

CString hostSays(const std::string& reason) { return CString(cadhost::utf8ToWide(reason).c_str()); }

bool modelSpaceEmpty(AcDbDatabase* drawing) {
    AcDbObjectPointer<AcDbBlockTableRecord> model(drawing->modelSpaceId(), AcDb::kForRead);
    if (model.openStatus() != Acad::eOk) return true;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (model->newIterator(it) != Acad::eOk) return true;
    const bool empty = it->done();
    delete it;
    return empty;
}

// The library drawing read into drawing (an empty database) when it can
// become the block name; false with why otherwise.
bool readLibraryDrawing(const CString& path, const CString& name, AcDbDatabase* drawing, CString& why) {
    if (!cadhost::fileExists(cadhost::resolveDrawingPath(static_cast<LPCTSTR>(path)))) {
        why = L"文件不存在";
        return false;
    }
    // As written or not at all: its repairs would go unseen into every drawing it serves.
    if (drawing->readDwgFile(path, cadhost::DrawingRead::kAsWritten) != Acad::eOk ||
        cadhost::checkDxfNumbers(drawing) != Acad::eOk) {
        why = hostSays(cadhost::lastDxfError());
        return false;
    }
    if (modelSpaceEmpty(drawing)) {
        why = L"图中没有实体";
        return false;
    }
    if (!name.IsEmpty() && !vemk::symbolRecordId<AcDbBlockTable>(drawing, name).isNull()) {
        why = L"图中有同名图块" + name + L", 插入后图块将包含自身";
        return false;
    }
    return true;
}

// The block's definition in db, read from path when missing. The side
// database is released either way, and a refused drawing or a failed insert
// leaves no definition behind: an empty one would make every later well of
// that kind invisible.
AcDbObjectId defineBlock(AcDbDatabase* db, const CString& path, const CString& name) {
    AcDbObjectId id = vemk::symbolRecordId<AcDbBlockTable>(db, name);
    if (!id.isNull()) return id;
    auto source = std::make_unique<AcDbDatabase>(false, true);
    CString why;
    if (!readLibraryDrawing(path, name, source.get(), why)) {
        vemk::SayLibraryDrawingRefused(path, why);
        return AcDbObjectId();
    }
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

bool vemk::LibraryDrawingUsable(const CString& path, const CString& blockName, CString& why) {
    AcDbDatabase drawing(/*buildDefaultDrawing=*/false, /*noDocument=*/true);
    return readLibraryDrawing(path, blockName, &drawing, why);
}

void vemk::SayLibraryDrawingRefused(const CString& path, const CString& why) {
    const std::string onDisk = cadhost::resolveDrawingPath(static_cast<LPCTSTR>(path));
    acutPrintf(L"\n图块文件%s不能使用(%s)!", cadhost::bytesToWide(onDisk).c_str(), why.GetString());
}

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
