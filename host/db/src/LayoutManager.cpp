/*
 * Creates, finds and activates named paper-space layouts. A null database argument means the
 * host's working database. A layout is found by name in the database's layout dictionary.
 * createLayout refuses a duplicate name, adds a new paper block to the block table and links a new
 * layout to that block. setCurrentLayout makes the layout's block the current space. One manager
 * instance serves every caller.
 */
#include "AcDbLayoutManager.h"

#include <string>

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbDictionary.h"
#include "AcDbLayout.h"
#include "AcDbObjectPointer.h"

namespace {
// A null database falls back to the working database, which may itself be null; callers check the
// result.
AcDbDatabase* orWorking(AcDbDatabase* db) { return db ? db : acdbHostApplicationServices()->workingDatabase(); }

// A new paper block in the block table (closed); a null id on failure.
AcDbObjectId addPaperBlock(AcDbDatabase* db) {
    AcDbObjectId id;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return id;
    auto* block = new AcDbBlockTableRecord;
    block->setName(ACDB_PAPER_SPACE);  // the table numbers it
    // On success the table holds the record and only closing is needed; on failure the record was
    // never handed over, so it is deleted and id stays null.
    if (table->add(id, block) == Acad::eOk) block->close();
    else delete block;
    table->close();
    return id;
}
}  // namespace

AcDbLayoutManager* AcDbHostApplicationServices::layoutManager() const {
    // Function-local static: built on the first call and shared by all later ones.
    static AcDbLayoutManager manager;
    return &manager;
}

AcDbObjectId AcDbLayoutManager::findLayoutNamed(const ACHAR* name, AcDbDatabase* db) const {
    AcDbObjectId id;
    db = orWorking(db);
    if (!db || !name) return id;
    AcDbDictionary* layouts = nullptr;
    if (acdbOpenObject(layouts, db->layoutDictionaryId(), AcDb::kForRead) != Acad::eOk) return id;
    // getAt leaves id null when the name is absent, which callers read as not found.
    layouts->getAt(name, id);
    layouts->close();
    return id;
}

Acad::ErrorStatus AcDbLayoutManager::createLayout(const ACHAR* name, AcDbObjectId& layoutId, AcDbObjectId& blockId,
                                                  AcDbDatabase* db) {
    db = orWorking(db);
    if (!db) return Acad::eNoDatabase;
    if (!name || !*name) return Acad::eInvalidInput;
    // A name already in the layout dictionary stops here, before any block is made.
    if (!findLayoutNamed(name, db).isNull()) return Acad::eDuplicateKey;
    blockId = addPaperBlock(db);
    if (blockId.isNull()) return Acad::eInvalidInput;
    auto* layout = new AcDbLayout;
    layout->setLayoutName(name);
    const Acad::ErrorStatus es = layout->addToLayoutDict(db, blockId);
    if (es != Acad::eOk) {
        delete layout;
        return es;
    }
    layoutId = layout->objectId();
    layout->close();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayoutManager::setCurrentLayout(const ACHAR* name, AcDbDatabase* db) {
    db = orWorking(db);
    if (!db) return Acad::eNoDatabase;
    AcDbLayout* layout = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(layout, findLayoutNamed(name, db), AcDb::kForRead);
    // A name that finds nothing gives a null id, whose open fails with eNullObjectId; that is
    // reported as eKeyNotFound.
    if (es != Acad::eOk) return es == Acad::eNullObjectId ? Acad::eKeyNotFound : es;
    const AcDbObjectId blockId = layout->getBlockTableRecordId();
    // The layout is closed before switching space, so it is not left open for read.
    layout->close();
    return db->setCurrentSpaceId(blockId);
}
