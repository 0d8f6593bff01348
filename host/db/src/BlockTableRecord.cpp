/*
 * Keeps a block's entities as a list of stubs and adds new entities to the database through
 * append. append checks the entity and makes room in the list first. It then adds the entity to
 * the database, sets its owner and list entry, and fills in the layer and linetype it lacks from
 * the database's current ones. For an entity appended as made, append also gives a polyline's
 * in-memory vertices back the properties they had before joining. The iterator walks the same list
 * by index: start and step move, then skip stubs with no object (and erased ones when asked), and
 * done means the index has left the list. Filing writes the origin, the layout pointer and the
 * comments, but never the entity list.
 */
#include <cwchar>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "AcDb2dPolyline.h"
#include "AcDb3dPolyline.h"
#include "AcDbFiler.h"
#include "AcDbObjectIterator.h"
#include "DbInternal.h"

using cadhost::DbAccess;

CADHOST_RX_DEFINE_CREATABLE(AcDbBlockTableRecord, AcDbSymbolTableRecord, L"BLOCK_RECORD", nullptr)

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* entity) {
    AcDbObjectId id;
    // The id lands in a local and is dropped, so the caller gets only the status.
    return appendAcDbEntity(id, entity);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& entityId, AcDbEntity* entity) {
    // true: a layer or linetype the entity lacks is taken from the database's current ones in
    // append.
    return append(entityId, entity, true);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntityAsMade(AcDbObjectId& entityId, AcDbEntity* entity) {
    // false: the entity keeps its properties as given, and so do an in-memory polyline's vertices.
    return append(entityId, entity, false);
}

namespace {

// A polyline's vertices held in memory take its properties as they join the
// database with it; a copy's have their own, given back once they joined.
class OwnVertexProperties {
public:
    // Only vertices not yet in a database (null id) are saved. For each one, a new object of the
    // same class takes a copy of its properties. An owner that is neither a 2d nor a 3d polyline
    // leaves the iterator empty, and nothing is saved.
    explicit OwnVertexProperties(const AcDbEntity* owner) {
        std::unique_ptr<AcDbObjectIterator> it;
        if (const auto* p = AcDb2dPolyline::cast(owner)) it.reset(p->vertexIterator());
        else if (const auto* p3 = AcDb3dPolyline::cast(owner)) it.reset(p3->vertexIterator());
        for (; it && !it->done(); it->step()) {
            AcDbEntity* vertex = it->entity();
            // Null vertices, and vertices that already have an id, keep whatever they have.
            if (!vertex || !it->objectId().isNull()) continue;
            std::unique_ptr<AcDbEntity> own(AcDbEntity::cast(vertex->isA()->create()));
            // A vertex whose class makes nothing castable to an entity is not saved and keeps what
            // joining gives it.
            if (!own) continue;
            own->setPropertiesFrom(vertex);
            saved_.emplace_back(vertex, std::move(own));
        }
    }
    // Vertices that have not joined a database are skipped. The saved copies are freed with this
    // object, after append returns.
    void giveBack() {
        for (auto& [vertex, own] : saved_) {
            if (!vertex->database()) continue;
            DbAccess::beginLinking(vertex);
            vertex->setPropertiesFrom(own.get());
            DbAccess::endLinking(vertex);
        }
    }

private:
    // Each pair is a vertex (not owned here) and an owned copy that holds that vertex's earlier
    // properties.
    std::vector<std::pair<AcDbEntity*, std::unique_ptr<AcDbEntity>>> saved_;
};

}  // namespace

Acad::ErrorStatus AcDbBlockTableRecord::append(AcDbObjectId& entityId, AcDbEntity* entity, bool currentProperties) {
    // Cleared first so that every failure return below leaves the caller a null id.
    entityId = AcDbObjectId::kNull;
    if (!entity) return Acad::eNullEntityPointer;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    AcDbDatabase* db = database();
    if (!db) return Acad::eNoDatabase;
    if (entity->database()) return Acad::eAlreadyInDb;
    // Room first: running out of it leaves the entity out of the database
    // (the caller's still), not in it but in no block.
    if (mEntities.size() == mEntities.capacity()) mEntities.reserve(mEntities.size() < 8 ? 8 : mEntities.size() * 2);
    std::optional<OwnVertexProperties> vertices;
    // Must come before addObject: the vertices join there and take the polyline's properties.
    if (!currentProperties) vertices.emplace(entity);
    Acad::ErrorStatus es = DbAccess::addObject(db, entity, 0, entityId);
    // On failure the entity stays outside the database and the id stays null.
    if (es != Acad::eOk) return es;
    // The entity's owner is this record, so the record must be in a database, which was checked
    // above.
    DbAccess::owner(entity) = objectId().stub();
    mEntities.push_back(entityId.stub());
    // Properties not set before take the database's current ones.
    cadhost::DatabaseImpl& impl = cadhost::implOf(db);
    // Only a null layer or linetype is filled in; one the caller set is kept.
    if (currentProperties && !DbAccess::layer(entity)) DbAccess::layer(entity) = impl.clayer;
    if (currentProperties && !DbAccess::linetype(entity)) DbAccess::setLinetype(entity, impl.celtype);
    DbAccess::applyClassDefaults(entity, db);
    // Runs after the class defaults, so the saved vertex properties are the last ones set.
    if (vertices) vertices->giveBack();
    if (!currentProperties) DbAccess::keepAsGiven(entity);
    // lastEntity is moved only for layout blocks and the two spaces, so an entity in an ordinary
    // block never becomes the one returned by AcDbDatabase::lastEntity.
    if (mLayout || objectId().stub() == impl.modelSpace || objectId().stub() == impl.paperSpace)
        impl.lastEntity = entityId.stub();
    DbAccess::notifyAppended(entity);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning,
                                                    bool skipDeleted) const {
    // The iterator is made with new and the caller owns it. The result is always eOk.
    iterator = new AcDbBlockTableRecordIterator(this);
    iterator->start(atBeginning, skipDeleted);
    return Acad::eOk;
}

bool AcDbBlockTableRecord::hasAttributeDefinitions() const {
    // If no class is registered under that name, the result is false. Empty stubs and erased
    // definitions do not count.
    AcRxClass* attdef = acrxFindAcRxClass(L"AcDbAttributeDefinition");
    if (!attdef) return false;
    for (AcDbStub* s : mEntities)
        if (s->object && !s->object->isErased() && s->object->isKindOf(attdef)) return true;
    return false;
}

// A layout erased, or never read from a file that named it, makes no layout block.
bool AcDbBlockTableRecord::isLayout() const {
    // A live layout object is enough. Without one, only a name that starts with the model or paper
    // space name (case ignored) counts.
    return (mLayout && mLayout->object && !mLayout->object->isErased()) ||
           cadhost::startsWithNoCase(name(), ACDB_MODEL_SPACE) || cadhost::startsWithNoCase(name(), ACDB_PAPER_SPACE);
}

// A '*' name that also passes isLayout, such as one of the spaces, is not anonymous.
bool AcDbBlockTableRecord::isAnonymous() const { return name()[0] == L'*' && !isLayout(); }

void AcDbBlockTableRecord::setOrigin(const AcGePoint3d& origin) {
    // If the record is not open for write, the origin is left unchanged and nothing is returned.
    if (assertWriteEnabled()) mOrigin = origin;
}

Acad::ErrorStatus AcDbBlockTableRecord::setLayoutId(AcDbObjectId layoutId) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mLayout = layoutId.stub();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setComments(const ACHAR* text) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    // Null text stores an empty string.
    mComments = text ? text : L"";
    return Acad::eOk;
}

