// Copying a side database's model space into this one as a block definition.
// Objects are copied through their own filers; every reference read back is
// translated: symbol table records by name (copied when missing), nested
// blocks by name (copied with their entities when missing), owned objects
// (attributes) copied along, anything else dropped.

#include <memory>
#include <unordered_map>

#include "AcDbFiler.h"
#include "AdsResBuf.h"
#include "DbInternal.h"

using cadhost::DbAccess;
using cadhost::MemoryDwgFiler;

namespace {
// A throwaway block record supplies the naming rules: a name is valid when its setName accepts it.
bool validBlockName(const ACHAR* name) {
    if (!name || !*name) return false;
    auto* probe = new AcDbBlockTableRecord;
    const bool ok = probe->setName(name) == Acad::eOk;
    delete probe;
    return ok;
}

class Copier {
public:
    // mMap pairs each source stub with its target stub, so a source object referenced several
    // times maps to a single target object.
    Copier(AcDbDatabase* source, AcDbDatabase* target) : mSource(source), mTarget(target) {}

    // A copy of the object added to the target (owner left to the caller).
    AcDbStub* copy(AcDbObject* src) {
        // The copy is made from the source object's runtime class. A created object that isn't an
        // AcDbObject is deleted, and nullptr is returned.
        AcRxObject* made = src->isA()->create();
        std::unique_ptr<AcDbObject> dst(AcDbObject::cast(made));
        if (!dst) {
            delete made;
            return nullptr;
        }
        std::vector<AcDbStub*> owned;
        // One memory filer carries the source out and back in. On the way in, the id mapper
        // translates every id and collects the hard-owned objects copied along.
        MemoryDwgFiler filer(AcDb::kCopyFiler, mSource);
        filer.setIdMapper([this, &owned](AcDbObjectId id, MemoryDwgFiler::IdRole role) {
            AcDbObjectId mapped = map(id, role);
            if (role == MemoryDwgFiler::IdRole::HardOwnership && !mapped.isNull()) owned.push_back(mapped.stub());
            return mapped;
        });
        src->dwgOutFields(&filer);
        dst->dwgInFields(&filer);
        // Applications named in the copy's xdata are registered in the target before the copy is
        // added.
        registerApps(dst.get());
        AcDbObjectId id;
        if (DbAccess::addObject(mTarget, dst.get(), 0, id) != Acad::eOk) return nullptr;  // never added: freed here
        // Owned objects were copied before their owner existed in the target, so they are re-owned
        // by it now.
        for (AcDbStub* s : owned)
            if (s->object) DbAccess::owner(s->object) = id.stub();
        dst.release()->close();
        // The mapping is recorded here, so later references to this source object reuse the copy.
        mMap[src->objectId().stub()] = id.stub();
        return id.stub();
    }

    // Copies the entities of a source block into a target block.
    void copyEntities(AcDbBlockTableRecord* from, AcDbBlockTableRecord* into) {
        for (AcDbStub* s : DbAccess::entities(from)) {
            // Unloaded or erased entities, and entities that fail to copy, are left out.
            if (!s->object || s->object->isErased()) continue;
            AcDbStub* made = copy(s->object);
            if (!made) continue;
            DbAccess::owner(made->object) = into->objectId().stub();
            // The target block owns the copy and appends it to its entity list before it is
            // announced as appended.
            DbAccess::entities(into).push_back(made);
            DbAccess::notifyAppended(made->object);
        }
    }

private:
    AcDbObjectId map(AcDbObjectId id, MemoryDwgFiler::IdRole role) {
        AcDbStub* s = id.stub();
        // Null ids and ids from other databases pass through unchanged.
        if (!s || cadhost::databaseOf(s) != mSource) return id;
        if (auto it = mMap.find(s); it != mMap.end()) return AcDbObjectId(it->second);
        AcDbObject* o = s->object;
        if (!o) return AcDbObjectId::kNull;
        // Block records are tested before other symbol table records so they go through mapBlock.
        if (auto* btr = AcDbBlockTableRecord::cast(o)) return AcDbObjectId(mapBlock(btr));
        if (auto* rec = AcDbSymbolTableRecord::cast(o)) return AcDbObjectId(mapRecord(rec));
        // Hard-owned objects are copied along unless they are erased. Every other reference
        // becomes null.
        if (role == MemoryDwgFiler::IdRole::HardOwnership && !o->isErased()) return AcDbObjectId(copy(o));
        return AcDbObjectId::kNull;
    }

    AcDbSymbolTable* targetTableOf(AcDbSymbolTableRecord* rec) {
        auto* sourceTable = AcDbSymbolTable::cast(cadhost::peek<AcDbObject>(rec->ownerId().stub()));
        if (!sourceTable) return nullptr;
        const cadhost::DatabaseImpl& t = cadhost::implOf(mTarget);
        for (AcDbStub* table : {t.layerTable, t.linetypeTable, t.textStyleTable, t.regAppTable, t.dimStyleTable,
                                t.viewTable, t.ucsTable, t.viewportTable, t.blockTable}) {
            auto* candidate = cadhost::peek<AcDbSymbolTable>(table);
            // The target table is the one whose class matches the record's owning table. A record
            // not owned by a symbol table maps to nothing.
            if (candidate && candidate->isA() == sourceTable->isA()) return candidate;
        }
        return nullptr;
    }

