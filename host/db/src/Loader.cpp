/*
 * Fills a database straight from loaded data, writing its internal tables without the open, close
 * and undo paths. Constructing a DbLoader for loading turns undo off, marks the database as
 * loading and saves its header variables and handle seed. Callers then add objects under their
 * file handles and link them into tables, blocks, dictionaries and sub-entity lists. They set the
 * root pointers and end with finish() or abandon(). finish reports unresolved handles and finds
 * the newest entity; abandon deletes what was loaded and restores the saved state. If neither
 * runs, the destructor restores only the undo and loading flags; a kLookUp loader changes and
 * restores nothing.
 */
#include "AcDbLoader.h"

#include "AcDb2dPolyline.h"
#include "AcDb3dPolyline.h"
#include "AcDbAttribute.h"
#include "AcDbBlockReference.h"
#include "DbInternal.h"

using cadhost::DbAccess;

namespace cadhost {

// What abandon() gives back.
struct DbLoader::Saved {
    // Header variables and handle seed as they were before loading, put back by abandon().
    HeaderVarStore vars;
    std::uint64_t handseed = 1;
};

cadhost::PooledList<AcDbStub*>& DbAccess::attributes(AcDbBlockReference* r) { return r->mAttributes; }

void DbAccess::endLoading(AcDbObject* o) {
    // Clearing the open, modified and new bits makes a loaded object look stored and closed, so no
    // close of its own sends a modified notification for the load.
    o->mFlags &= static_cast<std::uint8_t>(~(AcDbObject::kWriteOpen | AcDbObject::kModified | AcDbObject::kNew));
    keepAsGiven(o);
}

void DbAccess::keepAsGiven(AcDbObject* o) {
    // A loaded text is not flagged for relayout; its fields stay as read.
    if (auto* text = AcDbText::cast(o)) text->mLayoutChanged = false;
}

DbLoader::DbLoader(AcDbDatabase* db, Use use) : mDb(db), mSaved(std::make_unique<Saved>()) {
    if (use == Use::kLookUp) {
        mFinished = true;  // nothing to give back
        return;
    }
    // Undo is switched off so loading writes no journal entries; the earlier setting is kept and
    // restored at the end.
    mUndoWasDisabled = implOf(db).undoDisabled;
    implOf(db).undoDisabled = true;
    implOf(db).loading = true;
    mSaved->vars = implOf(db).vars;
    mSaved->handseed = implOf(db).handseed;
}

DbLoader::~DbLoader() {
    if (mFinished) return;
    implOf(mDb).undoDisabled = mUndoWasDisabled;
    implOf(mDb).loading = false;
}

AcDbObjectId DbLoader::idOf(const AcDbHandle& handle) {
    AcDbObjectId id;
    // The true argument makes the lookup create an id for a handle not yet known, so forward
    // references get a stub that a later add fills; finish reports stubs that stay empty.
    mDb->getAcDbObjectId(id, true, handle);
    return id;
}

Acad::ErrorStatus DbLoader::add(AcDbObject* object, const AcDbHandle& handle, AcDbObjectId ownerId, AcDbObjectId& id) {
    // The object takes the handle from the file, not a newly allocated one.
    Acad::ErrorStatus es = DbAccess::addObject(mDb, object, handle.value(), id);
    if (es != Acad::eOk) return es;
    DbAccess::owner(object) = ownerId.stub();
    // The owner is written directly, not through changeOwner, so no undo record is made.
    DbAccess::endLoading(object);
    return Acad::eOk;
}

Acad::ErrorStatus DbLoader::appendToTable(AcDbObjectId tableId, AcDbObjectId recordId) {
    auto* table = AcDbSymbolTable::cast(peek<AcDbObject>(tableId.stub()));
    if (!table || recordId.isNull()) return Acad::eInvalidInput;
    // There is no duplicate check; records appear in the order of these calls.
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
    // An existing key is pointed at the new entry in place; a new key is appended.
    auto& entries = DbAccess::entries(dict);
    if (const int i = entries.find(std::wstring_view(key)); i >= 0)
        entries.setId(static_cast<std::size_t>(i), entryId.stub());
    else
        entries.append(key, entryId.stub());
    return Acad::eOk;
}

Acad::ErrorStatus DbLoader::appendDictionaryEntry(AcDbObjectId dictionaryId, const ACHAR* key, AcDbObjectId entryId) {
    auto* dict = AcDbDictionary::cast(peek<AcDbObject>(dictionaryId.stub()));
    if (!dict || !key || !*key || entryId.isNull()) return Acad::eInvalidInput;
    // The key lookup is skipped, so this is only for keys known to be absent; a repeated key would
    // be appended twice.
    DbAccess::entries(dict).append(key, entryId.stub());
    return Acad::eOk;
}

Acad::ErrorStatus DbLoader::amend(AcDbObjectId id, const std::function<void(AcDbObject&)>& change) {
    AcDbObject* object = peek<AcDbObject>(id.stub());
    if (!object) return Acad::eInvalidInput;
    // An object already open for write is refused, since the change runs outside the open and
    // close calls.
    if (object->isWriteEnabled()) return Acad::eWasOpenForWrite;
    DbAccess::beginLinking(object);
    change(*object);
    DbAccess::endLinking(object);
    return Acad::eOk;
}

Acad::ErrorStatus DbLoader::appendSubEntity(AcDbObjectId ownerId, AcDbObjectId entityId) {
    AcDbObject* owner = peek<AcDbObject>(ownerId.stub());
    AcDbObject* child = peek<AcDbObject>(entityId.stub());
    if (!owner || !child) return Acad::eInvalidInput;
    if (auto* reference = AcDbBlockReference::cast(owner)) {
        // A block reference takes only attributes; it lists and owns them directly, with no
        // linking step.
        if (!AcDbAttribute::cast(child)) return Acad::eWrongObjectType;
        DbAccess::attributes(reference).push_back(entityId.stub());
        DbAccess::owner(child) = ownerId.stub();
        return Acad::eOk;
    }
    // A polyline takes a vertex that is already in the database as it is.
    if (owner->isWriteEnabled() || child->isWriteEnabled()) return Acad::eWasOpenForWrite;
    DbAccess::beginLinking(owner);
    DbAccess::beginLinking(child);
    // This stays eWrongObjectType unless owner and child are a matching pair, so a 3d vertex under
    // a 2d polyline is refused.
    Acad::ErrorStatus es = Acad::eWrongObjectType;
    if (auto* poly2d = AcDb2dPolyline::cast(owner); poly2d && AcDb2dVertex::cast(child))
        es = poly2d->appendVertex(AcDb2dVertex::cast(child));
    else if (auto* poly3d = AcDb3dPolyline::cast(owner); poly3d && AcDb3dPolylineVertex::cast(child))
        es = poly3d->appendVertex(AcDb3dPolylineVertex::cast(child));
    // Linking ends in the reverse order of its start and on every path, so neither object is left
    // mid-link.
    DbAccess::endLinking(child);
    DbAccess::endLinking(owner);
    return es;
}

Acad::ErrorStatus DbLoader::setExtensionDictionary(AcDbObjectId objectId, AcDbObjectId dictionaryId) {
    AcDbObject* object = peek<AcDbObject>(objectId.stub());
    if (!object || dictionaryId.isNull()) return Acad::eInvalidInput;
    // makeExtras creates the side record when the object has none.
    DbAccess::makeExtras(object).extensionDictionary = dictionaryId.stub();
    return Acad::eOk;
}

void DbLoader::setRoot(Root root, AcDbObjectId id) {
    DatabaseImpl& impl = implOf(mDb);
    AcDbStub* s = id.stub();
    // Each root names one table, space or current setting; the id's stub is stored without a type
    // check.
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

Acad::ErrorStatus DbLoader::rehandle(const std::vector<std::pair<AcDbObjectId, AcDbHandle>>& moves) {
    DatabaseImpl& impl = implOf(mDb);
    // All moves are checked before any is applied: a null id, a null handle or a handle already
    // indexed fails the whole call with nothing changed.
    for (const auto& [id, handle] : moves)
        if (id.isNull() || handle.isNull() || impl.find(handle.value())) return Acad::eHandleInUse;
    for (const auto& [id, handle] : moves) impl.unindex(id.stub());
    for (const auto& [id, handle] : moves) {
        id.stub()->handle = handle.value();
        impl.index(id.stub());
    }
    // The stand-in handles no longer count.
    impl.lastHandle = 0;
    // lastHandle becomes the largest handle of any stub and the seed one above it: with handles 5,
    // 9 and 40, the next handle given out is 41.
    impl.forEachStub([&](AcDbStub* s) { impl.lastHandle = std::max(impl.lastHandle, s->handle); });
    impl.handseed = impl.lastHandle + 1;
    return Acad::eOk;
}

void DbLoader::setAsideUnresolved(AcArray<AcDbHandle>& unresolved) {
    DatabaseImpl& impl = implOf(mDb);
    std::vector<AcDbStub*> dangling;
    impl.forEachStub([&](AcDbStub* s) {
        // A stub without an object is a handle that was referred to but never loaded.
        if (!s->object) dangling.push_back(s);
    });
    if (dangling.empty()) return;
    for (AcDbStub* s : dangling) {
        unresolved.append(AcDbHandle::fromValue(s->handle));
        // Each such stub leaves the index and its handle goes to the caller.
        impl.unindex(s);
    }
    impl.lastHandle = 0;
    impl.forEachStub([&](AcDbStub* s) { impl.lastHandle = std::max(impl.lastHandle, s->handle); });
    // When the largest handle is the top 64-bit value the seed is left as it was, since adding one
    // would wrap to 0.
    if (impl.lastHandle != UINT64_MAX) impl.handseed = impl.lastHandle + 1;
}

Acad::ErrorStatus DbLoader::finish(AcArray<AcDbHandle>* unresolved) {
    DatabaseImpl& impl = implOf(mDb);
    // The index stops growing once loading is over, so its spare capacity is released.
    impl.byHandle.shrink_to_fit();
    bool complete = true;
    impl.forEachStub([&](AcDbStub* s) {
        if (s->object) return;
        complete = false;
        // Unresolved stubs are reported but kept, and complete becomes false.
        if (unresolved) unresolved->append(AcDbHandle::fromValue(s->handle));
    });
    // The result is kept because a failure here outranks an incomplete load in the return code.
    const bool defaults = ensureDefaultDrawing(mDb);
    // The last entity is the newest one of model or paper space.
    impl.lastEntity = nullptr;
    for (AcDbStub* space : {impl.modelSpace, impl.paperSpace}) {
        auto* btr = peek<AcDbBlockTableRecord>(space);
        if (!btr) continue;
        // The lists grew entity by entity: what they hold is all they need.
        auto& entities = DbAccess::entities(btr);
        entities.shrink_to_fit();
        // From the end, where the newest usually are: an object is looked at
        // (a cache miss each) only when its handle is the largest so far.
        for (auto it = entities.rbegin(); it != entities.rend(); ++it) {
            AcDbStub* e = *it;
            // Erased entities and stubs without an object are passed over; the largest handle
            // across both spaces wins.
            if ((!impl.lastEntity || e->handle > impl.lastEntity->handle) && e->object && !e->object->isErased())
                impl.lastEntity = e;
        }
    }
    // Undo and loading flags are restored before the watcher is told, so it sees the database in
    // its normal state.
    impl.undoDisabled = mUndoWasDisabled;
    impl.loading = false;
    // mFinished stops the destructor from restoring a second time.
    mFinished = true;
    if (impl.watcher) impl.watcher->drawingReplaced();
    // eOutOfRange when the defaults could not be made; otherwise eBrokenHandle when any stub
    // stayed unresolved.
    if (!defaults) return Acad::eOutOfRange;
    return complete ? Acad::eOk : Acad::eBrokenHandle;
}

void DbLoader::abandon() {
    DatabaseImpl& impl = implOf(mDb);
    // Each object is cut from its stub before deletion, so its destructor does not write back into
    // the stub.
    impl.stubs.forEach([](AcDbStub& s) {
        AcDbObject* o = s.object;
        s.object = nullptr;
        if (o) {
            DbAccess::stub(o) = nullptr;
            delete o;
        }
    });
    impl.stubs.detach();
    impl.byHandle.clear();
    impl.sparseHandles.clear();
    impl.lastHandle = 0;
    // The stub storage is moved to abandonedStubs instead of being freed.
    impl.abandonedStubs.push_back(std::move(impl.stubs));  // leaves impl.stubs empty
    // Every root and current pointer is cleared, since the stubs they named are out of the index.
    for (AcDbStub** root : {&impl.blockTable, &impl.layerTable, &impl.linetypeTable, &impl.textStyleTable,
                            &impl.regAppTable, &impl.dimStyleTable, &impl.viewTable, &impl.ucsTable,
                            &impl.viewportTable, &impl.namedObjects, &impl.modelSpace, &impl.paperSpace,
                            &impl.currentSpace, &impl.lastEntity, &impl.clayer, &impl.textstyle, &impl.celtype,
                            &impl.byLayerLinetypeFound})
        *root = nullptr;
    // Header variables and handle seed return to their values from before loading.
    impl.vars = mSaved->vars;
    impl.handseed = mSaved->handseed;
    impl.undoDisabled = mUndoWasDisabled;
    impl.loading = false;
    mFinished = true;
    if (impl.watcher) impl.watcher->drawingReplaced();
}

}  // namespace cadhost
