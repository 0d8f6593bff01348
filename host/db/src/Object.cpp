/*
 * Implements the base database object: opening and closing, erasing, reactors, extension
 * dictionaries, filing, cloning and extended data. Each object keeps a flags byte, a reader count
 * and one mSide word. mSide holds either a bare xdata blob or, tagged by its low bit, a pointer to
 * an ObjectExtras record. That record holds the blob, reactors, persistent reactors and the
 * extension dictionary, and it is created on demand and dropped once empty. Xdata is kept packed,
 * a 32-bit size followed by the groups, and is edited in place or rebuilt one application run at a
 * time. openObject allows one writer or up to 65535 readers.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "AcDbFiler.h"
#include "AcGeMatrix3d.h"
#include "AdsResBuf.h"
#include "BlockPool.h"
#include "DbInternal.h"
#include "TextEncoding.h"

using cadhost::DbAccess;
using cadhost::freeXDataBlob;
using cadhost::ObjectExtras;

CADHOST_RX_DEFINE(AcDbObject, AcRxObject)
CADHOST_RX_DEFINE(AcDbObjectReactor, AcRxObject)

namespace {
// Bits of the flags byte: kNew suppresses the modified notification on close, and kEntity marks
// objects subject to the locked-layer test.
constexpr std::uint8_t kWriteOpen = 1, kErased = 2, kModified = 4, kNew = 8, kNotifying = 16, kEntity = 32;

bool onLockedLayer(const AcDbObject* o) {
    if (!DbAccess::isEntity(o)) return false;
    const auto* layer = cadhost::peek<AcDbLayerTableRecord>(static_cast<const AcDbEntity*>(o)->layerId().stub());
    // Only entities sit on a layer; a layer that cannot be found counts as unlocked.
    return layer && layer->isLocked();
}

cadhost::UndoJournal* journalFor(const AcDbObject* o) {
    AcDbDatabase* db = o->database();
    if (!db) return nullptr;
    cadhost::DatabaseImpl& impl = cadhost::implOf(db);
    // Null unless the database is recording, so callers skip undo work outside recording.
    return impl.recording() ? impl.journal.get() : nullptr;
}

}  // namespace

void cadhost::DbAccess::changeOwner(AcDbObject* o, AcDbStub* owner) {
    if (o->mOwner == owner) return;
    // The journal is written only for objects in a database, and only when the owner actually
    // changes.
    if (o->mStub)
        if (cadhost::UndoJournal* j = journalFor(o)) j->recordModified(o);
    o->mOwner = owner;
}

namespace {

std::uint32_t blobSize(const unsigned char* blob) {
    std::uint32_t n = 0;
    // The prefix is copied out rather than read through a cast; a null blob has size 0.
    if (blob) std::memcpy(&n, blob, sizeof n);
    return n;
}

constexpr double kOne = 1.0;
}  // namespace

namespace cadhost {

ObjectExtras::~ObjectExtras() { freeXDataBlob(xdata); }

bool ObjectExtras::empty() const {
    // The scale is compared bit for bit with 1.0, so only an exact 1.0 counts as the default. The
    // xdata blob is not checked because it moves back into mSide when the extras are dropped.
    return reactors.empty() && persistentReactors.empty() && !extensionDictionary && !path && !linetype &&
           std::memcmp(&linetypeScale, &kOne, sizeof kOne) == 0;
}

unsigned char* newXDataBlob(const char* packed, std::uint32_t size) {
    // Layout: a 4-byte size, then that many bytes, so a size of 3 takes 7 bytes from the pool.
    auto* blob = static_cast<unsigned char*>(poolAllocate(size + sizeof size));
    std::memcpy(blob, &size, sizeof size);
    std::memcpy(blob + sizeof size, packed, size);
    return blob;
}

void freeXDataBlob(unsigned char* blob) noexcept {
    // The blob is freed with the same size it was allocated with, read back from its prefix.
    if (blob) poolFree(blob, blobSize(blob) + sizeof(std::uint32_t));
}

void DbAccess::replaceXData(AcDbObject* o, unsigned char* blob) {
    if (ObjectExtras* x = extras(o)) {
        freeXDataBlob(x->xdata);
        x->xdata = blob;
        return;
    }
    // Without extras, mSide holds the blob pointer itself, low bit clear, so it is freed and
    // replaced in place.
    freeXDataBlob(reinterpret_cast<unsigned char*>(o->mSide));
    o->mSide = reinterpret_cast<std::uintptr_t>(blob);
}

ObjectExtras& DbAccess::makeExtras(AcDbObject* o) {
    if (ObjectExtras* x = extras(o)) return *x;
    auto* x = new ObjectExtras;
    // The blob moves from mSide into the extras, and mSide then holds the extras pointer with its
    // low bit set, which is how the two uses are told apart.
    x->xdata = reinterpret_cast<unsigned char*>(o->mSide);
    o->mSide = reinterpret_cast<std::uintptr_t>(x) | 1;
    return *x;
}

void DbAccess::dropExtrasIfEmpty(AcDbObject* o) {
    ObjectExtras* x = extras(o);
    if (!x || !x->empty()) return;
    // This is the reverse of makeExtras: the blob returns to mSide before the extras are deleted.
    o->mSide = reinterpret_cast<std::uintptr_t>(x->xdata);
    x->xdata = nullptr;
    delete x;
}

void DbAccess::setErasedFlag(AcDbObject* o, bool erased) {
    if (erased) o->mFlags |= kErased;
    else o->mFlags &= static_cast<std::uint8_t>(~kErased);
}

bool DbAccess::isEntity(const AcDbObject* o) { return (o->mFlags & kEntity) != 0; }
void DbAccess::markEntity(AcDbObject* o) { o->mFlags |= kEntity; }

void DbAccess::noteChange(AcDbObject* o) {
    if (AcDbDatabase* db = o->database())
        if (ChangeWatcher* watcher = implOf(db).watcher.get()) watcher->objectChanged(o->mStub);
}

void DbAccess::notifyModified(AcDbObject* o) {
    noteChange(o);
    if (ObjectExtras* x = extras(o)) {
        // Lists are copied before the calls, so a reactor that adds or removes reactors during its
        // callback does not disturb the loop.
        const std::vector<AcDbObjectReactor*> reactors = x->reactors;
        for (AcDbObjectReactor* r : reactors) r->modified(o);
        // Persistent reactors are called only while their object is loaded and not erased.
        const std::vector<AcDbStub*> persistent = x->persistentReactors;
        for (AcDbStub* s : persistent)
            if (s->object && !s->object->isErased()) s->object->modified(o);
    }
    // Database reactors hear of the change after the object's own reactors.
    if (AcDbDatabase* db = o->database()) {
        const std::vector<AcDbDatabaseReactor*> reactors = implOf(db).reactors;
        for (AcDbDatabaseReactor* r : reactors) r->objectModified(db, o);
    }
}

void DbAccess::notifyErased(AcDbObject* o, bool erasing) {
    noteChange(o);
    if (ObjectExtras* x = extras(o)) {
        const std::vector<AcDbObjectReactor*> reactors = x->reactors;
        for (AcDbObjectReactor* r : reactors) r->erased(o, erasing);
        const std::vector<AcDbStub*> persistent = x->persistentReactors;
        for (AcDbStub* s : persistent)
            if (s->object && !s->object->isErased()) s->object->erased(o, erasing);
    }
    if (AcDbDatabase* db = o->database()) {
        const std::vector<AcDbDatabaseReactor*> reactors = implOf(db).reactors;
        for (AcDbDatabaseReactor* r : reactors) r->objectErased(db, o, erasing);
    }
}

void DbAccess::notifyAppended(AcDbObject* o) {
    noteChange(o);
    if (AcDbDatabase* db = o->database()) {
        const std::vector<AcDbDatabaseReactor*> reactors = implOf(db).reactors;
        for (AcDbDatabaseReactor* r : reactors) r->objectAppended(db, o);
    }
}

}  // namespace cadhost

AcDbObject::AcDbObject() = default;

AcDbObject::~AcDbObject() {
    if (ObjectExtras* x = DbAccess::extras(this)) {
        // goodbye is sent from a copy of the list, since a reactor may detach itself during the
        // call.
        const std::vector<AcDbObjectReactor*> reactors = x->reactors;
        for (AcDbObjectReactor* r : reactors) r->goodbye(this);
    }
    // A reactor may have removed itself, and so the extras.
    if (ObjectExtras* x = DbAccess::extras(this)) delete x;
    else freeXDataBlob(reinterpret_cast<unsigned char*>(mSide));
    mSide = 0;
    // The stub forgets the object only if it still points here, so a stub already given to another
    // object is left alone.
    if (mStub && mStub->object == this) mStub->object = nullptr;
}

// Objects come from the pool, and the sized delete hands poolFree the same size.
void* AcDbObject::operator new(std::size_t size) { return cadhost::poolAllocate(size); }
void AcDbObject::operator delete(void* object, std::size_t size) noexcept { cadhost::poolFree(object, size); }

Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId ownerId) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mOwner = ownerId.stub();
    return Acad::eOk;
}

AcDbDatabase* AcDbObject::database() const { return cadhost::databaseOf(mStub); }

// Returns whether the object is open for write. On the first call that records a modification, the
// prior state goes to the undo journal when autoUndo is set, and kModified is set so later calls
// skip the journal.
bool AcDbObject::assertWriteEnabled(bool autoUndo, bool recordModified) {
    if (!(mFlags & kWriteOpen)) return false;
    if (recordModified && !(mFlags & kModified)) {
        // Marked once its state is kept: when keeping it fails, the change
        // is not made and the next one tries again.
        if (autoUndo && mStub)
            if (cadhost::UndoJournal* j = journalFor(this)) j->recordModified(this);
        mFlags |= kModified;
    }
    return true;
}

Acad::ErrorStatus AcDbObject::close() {
    if (!mStub) {
        // Not in a database: closing ends its life, as the host does.
        delete this;
        return Acad::eOk;
    }
    if (mFlags & kWriteOpen) {
        // subClose runs while the object is still open for write, before the flags are cleared.
        subClose();
        // Objects changed while open notify on close, except those still marked new.
        const bool notify = (mFlags & kModified) && !(mFlags & kNew);
        mFlags &= static_cast<std::uint8_t>(~(kWriteOpen | kModified | kNew));
        if (notify) {
            // kNotifying is set only while the modified reactors run.
            mFlags |= kNotifying;
            DbAccess::notifyModified(this);
            mFlags &= static_cast<std::uint8_t>(~kNotifying);
        }
        return Acad::eOk;
    }
    // A read close drops one reader; closing an object that is not open gives eNotOpenForRead.
    if (mReaders > 0) {
        --mReaders;
        return Acad::eOk;
    }
    return Acad::eNotOpenForRead;
}

Acad::ErrorStatus AcDbObject::upgradeOpen() {
    if (mFlags & kWriteOpen) return Acad::eWasOpenForWrite;
    if (mReaders == 0) return Acad::eNotOpenForRead;
    // An upgrade needs exactly one reader, the caller, and turns that read open into the write
    // open.
    if (mReaders > 1) return Acad::eHadMultipleReaders;
    if (onLockedLayer(this)) return Acad::eOnLockedLayer;
    mReaders = 0;
    mFlags |= kWriteOpen;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeOpen() {
    if (!(mFlags & kWriteOpen)) return Acad::eNotOpenForWrite;
    if (!mStub) return Acad::eNotInDatabase;
    // close sends any modified notifications; then the caller is left as the single reader.
    Acad::ErrorStatus es = close();
    if (es == Acad::eOk) mReaders = 1;
    return es;
}

Acad::ErrorStatus AcDbObject::erase(bool erasing) {
    if (!(mFlags & kWriteOpen)) return Acad::eNotOpenForWrite;
    if (isErased() == erasing) return Acad::eOk;
    // subErase may refuse; the object then stays as it was.
    if (Acad::ErrorStatus es = subErase(erasing); es != Acad::eOk) return es;
    // The extension dictionary, and what it holds, belong to the object:
    // they go with it and come back with it.
    const AcDbObjectId xdict = extensionDictionary();
    AcDbObject* dict = nullptr;
    // The dictionary is opened with openErased true, so an unerase finds the erased dictionary.
    if (!xdict.isNull() && acdbOpenAcDbObject(dict, xdict, AcDb::kForWrite, true) == Acad::eOk) {
        if (dict->ownerId() == objectId()) dict->erase(erasing);
        dict->close();
    }
    // The journal records the erase before the flag changes and the reactors run.
    if (mStub)
        if (cadhost::UndoJournal* j = journalFor(this)) j->recordErased(this);
    DbAccess::setErasedFlag(this, erasing);
    DbAccess::notifyErased(this, erasing);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::subClose() { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::subErase(Adesk::Boolean) { return Acad::eOk; }

void AcDbObject::modified(const AcDbObject*) {}
void AcDbObject::erased(const AcDbObject*, Adesk::Boolean) {}
void AcDbObject::goodbye(const AcDbObject*) {}
void AcDbObject::copied(const AcDbObject*, const AcDbObject*) {}

// --- reactors and extension dictionary ---

void AcDbObject::addReactor(AcDbObjectReactor* reactor) const {
    if (!reactor) return;
    auto& list = DbAccess::makeExtras(const_cast<AcDbObject*>(this)).reactors;
    // A reactor already listed is not added again; this works on a const object and needs no write
    // open.
    if (std::find(list.begin(), list.end(), reactor) == list.end()) list.push_back(reactor);
}

void AcDbObject::removeReactor(AcDbObjectReactor* reactor) const {
    ObjectExtras* x = DbAccess::extras(this);
    if (!x) return;
    auto& list = x->reactors;
    list.erase(std::remove(list.begin(), list.end(), reactor), list.end());
    // Extras left empty by the removal are freed.
    DbAccess::dropExtrasIfEmpty(const_cast<AcDbObject*>(this));
}

void AcDbObject::addPersistentReactor(AcDbObjectId reactorId) {
    // Duplicates are ignored before the write check, so adding one twice needs no write open.
    if (reactorId.isNull() || hasPersistentReactor(reactorId)) return;
    if (!assertWriteEnabled()) return;
    DbAccess::makeExtras(this).persistentReactors.push_back(reactorId.stub());
}

Acad::ErrorStatus AcDbObject::removePersistentReactor(AcDbObjectId reactorId) {
    // Absence is checked first, so removing a missing reactor gives eKeyNotFound even on an object
    // open only for read.
    if (!hasPersistentReactor(reactorId)) return Acad::eKeyNotFound;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    auto& list = DbAccess::extras(this)->persistentReactors;
    list.erase(std::remove(list.begin(), list.end(), reactorId.stub()), list.end());
    DbAccess::dropExtrasIfEmpty(this);
    return Acad::eOk;
}

bool AcDbObject::hasPersistentReactor(AcDbObjectId reactorId) const {
    const ObjectExtras* x = DbAccess::extras(this);
    if (!x) return false;
    const auto& list = x->persistentReactors;
    return std::find(list.begin(), list.end(), reactorId.stub()) != list.end();
}

AcDbObjectIdArray AcDbObject::persistentReactorIds() const {
    AcDbObjectIdArray ids;
    if (const ObjectExtras* x = DbAccess::extras(this))
        for (AcDbStub* s : x->persistentReactors) ids.append(AcDbObjectId(s));
    return ids;
}

AcDbObjectId AcDbObject::extensionDictionary() const {
    const ObjectExtras* x = DbAccess::extras(this);
    return AcDbObjectId(x ? x->extensionDictionary : nullptr);
}

Acad::ErrorStatus AcDbObject::createExtensionDictionary() {
    if (!mStub) return Acad::eNotInDatabase;
    if (!extensionDictionary().isNull()) return Acad::eAlreadyInDb;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    auto* dict = new AcDbDictionary;
    AcDbObjectId dictId;
    // The dictionary is added to the database before any link is made; if adding fails it is
    // deleted and this object is unchanged.
    Acad::ErrorStatus es = database()->addAcDbObject(dictId, dict);
    if (es != Acad::eOk) {
        delete dict;
        return es;
    }
    // This object owns the dictionary and becomes a persistent reactor of it.
    cadhost::DbAccess::owner(dict) = mStub;
    dict->addPersistentReactor(objectId());
    dict->close();
    // The link is stored only after the dictionary is made and closed.
    DbAccess::makeExtras(this).extensionDictionary = dictId.stub();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::releaseExtensionDictionary() {
    AcDbObjectId dictId = extensionDictionary();
    if (dictId.isNull()) return Acad::eKeyNotFound;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    AcDbDictionary* dict = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(dict, dictId, AcDb::kForWrite);
    if (es == Acad::eOk) {
        // A dictionary that still holds entries keeps it and the link; an empty one is erased.
        if (dict->numEntries() > 0) {
            dict->close();
            return Acad::eContainerNotEmpty;
        }
        dict->erase();
        dict->close();
    }
    // If the dictionary cannot be opened, the link is still dropped.
    DbAccess::extras(this)->extensionDictionary = nullptr;
    DbAccess::dropExtrasIfEmpty(this);
    return Acad::eOk;
}

// --- filing and copies ---

Acad::ErrorStatus AcDbObject::dwgOutFields(AcDbDwgFiler* filer) const {
    const unsigned char* blob = DbAccess::xdata(this);
    const std::uint32_t size = blobSize(blob);
    // Every filer gets the xdata: its size, then that many bytes.
    filer->writeUInt32(size);
    if (size) filer->writeBytes(blob + sizeof size, size);
    // Only undo filing carries owner, extension dictionary and persistent reactors, so undo
    // restores them and copies do not take them.
    if (filer->filerType() == AcDb::kUndoFiler) {
        filer->writeSoftPointerId(AcDbObjectId(mOwner));
        filer->writeHardOwnershipId(extensionDictionary());
        const ObjectExtras* x = DbAccess::extras(this);
        const std::uint32_t n = x ? static_cast<std::uint32_t>(x->persistentReactors.size()) : 0;
        filer->writeUInt32(n);
        for (std::uint32_t i = 0; i < n; ++i) filer->writeSoftPointerId(AcDbObjectId(x->persistentReactors[i]));
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dwgInFields(AcDbDwgFiler* filer) {
    std::uint32_t size = 0;
    filer->readUInt32(&size);
    unsigned char* blob = nullptr;
    // Bytes are read only when the size read without error; a size of 0 leaves the object without
    // xdata.
    if (size && filer->filerStatus() == Acad::eOk) {
        blob = static_cast<unsigned char*>(cadhost::poolAllocate(size + sizeof size));
        std::memcpy(blob, &size, sizeof size);
        filer->readBytes(blob + sizeof size, size);
    }
    // The old xdata is always replaced, even by nothing.
    DbAccess::replaceXData(this, blob);
    if (filer->filerType() == AcDb::kUndoFiler) {
        AcDbObjectId owner, xdict;
        filer->readSoftPointerId(&owner);
        filer->readHardOwnershipId(&xdict);
        mOwner = owner.stub();
        std::uint32_t n = 0;
        filer->readUInt32(&n);
        std::vector<AcDbStub*> persistent;
        for (std::uint32_t i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i) {
            AcDbObjectId id;
            filer->readSoftPointerId(&id);
            persistent.push_back(id.stub());
        }
        // Extras are made only when there is something to store or they already exist;
        // dropExtrasIfEmpty then frees them if the restored state leaves them empty.
        if (xdict.stub() || !persistent.empty() || DbAccess::extras(this)) {
            cadhost::ObjectExtras& x = DbAccess::makeExtras(this);
            x.extensionDictionary = xdict.stub();
            x.persistentReactors = std::move(persistent);
            DbAccess::dropExtrasIfEmpty(this);
        }
    }
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dxfInFields(AcDbDxfFiler* filer) { return filer->filerStatus(); }
Acad::ErrorStatus AcDbObject::dxfOutFields(AcDbDxfFiler* filer) const { return filer->filerStatus(); }

AcRxObject* AcDbObject::clone() const {
    // Freed whatever is thrown before it is handed over.
    std::unique_ptr<AcRxObject> made(isA()->create());
    auto* copy = AcDbObject::cast(made.get());
    // If the class does not create an AcDbObject, the result is null.
    if (!copy) return nullptr;
    cadhost::MemoryDwgFiler filer(AcDb::kCopyFiler, database());
    // A copy owns nothing of the original's (attributes, dictionary entries).
    filer.setIdMapper([](AcDbObjectId id, cadhost::MemoryDwgFiler::IdRole role) {
        // Hard-ownership ids become null in the copy; every other id passes through unchanged.
        return role == cadhost::MemoryDwgFiler::IdRole::HardOwnership ? AcDbObjectId::kNull : id;
    });
    dwgOutFields(&filer);
    copy->dwgInFields(&filer);
    made.release();
    return copy;
}

// --- xdata ---

resbuf* AcDbObject::xData(const ACHAR* regappName) const {
    const unsigned char* blob = DbAccess::xdata(this);
    const std::uint32_t size = blobSize(blob);
    if (!size) return nullptr;
    const char* data = reinterpret_cast<const char*>(blob + sizeof size);
    // With no name, the whole chain is unpacked.
    if (!regappName) return cadhost::unpackChain(data, size);
    // Only the one application's run is unpacked, (1001 name) up to the next
    // 1001: a type test reads one application of an entity that carries
    // several, once per entity of a search.
    std::size_t first = size;
    std::size_t at = 0;
    // first is the offset of the matching 1001 group, and the loop stops at the next 1001 after
    // it, so at ends the run. With runs A, B, C and B asked for, the slice runs from B's offset to
    // C's.
    for (; at < size;) {
        const cadhost::PackedGroup g = cadhost::readPacked(data + at);
        if (g.code == AcDb::kDxfRegAppName) {
            if (first < size) break;
            // Application names compare without regard to case, after widening from UTF-8.
            if (cadhost::equalsNoCase(cadhost::utf8ToWide(g.text), regappName)) first = at;
        }
        at += g.size;
    }
    return first < size ? cadhost::unpackChain(data + first, at - first) : nullptr;
}

namespace {
// One application's run in a chain: (1001 name) and its data.
struct AppRun {
    const resbuf* first;
    const resbuf* last;
    const ACHAR* name;  // as registered
};

// Splits a chain into application runs; false on groups outside 1000..1071 or
// data before the first application.
bool splitApps(const resbuf* chain, std::vector<AppRun>& runs) {
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        if (rb->restype == AcDb::kDxfRegAppName) {
            // A 1001 group with a null or empty name makes the chain invalid.
            if (!rb->resval.rstring || !*rb->resval.rstring) return false;
            runs.push_back({rb, rb, rb->resval.rstring});
        } else if (rb->restype < 1000 || rb->restype > AcDb::kDxfXdMax || runs.empty()) {
            return false;
        } else {
            // A data group extends the current run, so last is always the run's final group.
            runs.back().last = rb;
        }
    }
    return true;
}

// Only ASCII letters are folded; any other byte, including UTF-8 multi-byte sequences, must match
// exactly.
bool sameNameUtf8(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

// A packed application run: its name's UTF-8 bytes and where it lies.
struct PackedRun {
    std::string_view name;
    std::size_t begin;
    std::size_t end;
};

// Each run spans from its 1001 group to the start of the next; groups before the first 1001 belong
// to no run.
std::vector<PackedRun> packedRuns(const char* data, std::size_t length) {
    std::vector<PackedRun> runs;
    for (std::size_t at = 0; at < length;) {
        const cadhost::PackedGroup g = cadhost::readPacked(data + at);
        if (g.code == AcDb::kDxfRegAppName) runs.push_back({g.text, at, at});
        at += g.size;
        // end moves forward after every group, so it always lies at the current run's end.
        if (!runs.empty()) runs.back().end = at;
    }
    return runs;
}
}  // namespace

Acad::ErrorStatus AcDbObject::setXData(const resbuf* xdata) {
    // A null chain changes nothing and needs no write open.
    if (!xdata) return Acad::eOk;
    if (!(mFlags & kWriteOpen)) return Acad::eNotOpenForWrite;
    std::vector<AppRun> incoming;
    if (!splitApps(xdata, incoming)) return Acad::eInvalidInput;
    // Applications take their registered spelling.
    if (AcDbDatabase* db = database()) {
        AcDbRegAppTable* table = cadhost::peek<AcDbRegAppTable>(cadhost::implOf(db).regAppTable);
        for (AppRun& run : incoming) {
            // An unregistered application fails the whole call before anything changes.
            AcDbStub* rec = table ? DbAccess::findRecord(table, run.name, false) : nullptr;
            if (!rec) return Acad::eRegappIdNotFound;
            run.name = static_cast<AcDbSymbolTableRecord*>(rec->object)->name();
        }
    }
    // The write check journals the old state and comes after validation, so a refused call records
    // nothing.
    assertWriteEnabled();

    // The incoming runs packed one after another; an application named twice: the last wins.
    std::string packed;
    // starts has one extra slot so that run i spans starts[i] to starts[i+1].
    std::vector<std::size_t> starts(incoming.size() + 1);
    for (std::size_t i = 0; i < incoming.size(); ++i) {
        starts[i] = packed.size();
        resbuf name{};
        name.restype = AcDb::kDxfRegAppName;
        name.resval.rstring = const_cast<ACHAR*>(incoming[i].name);
        cadhost::packGroup(&name, packed);
        // The incoming 1001 group is replaced by one with the registered spelling; only the data
        // groups are copied as given.
        for (const resbuf* rb = incoming[i].first->rbnext; rb && rb != incoming[i].last->rbnext; rb = rb->rbnext)
            cadhost::packGroup(rb, packed);
    }
    starts[incoming.size()] = packed.size();
    auto nameOf = [&](std::size_t i) { return cadhost::readPacked(packed.data() + starts[i]).text; };
    auto runOf = [&](std::size_t i) { return std::string_view(packed.data() + starts[i], starts[i + 1] - starts[i]); };
    auto lastNamed = [&](std::string_view name) -> int {
        for (std::size_t i = incoming.size(); i-- > 0;)
            if (sameNameUtf8(nameOf(i), name)) return static_cast<int>(i);
        return -1;
    };
    // A run that is only its 1001 group carries no data, so it removes that application.
    auto hasData = [&](std::size_t i) { return incoming[i].first != incoming[i].last; };

    const unsigned char* oldBlob = DbAccess::xdata(this);
    const std::uint32_t oldSize = blobSize(oldBlob);
    const char* old = reinterpret_cast<const char*>(oldBlob ? oldBlob + sizeof oldSize : nullptr);
    std::string result;
    std::vector<bool> placed(incoming.size(), false);
    // Old runs are kept in their order: an application not in the incoming chain is copied as it
    // was; one that is gets the incoming run in its place, or vanishes when that run is empty. Old
    // A, B, C with incoming B' gives A, B', C, and a second old B is dropped.
    for (const PackedRun& run : packedRuns(old, oldSize)) {
        const int found = lastNamed(run.name);
        if (found < 0) {
            result.append(old + run.begin, run.end - run.begin);
            continue;
        }
        const auto i = static_cast<std::size_t>(found);
        if (!placed[i] && hasData(i)) result += runOf(i);
        placed[i] = true;
    }
    // Applications new to the object follow in incoming order, each taken at its last occurrence.
    for (std::size_t i = 0; i < incoming.size(); ++i) {
        if (lastNamed(nameOf(i)) != static_cast<int>(i) || placed[i]) continue;
        if (hasData(i)) result += runOf(i);
        placed[i] = true;
    }

    // An empty result clears the xdata.
    DbAccess::replaceXData(
        this, result.empty() ? nullptr : cadhost::newXDataBlob(result.data(), static_cast<std::uint32_t>(result.size())));
    // Reactors are called from a copy of the list.
    if (const ObjectExtras* x = DbAccess::extras(this))
        for (AcDbObjectReactor* r : std::vector<AcDbObjectReactor*>(x->reactors)) r->modifiedXData(this);
    return Acad::eOk;
}

namespace {
// A value of the extended data as the edit leaves it; false when the edit
// does not touch it. Lengths keep their sign: a negative distance stays one.
bool editedXData(short code, const AcGeMatrix3d& xform, double* value) {
    switch (code) {
    case AcDb::kDxfXdWorldXCoord: {
        // A world position goes through the whole transform, translation included.
        const AcGePoint3d p = xform * AcGePoint3d(value[0], value[1], value[2]);
        value[0] = p.x, value[1] = p.y, value[2] = p.z;
        return true;
    }
    case AcDb::kDxfXdWorldXDisp:
    case AcDb::kDxfXdWorldXDir: {
        const AcGeVector3d v(value[0], value[1], value[2]);
        // A displacement is transformed as a vector, so translation does not move it.
        AcGeVector3d edited = xform * v;
        if (code == AcDb::kDxfXdWorldXDir) {
            // A direction turns with the object and keeps its length.
            const double length = v.length();
            // A zero direction, or one the transform collapses, is left as it was.
            if (length <= 1e-12 || edited.isZeroLength()) return false;
            edited = edited.normal() * length;
        }
        value[0] = edited.x, value[1] = edited.y, value[2] = edited.z;
        return true;
    }
    case AcDb::kDxfXdDist:
    // The value is multiplied by the length the transform gives the X unit vector, so a uniform
    // scale by 2 doubles it.
    case AcDb::kDxfXdScale: value[0] *= (xform * AcGeVector3d::kXAxis).length(); return true;
    default: return false;
    }
}
}  // namespace

Acad::ErrorStatus AcDbObject::xDataTransformBy(const AcGeMatrix3d& xform) {
    const unsigned char* blob = DbAccess::xdata(this);
    const std::uint32_t size = blobSize(blob);
    if (!size) return Acad::eOk;
    // Most extended data holds no place: the object is not touched then.
    auto* data = const_cast<char*>(reinterpret_cast<const char*>(blob + sizeof size));
    bool changed = false;
    for (std::size_t at = 0; at < size;) {
        const cadhost::PackedGroup g = cadhost::readPacked(data + at);
        char* field = data + at + sizeof g.code;
        double value[3] = {0.0, 0.0, 0.0};
        const std::size_t bytes = (g.size - sizeof g.code);
        // Only codes from world position to scale whose payload is one or three doubles are looked
        // at; the bytes are copied to a local array.
        if ((bytes == sizeof value || bytes == sizeof(double)) && g.code >= AcDb::kDxfXdWorldXCoord &&
            g.code <= AcDb::kDxfXdScale) {
            std::memcpy(value, field, bytes);
            double before[3];
            std::memcpy(before, value, sizeof before);
            // Comparing with the bytes from before means a value the edit leaves unchanged, as
            // under the identity, opens nothing for write.
            if (editedXData(g.code, xform, value) && std::memcmp(before, value, bytes) != 0) {
                // The state before the first change is journalled for undo.
                if (!changed && !assertWriteEnabled()) return Acad::eNotOpenForWrite;
                changed = true;
                // The blob is edited in place and its size never changes.
                std::memcpy(field, value, bytes);
            }
        }
        at += g.size;
    }
    if (changed)
        if (const ObjectExtras* x = DbAccess::extras(this))
            for (AcDbObjectReactor* r : std::vector<AcDbObjectReactor*>(x->reactors)) r->modifiedXData(this);
    return Acad::eOk;
}

namespace cadhost {

// Without an object or xdata, the visit gets size 0.
void forEachXDataGroup(const AcDbObject* object, const std::function<void(const XDataGroup&)>& visit) {
    const unsigned char* blob = object ? DbAccess::xdata(object) : nullptr;
    const std::uint32_t size = blobSize(blob);
    forEachPackedGroup(reinterpret_cast<const char*>(blob ? blob + sizeof size : nullptr), size, visit);
}

void GroupPacker::text(short code, std::wstring_view text) {
    // Each packer method drops a group whose code does not hold that kind of value, without
    // telling the caller.
    if (valueKindOf(code) == ValueKind::String) packText(mPacked, code, text);
}

void GroupPacker::textUtf8(short code, std::string_view utf8) {
    if (valueKindOf(code) == ValueKind::String) packValue(mPacked, code, 0.0, nullptr, 0, utf8);
}

void GroupPacker::real(short code, double value) {
    if (valueKindOf(code) == ValueKind::Real) packValue(mPacked, code, value, nullptr, 0, {});
}

void GroupPacker::point(short code, double x, double y, double z) {
    const double p[3] = {x, y, z};
    if (valueKindOf(code) == ValueKind::Point) packValue(mPacked, code, 0.0, p, 0, {});
}

void GroupPacker::integer(short code, long long value) {
    const ValueKind kind = valueKindOf(code);
    if (kind == ValueKind::Int16 || kind == ValueKind::Int32 || kind == ValueKind::Int64)
        packValue(mPacked, code, 0.0, nullptr, value, {});
}

void GroupPacker::binary(short code, const void* data, std::size_t size) {
    if (valueKindOf(code) == ValueKind::Binary)
        packValue(mPacked, code, 0.0, nullptr, 0, std::string_view(static_cast<const char*>(data), size));
}

// A name is packed as the id's old-style integer.
void GroupPacker::id(short code, AcDbObjectId id) {
    if (valueKindOf(code) == ValueKind::Name) packValue(mPacked, code, 0.0, nullptr, id.asOldId(), {});
}

void XDataBuilder::text(short code, std::wstring_view text) {
    // A code of the wrong kind goes to invalid() instead of being packed.
    if (valueKindOf(code) != ValueKind::String) return invalid();
    mGroups.text(code, text);
}

void XDataBuilder::textUtf8(short code, std::string_view utf8) {
    if (valueKindOf(code) != ValueKind::String) return invalid();
    mGroups.textUtf8(code, utf8);
}

void XDataBuilder::real(short code, double value) {
    if (valueKindOf(code) != ValueKind::Real) return invalid();
    mGroups.real(code, value);
}

void XDataBuilder::point(short code, double x, double y, double z) {
    if (valueKindOf(code) != ValueKind::Point) return invalid();
    mGroups.point(code, x, y, z);
}

void XDataBuilder::integer(short code, long long value) {
    const ValueKind kind = valueKindOf(code);
    if (kind != ValueKind::Int16 && kind != ValueKind::Int32 && kind != ValueKind::Int64) return invalid();
    mGroups.integer(code, value);
}

void XDataBuilder::binary(short code, const void* data, std::size_t size) {
    if (valueKindOf(code) != ValueKind::Binary) return invalid();
    mGroups.binary(code, data, size);
}

Acad::ErrorStatus XDataBuilder::applyTo(AcDbObject* object) const {
    // With nothing built, the object is not touched and needs no write open.
    if (empty()) return Acad::eOk;
    if (!object->isWriteEnabled()) return Acad::eNotOpenForWrite;
    const std::string_view packed = mGroups.packed();
    // A new object outside a database, with applications each named once and
    // given data: setXData would keep the groups as they are.
    const ObjectExtras* extras = DbAccess::extras(object);
    bool asTheyAre = !mInvalid && !object->database() && !DbAccess::xdata(object) && (!extras || extras->reactors.empty());
    // Nearly every object names one application: the first few names are
    // kept in place, without a heap block per object.
    std::string_view firstNames[4];
    std::vector<std::string_view> moreNames;
    std::size_t nameCount = 0;
    const auto named = [&](std::string_view name) {
        for (std::size_t i = 0; i < nameCount; ++i)
            if (sameNameUtf8(i < std::size(firstNames) ? firstNames[i] : moreNames[i - std::size(firstNames)], name))
                return true;
        return false;
    };
    bool hasData = true;
    // The walk stops at the first group that rules out the direct store: an empty or repeated
    // name, a name after one with no data, or a data group before any name or outside 1000 to
    // kDxfXdMax.
    for (std::size_t at = 0; asTheyAre && at < packed.size();) {
        const PackedGroup g = readPacked(packed.data() + at);
        at += g.size;
        if (g.code == AcDb::kDxfRegAppName) {
            // hasData still describes the previous application here, so an application with no
            // groups ends the direct store.
            asTheyAre = hasData && !g.text.empty() && !named(g.text);
            if (nameCount < std::size(firstNames)) firstNames[nameCount] = g.text;
            else moreNames.push_back(g.text);
            ++nameCount;
            hasData = false;
        } else {
            asTheyAre = nameCount > 0 && g.code >= 1000 && g.code <= AcDb::kDxfXdMax;
            hasData = true;
        }
    }
    // hasData false at the end means the last application had no data; setXData then treats it as
    // a removal.
    if (!asTheyAre || !hasData) {
        // asTheyAre starts false for an invalid build, so invalid input is caught here.
        if (mInvalid) return Acad::eInvalidInput;
        resbuf* chain = unpackChain(packed.data(), packed.size());
        const Acad::ErrorStatus es = object->setXData(chain);
        // The chain unpacked for setXData is released whatever setXData returns.
        acutRelRb(chain);
        return es;
    }
    // The write check journals the old state and marks the object modified; the blob is then
    // stored directly, with none of the reactor calls setXData makes.
    object->assertWriteEnabled();
    DbAccess::replaceXData(object, newXDataBlob(packed.data(), static_cast<std::uint32_t>(packed.size())));
    return Acad::eOk;
}

}  // namespace cadhost

// --- opening ---

namespace {
// An open, with the lock of the entity's own layer asked about or not.
Acad::ErrorStatus openObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased,
                             bool honourLock) {
    object = nullptr;
    AcDbStub* stub = id.stub();
    // A null id gives eNullObjectId; a stub with no object gives ePermanentlyErased.
    if (!stub) return Acad::eNullObjectId;
    AcDbObject* o = stub->object;
    if (!o) return Acad::ePermanentlyErased;
    std::uint8_t& flags = DbAccess::flags(o);
    if ((flags & kErased) && !openErased) return Acad::eWasErased;
    // A write open blocks every other open, and a write open also needs no readers.
    if (flags & kWriteOpen) return Acad::eWasOpenForWrite;
    std::uint16_t& readers = DbAccess::readers(o);
    if (mode == AcDb::kForWrite) {
        if (readers > 0) return Acad::eWasOpenForRead;
        // With honourLock false, parts on a locked layer can still be opened for write.
        if (honourLock && onLockedLayer(o)) return Acad::eOnLockedLayer;
        flags |= kWriteOpen;
    } else {
        // The reader count is 16 bits, so the 65535th reader is the last allowed.
        if (readers == 0xFFFF) return Acad::eAtMaxReaders;
        ++readers;
    }
    object = o;
    return Acad::eOk;
}
}  // namespace

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& object, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
    return openObject(object, id, mode, openErased, true);
}

Acad::ErrorStatus cadhost::DbAccess::openPartForWrite(AcDbObjectId id, AcDbObject*& part, bool openErased) {
    return openObject(part, id, AcDb::kForWrite, openErased, false);
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
    Acad::ErrorStatus es = acdbOpenObject(entity, id, mode, openErased);
    // A non-entity object is reported as eNotAnEntity rather than as a class mismatch.
    return es == Acad::eNotThatKindOfClass ? Acad::eNotAnEntity : es;
}