// The entity list is not filed: membership follows the entities' own erased
// state, so undo never copies a whole space.
Acad::ErrorStatus AcDbBlockTableRecord::dwgOutFields(AcDbDwgFiler* f) const {
    // dwgInFields reads back in this same order: base fields, origin, layout pointer, comments.
    AcDbSymbolTableRecord::dwgOutFields(f);
    f->writePoint3d(mOrigin);
    f->writeSoftPointerId(AcDbObjectId(mLayout));
    f->writeString(mComments);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbBlockTableRecord::dwgInFields(AcDbDwgFiler* f) {
    AcDbSymbolTableRecord::dwgInFields(f);
    f->readPoint3d(&mOrigin);
    AcDbObjectId layout;
    f->readSoftPointerId(&layout);
    mLayout = layout.stub();
    f->readString(mComments);
    return f->filerStatus();
}

// --- iterator ---

void AcDbBlockTableRecordIterator::skip(bool forward, bool skipDeleted) {
    // Moves in the given direction until it reaches a stub with an object (not erased, if
    // skipDeleted is set) or leaves the list. Example: for [live, empty, erased, live], a forward
    // skip with skipDeleted from index 1 stops at 3.
    const int n = static_cast<int>(mRecord->mEntities.size());
    while (mIndex >= 0 && mIndex < n) {
        AcDbStub* s = mRecord->mEntities[static_cast<size_t>(mIndex)];
        if (s->object && (!skipDeleted || !s->object->isErased())) return;
        mIndex += forward ? 1 : -1;
    }
}

void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) {
    // Starting from the end of an empty list gives -1, which done() already treats as finished.
    mIndex = atBeginning ? 0 : static_cast<int>(mRecord->mEntities.size()) - 1;
    skip(atBeginning, skipDeleted);
}

bool AcDbBlockTableRecordIterator::done() const {
    // Finished whenever the index lies outside [0, size), at either end.
    return mIndex < 0 || mIndex >= static_cast<int>(mRecord->mEntities.size());
}

void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) {
    // Stepping past either end does nothing, so the index stays out of range.
    if (done()) return;
    mIndex += forward ? 1 : -1;
    skip(forward, skipDeleted);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& entityId) const {
    if (done()) return Acad::eIteratorDone;
    // Without skipDeleted the current stub can hold an erased object, and its id is still
    // returned.
    entityId = AcDbObjectId(mRecord->mEntities[static_cast<size_t>(mIndex)]);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& entity, AcDb::OpenMode mode,
                                                          bool openErasedEntity) const {
    entity = nullptr;
    AcDbObjectId id;
    if (Acad::ErrorStatus es = getEntityId(id); es != Acad::eOk) return es;
    return acdbOpenAcDbEntity(entity, id, mode, openErasedEntity);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(AcDbObjectId id) {
    // The search is linear over the whole list and ignores the skip rules, so it can land on an
    // erased or empty stub. If nothing is found, the index is left where it was.
    for (size_t i = 0; i < mRecord->mEntities.size(); ++i) {
        if (mRecord->mEntities[i] == id.stub()) {
            mIndex = static_cast<int>(i);
            return Acad::eOk;
        }
    }
    return Acad::eKeyNotFound;
}
