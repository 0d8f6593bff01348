/*
 * Implements a layout object: a name, the stub of the block record it lays out, and a tab order,
 * filed in that order. addToLayoutDict puts a layout that isn't yet in a database into that
 * database's layout dictionary under its name. It then points the block record back at the layout
 * with setLayoutId. buildDefaultLayouts does the same wiring directly for a new database's Model
 * and Layout1 layouts, tied to model space and paper space.
 */
#include "AcDbLayout.h"

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbDictionary.h"
#include "AcDbFiler.h"
#include "AcDbObjectPointer.h"
#include "DbInternal.h"

#include <memory>

using cadhost::DbAccess;

CADHOST_RX_DEFINE_CREATABLE(AcDbLayout, AcDbObject, L"LAYOUT", nullptr)

Acad::ErrorStatus AcDbLayout::getLayoutName(const ACHAR*& name) const {
    // The pointer points into mName and stays valid only until the name changes.
    name = mName.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayout::setLayoutName(const ACHAR* name) {
    if (!name || !*name) return Acad::eInvalidInput;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mName = name;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayout::setBlockTableRecordId(AcDbObjectId blockId) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mBlock = blockId.stub();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayout::addToLayoutDict(AcDbDatabase* db, AcDbObjectId blockId) {
    if (!db) return Acad::eNoDatabase;
    // Only a layout not yet in any database, with a name and a block, can be added.
    if (database()) return Acad::eAlreadyInDb;
    if (mName.empty() || blockId.isNull()) return Acad::eInvalidInput;
    AcDbDictionary* layouts = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(layouts, db->layoutDictionaryId(), AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    AcDbObjectId layoutId;
    if (layouts->has(mName.c_str())) {
        es = Acad::eDuplicateKey;
    } else {
        mBlock = blockId.stub();
        // The new layout goes after the existing entries, so with 2 layouts already present its
        // tab order is 2.
        mTabOrder = static_cast<int>(layouts->numEntries());
        es = layouts->setAt(mName.c_str(), this, layoutId);
    }
    // The dictionary is closed before the block is opened, whether the add succeeded or hit a
    // duplicate key.
    layouts->close();
    if (es != Acad::eOk) return es;
    // If the block can't be opened, the layout stays in the dictionary without the block pointing
    // back to it.
    AcDbObjectPointer<AcDbBlockTableRecord> block(blockId, AcDb::kForWrite);
    if ((es = block.openStatus()) != Acad::eOk) return es;
    return block->setLayoutId(layoutId);
}

void AcDbLayout::setTabOrder(int order) {
    if (assertWriteEnabled()) mTabOrder = order;
}

bool AcDbLayout::modelType() const {
    AcDbDatabase* db = database();
    // True only for a layout in a database whose block is that database's model space.
    return db && mBlock == db->modelSpaceId().stub();
}

Acad::ErrorStatus AcDbLayout::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbObject::dwgOutFields(f);
    f->writeString(mName);
    f->writeSoftPointerId(AcDbObjectId(mBlock));
    f->writeInt32(mTabOrder);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbLayout::dwgInFields(AcDbDwgFiler* f) {
    AcDbObject::dwgInFields(f);
    f->readString(mName);
    AcDbObjectId block;
    f->readSoftPointerId(&block);
    mBlock = block.stub();
    Adesk::Int32 order = 0;
    f->readInt32(&order);
    mTabOrder = order;
    return f->filerStatus();
}

namespace cadhost {

bool buildDefaultLayouts(AcDbDatabase* db, AcDbStub* layoutDictionary) {
    const DatabaseImpl& impl = implOf(db);
    const struct {
        const ACHAR* name;
        AcDbStub* block;
    } layouts[] = {{L"Model", impl.modelSpace}, {L"Layout1", impl.paperSpace}};
    // Model gets tab order 0 and Layout1 gets 1.
    int order = 0;
    for (const auto& l : layouts) {
        auto made = std::make_unique<AcDbLayout>();
        made->setLayoutName(l.name);
        made->setBlockTableRecordId(AcDbObjectId(l.block));
        made->setTabOrder(order++);
        AcDbObjectId id;
        // A failed add returns false at once, possibly after Model has already been added.
        if (DbAccess::addObject(db, made.get(), 0, id) != Acad::eOk) return false;  // never added: freed here
        AcDbLayout* layout = made.release();
        DbAccess::owner(layout) = layoutDictionary;
        // The entry is appended straight to the layout dictionary, with the dictionary as the
        // layout's owner.
        DbAccess::entries(static_cast<AcDbDictionary*>(layoutDictionary->object)).append(l.name, id.stub());
        layout->close();
        auto* btr = static_cast<AcDbBlockTableRecord*>(l.block->object);
        AcDbBlockTableRecord* open = nullptr;
        // A block that can't be opened is left without a layout id, and the layout still counts as
        // made.
        if (acdbOpenObject(open, btr->objectId(), AcDb::kForWrite) == Acad::eOk) {
            open->setLayoutId(id);
            open->close();
        }
    }
    return true;
}

}  // namespace cadhost
