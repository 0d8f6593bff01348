#include "AcDbLayoutManager.h"

#include <string>

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbDictionary.h"
#include "AcDbLayout.h"
#include "AcDbObjectPointer.h"

namespace {
AcDbDatabase* orWorking(AcDbDatabase* db) { return db ? db : acdbHostApplicationServices()->workingDatabase(); }

// "*Paper_Space0", "*Paper_Space1" ...: the first name the block table lacks.
std::wstring freePaperBlockName(AcDbBlockTable* table) {
    for (int n = 0;; ++n) {
        std::wstring name = std::wstring(ACDB_PAPER_SPACE) + std::to_wstring(n);
        if (!table->has(name.c_str())) return name;
    }
}

// A new paper block in the block table (closed); a null id on failure.
AcDbObjectId addPaperBlock(AcDbDatabase* db) {
    AcDbObjectId id;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return id;
    auto* block = new AcDbBlockTableRecord;
    block->setName(freePaperBlockName(table).c_str());
    if (table->add(id, block) == Acad::eOk) block->close();
    else delete block;
    table->close();
    return id;
}
}  // namespace

AcDbLayoutManager* AcDbHostApplicationServices::layoutManager() const {
    static AcDbLayoutManager manager;
    return &manager;
}

AcDbObjectId AcDbLayoutManager::findLayoutNamed(const ACHAR* name, AcDbDatabase* db) const {
    AcDbObjectId id;
    db = orWorking(db);
    if (!db || !name) return id;
    AcDbDictionary* layouts = nullptr;
    if (acdbOpenObject(layouts, db->layoutDictionaryId(), AcDb::kForRead) != Acad::eOk) return id;
    layouts->getAt(name, id);
    layouts->close();
    return id;
}

Acad::ErrorStatus AcDbLayoutManager::createLayout(const ACHAR* name, AcDbObjectId& layoutId, AcDbObjectId& blockId,
                                                  AcDbDatabase* db) {
    db = orWorking(db);
    if (!db) return Acad::eNoDatabase;
    if (!name || !*name) return Acad::eInvalidInput;
    if (!findLayoutNamed(name, db).isNull()) return Acad::eDuplicateKey;
    AcDbDictionary* layouts = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(layouts, db->layoutDictionaryId(), AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    blockId = addPaperBlock(db);
    auto* layout = new AcDbLayout;
    layout->setLayoutName(name);
    layout->setBlockTableRecordId(blockId);
    layout->setTabOrder(static_cast<int>(layouts->numEntries()));
    es = blockId.isNull() ? Acad::eInvalidInput : layouts->setAt(name, layout, layoutId);
    layouts->close();
    if (es != Acad::eOk) {
        delete layout;
        return es;
    }
    layout->close();
    AcDbBlockTableRecord* block = nullptr;
    if ((es = acdbOpenObject(block, blockId, AcDb::kForWrite)) != Acad::eOk) return es;
    block->setLayoutId(layoutId);
    block->close();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayoutManager::setCurrentLayout(const ACHAR* name, AcDbDatabase* db) {
    db = orWorking(db);
    if (!db) return Acad::eNoDatabase;
    AcDbLayout* layout = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(layout, findLayoutNamed(name, db), AcDb::kForRead);
    if (es != Acad::eOk) return es == Acad::eNullObjectId ? Acad::eKeyNotFound : es;
    const AcDbObjectId blockId = layout->getBlockTableRecordId();
    layout->close();
    return db->setCurrentSpaceId(blockId);
}
