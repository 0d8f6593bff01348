#include "AcDbLayout.h"

#include "AcDbFiler.h"
#include "DbInternal.h"

using cadhost::DbAccess;

CADHOST_RX_DEFINE_CREATABLE(AcDbLayout, AcDbObject, L"LAYOUT", nullptr)

Acad::ErrorStatus AcDbLayout::getLayoutName(const ACHAR*& name) const {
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

void AcDbLayout::setTabOrder(int order) {
    if (assertWriteEnabled()) mTabOrder = order;
}

bool AcDbLayout::modelType() const {
    AcDbDatabase* db = database();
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

void buildDefaultLayouts(AcDbDatabase* db, AcDbStub* layoutDictionary) {
    const DatabaseImpl& impl = implOf(db);
    const struct {
        const ACHAR* name;
        AcDbStub* block;
    } layouts[] = {{L"Model", impl.modelSpace}, {L"Layout1", impl.paperSpace}};
    int order = 0;
    for (const auto& l : layouts) {
        auto* layout = new AcDbLayout;
        layout->setLayoutName(l.name);
        layout->setBlockTableRecordId(AcDbObjectId(l.block));
        layout->setTabOrder(order++);
        AcDbObjectId id;
        DbAccess::addObject(db, layout, 0, id);
        DbAccess::owner(layout) = layoutDictionary;
        DbAccess::entries(static_cast<AcDbDictionary*>(layoutDictionary->object)).push_back({l.name, id.stub()});
        layout->close();
        auto* btr = static_cast<AcDbBlockTableRecord*>(l.block->object);
        AcDbBlockTableRecord* open = nullptr;
        if (acdbOpenObject(open, btr->objectId(), AcDb::kForWrite) == Acad::eOk) {
            open->setLayoutId(id);
            open->close();
        }
    }
}

}  // namespace cadhost