    // The target's record of the same name, copied over when missing.
    AcDbStub* mapRecord(AcDbSymbolTableRecord* rec) {
        AcDbSymbolTable* table = targetTableOf(rec);
        if (!table) return nullptr;
        AcDbStub* found = DbAccess::findRecord(table, rec->name(), false);
        if (!found) {
            found = copy(rec);
            if (!found) return nullptr;
            DbAccess::owner(found->object) = table->objectId().stub();
            // A missing record is copied, given the matching target table as owner, and appended
            // to its record list.
            DbAccess::records(table).push_back(found);
        }
        mMap[rec->objectId().stub()] = found;
        return found;
    }

    AcDbStub* mapBlock(AcDbBlockTableRecord* btr) {
        const cadhost::DatabaseImpl& s = cadhost::implOf(mSource);
        const cadhost::DatabaseImpl& t = cadhost::implOf(mTarget);
        // Model space and paper space map to the target's own and are never copied.
        if (btr->objectId().stub() == s.modelSpace) return t.modelSpace;
        if (btr->objectId().stub() == s.paperSpace) return t.paperSpace;
        auto* table = cadhost::peek<AcDbSymbolTable>(t.blockTable);
        AcDbStub* found = table ? DbAccess::findRecord(table, btr->name(), false) : nullptr;
        if (found) {
            mMap[btr->objectId().stub()] = found;
            return found;
        }
        // copy records the mapping before copyEntities runs, so an entity that refers back to its
        // own block finds the new block instead of copying it again.
        found = copy(btr);
        // Without a target block table, the copied record is returned with no owner set and no
        // entities.
        if (!found || !table) return found;
        DbAccess::owner(found->object) = table->objectId().stub();
        DbAccess::records(table).push_back(found);
        copyEntities(btr, static_cast<AcDbBlockTableRecord*>(found->object));
        return found;
    }

    // Xdata names the applications: the target must know them.
    void registerApps(AcDbObject* o) {
        // The xdata list is released at the end with acutRelRb.
        resbuf* xdata = o->xData();
        for (resbuf* rb = xdata; rb; rb = rb->rbnext) {
            // Only application-name groups count, and names already in the target are skipped.
            if (rb->restype != AcDb::kDxfRegAppName) continue;
            auto* apps = cadhost::peek<AcDbSymbolTable>(cadhost::implOf(mTarget).regAppTable);
            if (!apps || DbAccess::findRecord(apps, rb->resval.rstring, false)) continue;
            auto rec = std::make_unique<AcDbRegAppTableRecord>();
            rec->setName(rb->resval.rstring);
            AcDbObjectId id;
            if (DbAccess::addObject(mTarget, rec.get(), 0, id) != Acad::eOk) continue;  // never added: freed here
            // The new record is owned by the target's application table and listed there.
            DbAccess::owner(rec.get()) = apps->objectId().stub();
            DbAccess::records(apps).push_back(id.stub());
            rec.release()->close();
        }
        acutRelRb(xdata);
    }

    AcDbDatabase* mSource;
    AcDbDatabase* mTarget;
    std::unordered_map<AcDbStub*, AcDbStub*> mMap;
};
}  // namespace

// The last argument is ignored.
Acad::ErrorStatus AcDbDatabase::insert(AcDbObjectId& blockId, const ACHAR* blockName, AcDbDatabase* source, bool) {
    blockId = AcDbObjectId::kNull;
    // The block id is cleared first, so it is null on every failure. A null source, or a database
    // inserted into itself, is refused.
    if (!source || source == this) return Acad::eInvalidInput;
    // Names beginning with '*' are refused on top of the usual block-name rules.
    if (!validBlockName(blockName) || blockName[0] == L'*') return Acad::eInvalidBlockName;
    auto* from = cadhost::peek<AcDbBlockTableRecord>(cadhost::implOf(source).modelSpace);
    auto* table = cadhost::peek<AcDbSymbolTable>(mImpl->blockTable);
    if (!from || !table) return Acad::eMissingSymbolTable;
    // Every object of the source at most, and the block: known to fit before
    // anything changes, so that an insert is never made in part.
    if (!mImpl->canGive(static_cast<std::uint64_t>(source->numObjects()) + 1)) return Acad::eOutOfRange;

    // A block of that name is filled (its old contents erased); otherwise one is made.
    AcDbStub* target = DbAccess::findRecord(table, blockName, false);
    // Entities already in the block are flagged erased and announced. Each is journaled first when
    // recording.
    if (target) {
        for (AcDbStub* s : DbAccess::entities(static_cast<AcDbBlockTableRecord*>(target->object))) {
            AcDbObject* o = s->object;
            if (!o || o->isErased()) continue;
            if (mImpl->recording()) mImpl->journal->recordErased(o);
            DbAccess::setErasedFlag(o, true);
            DbAccess::notifyErased(o, true);
        }
    } else {
        // The new record is added to the database, owned by the block table and listed there, then
        // closed and announced.
        auto made = std::make_unique<AcDbBlockTableRecord>();
        made->setName(blockName);
        AcDbObjectId id;
        if (const Acad::ErrorStatus es = DbAccess::addObject(this, made.get(), 0, id); es != Acad::eOk) return es;
        AcDbBlockTableRecord* btr = made.release();
        DbAccess::owner(btr) = mImpl->blockTable;
        DbAccess::records(table).push_back(id.stub());
        btr->close();
        DbAccess::notifyAppended(btr);
        target = id.stub();
    }
    auto* into = static_cast<AcDbBlockTableRecord*>(target->object);
    if (mImpl->recording()) mImpl->journal->recordModified(into);
    // The block's origin becomes the source's INSBASE.
    DbAccess::setOrigin(into, source->insbase());
    // Only source model space entities are copied here. Anything they refer to is pulled in by the
    // Copier as needed.
    Copier(source, this).copyEntities(from, into);
    blockId = AcDbObjectId(target);
    return Acad::eOk;
}
