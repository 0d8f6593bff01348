#include "AcDbLoader.h"

#include "DbInternal.h"

using cadhost::DbAccess;

namespace cadhost {

DbLoader::DbLoader(AcDbDatabase* db) : mDb(db) {
    mUndoWasDisabled = implOf(db).undoDisabled;
    implOf(db).undoDisabled = true;
}

DbLoader::~DbLoader() {
    if (!mFinished) implOf(mDb).undoDisabled = mUndoWasDisabled;
}

AcDbObjectId DbLoader::idOf(const AcDbHandle& handle) {
    AcDbObjectId id;
    mDb->getAcDbObjectId(id, true, handle);
    return id;
}

Acad::ErrorStatus DbLoader::add(AcDbObject* object, const AcDbHandle& handle, AcDbObjectId ownerId, AcDbObjectId& id) {
    Acad::ErrorStatus es = DbAccess::addObject(mDb, object, handle.value(), id);
    if (es != Acad::eOk) return es;
    DbAccess::owner(object) = ownerId.stub();
    object->close();
    return Acad::eOk;
}

Acad::ErrorStatus DbLoader::appendToTable(AcDbObjectId tableId, AcDbObjectId recordId) {
    auto* table = AcDbSymbolTable::cast(peek<AcDbObject>(tableId.stub()));
    if (!table || recordId.isNull()) return Acad::eInvalidInput;
    DbAccess::records(table).push_back(recordId.stub());
    return Acad::eOk;
}

Acad::ErrorStatus DbLoader::appendToBlock(AcDbObjectId blockId, AcDbObjectId entityId) {
    auto* block = AcDbBlockTableRecord::cast(peek<AcDbObject>(blockId.stub()));
    if (!block || entityId.isNull()) return Acad::eInvalidInput;
    DbAccess::entities(block).push_back(entityId.stub());
    return Acad::eOk;
}

Acad::ErrorStatus DbLoader::setDictionaryEntry(AcDbObjectId dictionaryId, const ACHAR* key, AcDbObjectId entryId) {
    auto* dict = AcDbDictionary::cast(peek<AcDbObject>(dictionaryId.stub()));
    if (!dict || !key || !*key || entryId.isNull()) return Acad::eInvalidInput;
    auto& entries = DbAccess::entries(dict);
    for (auto& e : entries) {
        if (equalNoCase(e.key, key)) {
            e.id = entryId.stub();
            return Acad::eOk;
        }
    }
    entries.push_back({key, entryId.stub()});
    return Acad::eOk;
}

void DbLoader::setRoot(Root root, AcDbObjectId id) {
    DatabaseImpl& impl = implOf(mDb);
    AcDbStub* s = id.stub();
    switch (root) {
    case Root::BlockTable: impl.blockTable = s; break;
    case Root::LayerTable: impl.layerTable = s; break;
    case Root::LinetypeTable: impl.linetypeTable = s; break;
    case Root::TextStyleTable: impl.textStyleTable = s; break;
    case Root::RegAppTable: impl.regAppTable = s; break;
    case Root::DimStyleTable: impl.dimStyleTable = s; break;
    case Root::ViewTable: impl.viewTable = s; break;
    case Root::UCSTable: impl.ucsTable = s; break;
    case Root::ViewportTable: impl.viewportTable = s; break;
    case Root::NamedObjects: impl.namedObjects = s; break;
    case Root::ModelSpace: impl.modelSpace = s; break;
    case Root::PaperSpace: impl.paperSpace = s; break;
    case Root::Clayer: impl.clayer = s; break;
    case Root::Textstyle: impl.textstyle = s; break;
    case Root::Celtype: impl.celtype = s; break;
    }
}

Acad::ErrorStatus DbLoader::finish(AcArray<AcDbHandle>* unresolved) {
    DatabaseImpl& impl = implOf(mDb);
    impl.mergeLateHandles();
    bool complete = true;
    for (AcDbStub* s : impl.byHandle) {
        if (s->object) continue;
        complete = false;
        if (unresolved) unresolved->append(AcDbHandle::fromValue(s->handle));
    }
    ensureDefaultDrawing(mDb);
    // The last entity is the newest one of model or paper space.
    impl.lastEntity = nullptr;
    for (AcDbStub* space : {impl.modelSpace, impl.paperSpace}) {
        auto* btr = peek<AcDbBlockTableRecord>(space);
        if (!btr) continue;
        for (AcDbStub* e : DbAccess::entities(btr))
            if (e->object && !e->object->isErased() && (!impl.lastEntity || e->handle > impl.lastEntity->handle))
                impl.lastEntity = e;
    }
    impl.undoDisabled = mUndoWasDisabled;
    mFinished = true;
    return complete ? Acad::eOk : Acad::eBrokenHandle;
}

}  // namespace cadhost
