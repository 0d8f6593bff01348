/*
 * Holds a polyline's vertices, either as objects it owns in memory or as ids of database objects.
 * append and settle move vertices from memory into the owner's database. read, write, copyTo and
 * iterator visit the ids before the in-memory vertices. open and OpenForWrite open vertices as
 * parts of their owner, and only the ids are filed.
 */
#include "VertexList.h"

#include "AcDbDatabase.h"
#include "AcDbFiler.h"
#include "DbInternal.h"

#include <exception>
#include <memory>

namespace cadhost::curves {

// Deletes only the vertices still in memory; those in the database stay where they are.
VertexList::~VertexList() { forget(); }

void VertexList::forget() {
    for (AcDbVertex* vertex : mInMemory) delete vertex;
    mInMemory.clear();
    mIds.clear();
}

Acad::ErrorStatus VertexList::append(AcDbEntity& owner, AcDbVertex* vertex, AcDbObjectId* id) {
    if (!vertex) return Acad::eNullObjectPointer;
    if (AcDbDatabase* db = vertex->database()) {
        // A reader that keeps handles puts the vertex in first: take it as it is.
        if (db != owner.database()) return Acad::eWrongDatabase;
        // A vertex may join if it has no owner or the owner already owns it; one owned by another
        // object is refused.
        if (!vertex->ownerId().isNull() && vertex->ownerId() != owner.objectId()) return Acad::eAlreadyInDb;
        if (!owner.assertWriteEnabled()) return Acad::eNotOpenForWrite;
        if (Acad::ErrorStatus es = vertex->setOwnerId(owner.objectId()); es != Acad::eOk) return es;
        mIds.push_back(vertex->objectId());
        if (id) *id = vertex->objectId();
        return Acad::eOk;
    }
    // On this refusal, or any earlier one, the list has not taken the vertex, and it stays the
    // caller's.
    if (!owner.assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mInMemory.push_back(vertex);
    settle(owner);
    // With a database, settle has emptied mInMemory and the new id is last in mIds. Without one,
    // the vertex waits in memory with no id.
    if (id) *id = mInMemory.empty() ? mIds.back() : AcDbObjectId::kNull;
    return Acad::eOk;
}

void VertexList::settle(AcDbEntity& owner) {
    AcDbDatabase* db = owner.database();
    if (!db) return;
    for (AcDbVertex* vertex : mInMemory) {
        AcDbObjectId id;
        // A vertex the database refuses is deleted and dropped, so mInMemory can be cleared
        // wholesale afterwards.
        if (db->addAcDbObject(id, vertex) != Acad::eOk) {
            delete vertex;
            continue;
        }
        vertex->setOwnerId(owner.objectId());
        // Once it is owned, the vertex takes the owner's properties over its own layer and color,
        // and is then closed.
        vertex->setPropertiesFrom(&owner);
        vertex->close();
        mIds.push_back(id);
    }
    mInMemory.clear();
}

void VertexList::copyTo(VertexList& to) const {
    read([&](const AcDbVertex& vertex) {
        // Freed should the list have no room for it.
        std::unique_ptr<AcRxObject> made(vertex.clone());
        // Anything cloned that is not a vertex is freed by made.
        if (auto* copy = AcDbVertex::cast(made.get())) {
            to.mInMemory.push_back(copy);
            made.release();
        }
    });
}

// The vertices go with their polyline, whatever layer they are on.
Acad::ErrorStatus VertexList::eraseAll(bool erasing) {
    for (AcDbObjectId id : mIds) {
        AcDbObject* vertex = nullptr;
        // Erased vertices are opened too, so that unerasing reaches them. A vertex that will not
        // open is passed over, and eOk is still returned.
        if (DbAccess::openPartForWrite(id, vertex, true) != Acad::eOk) continue;
        vertex->erase(erasing);
        vertex->close();
    }
    return Acad::eOk;
}

Acad::ErrorStatus VertexList::open(const AcDbEntity& owner, AcDbObjectId id, AcDb::OpenMode mode, bool openErased,
                                   AcDbObject*& vertex) {
    const AcDbObject* found = peek<AcDbObject>(id.stub());
    // Only this owner's vertices opened for write take the part path. Reads, other objects and
    // owners outside a database open by the usual rules.
    if (mode != AcDb::kForWrite || !found || found->ownerId() != owner.objectId() || owner.objectId().isNull())
        return acdbOpenAcDbObject(vertex, id, mode, openErased);
    vertex = nullptr;
    // An owner open for write has answered its layer's lock already (or was
    // just made, as a copy is, wherever its layer is locked).
    if (!owner.isWriteEnabled())
        if (const auto* layer = peek<AcDbLayerTableRecord>(owner.layerId().stub()); layer && layer->isLocked())
            return Acad::eOnLockedLayer;
    return DbAccess::openPartForWrite(id, vertex, openErased);
}

VertexList::OpenForWrite::OpenForWrite(const std::vector<AcDbObjectId>& ids) {
    mVertices.reserve(ids.size());
    for (AcDbObjectId id : ids) {
        AcDbObject* part = nullptr;
        const Acad::ErrorStatus es = DbAccess::openPartForWrite(id, part);
        // Erased vertices are left out rather than treated as failures.
        if (es == Acad::eWasErased) continue;
        if (es != Acad::eOk) {
            mOk = false;
            // Vertices opened before the failure stay in mVertices, and the destructor closes
            // them.
            return;
        }
        auto* vertex = AcDbVertex::cast(part);
        if (!vertex) {
            part->close();
            mOk = false;
            return;
        }
        mVertices.push_back(vertex);
    }
}

// Every vertex is closed, whatever a close throws (a reactor's failure): the
// first throw goes on to the caller, unless something thrown before is
// already unwinding the scope (see closeOnLeaving).
VertexList::OpenForWrite::~OpenForWrite() noexcept(false) {
    std::exception_ptr thrown;
    for (AcDbVertex* vertex : mVertices) {
        try {
            vertex->close();
        } catch (...) {
            if (!thrown) thrown = std::current_exception();
        }
    }
    if (thrown && std::uncaught_exceptions() == 0) std::rethrow_exception(thrown);
}

AcDbObjectIterator* VertexList::iterator() const {
    std::vector<AcDbObjectIterator::Item> items;
    // Database ids come first, then in-memory vertices with a null id, matching read's order. The
    // caller deletes the iterator.
    for (AcDbObjectId id : mIds) items.push_back({id, nullptr});
    for (AcDbVertex* vertex : mInMemory) items.push_back({AcDbObjectId::kNull, vertex});
    auto* it = new AcDbObjectIterator(std::move(items));
    it->start();
    return it;
}

void VertexList::fileOut(AcDbDwgFiler* filer) const {
    // Only database ids are filed: a count, then each id as a hard ownership id. Vertices still in
    // memory are not filed.
    filer->writeUInt32(static_cast<Adesk::UInt32>(mIds.size()));
    for (AcDbObjectId id : mIds) filer->writeHardOwnershipId(id);
}

void VertexList::fileIn(AcDbDwgFiler* filer) {
    Adesk::UInt32 count = 0;
    filer->readUInt32(&count);
    mIds.clear();
    // Reading stops at the first filer error, so a bad count does not keep it going. The ids read
    // replace the old ones.
    for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
        AcDbHardOwnershipId id;
        filer->readHardOwnershipId(&id);
        mIds.push_back(id);
    }
}

}  // namespace cadhost::curves
