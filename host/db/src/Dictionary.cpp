/*
 * Dictionaries keep their entries as (key, stub) pairs in the order they were added, with one
 * index by key and one by stub that are rebuilt whole whenever a position could shift. The public
 * lookups count only entries whose object exists and is not erased, so an erased entry stays
 * listed, iterated past and filed until it is removed. setAt adds a new object to the database,
 * makes the dictionary its owner and erases any object it replaces, while subErase carries an
 * erase or unerase down to the objects the dictionary owns. Xrecords hold their group chain packed
 * as bytes and unpack it into a resbuf chain only when one is asked for.
 */
#include <cstring>

#include "AcDbFiler.h"
#include "AdsResBuf.h"
#include "DbInternal.h"

using cadhost::DbAccess;

CADHOST_RX_DEFINE_CREATABLE(AcDbDictionary, AcDbObject, L"DICTIONARY", nullptr)
CADHOST_RX_DEFINE_CREATABLE(AcDbXrecord, AcDbObject, L"XRECORD", nullptr)

AcDbDictionary::AcDbDictionary() = default;
AcDbDictionary::~AcDbDictionary() = default;

// Gives the entry's position in the list, or -1 when no entry has the key.
int AcDbDictionary::Entries::find(std::wstring_view key) const {
    const auto it = mByKey.find(key);
    return it == mByKey.end() ? -1 : static_cast<int>(it->second);
}

int AcDbDictionary::Entries::find(const AcDbStub* id) const {
    const auto it = mById.find(id);
    return it == mById.end() ? -1 : static_cast<int>(it->second);
}

void AcDbDictionary::Entries::append(std::wstring key, AcDbStub* id) {
    note(key, id, mList.size());
    mList.push_back({std::move(key), id});
}

// While any key or stub is listed twice, the stub index may point at either copy, so it is rebuilt
// rather than patched. When the new stub is already listed, emplace fails and the rebuild sets
// mTwice.
void AcDbDictionary::Entries::setId(std::size_t i, AcDbStub* id) {
    AcDbStub* old = mList[i].id;
    mList[i].id = id;
    if (mTwice) return reindex();
    mById.erase(old);
    if (!mById.emplace(id, i).second) reindex();
}

// A key equal to the old one ignoring case leaves the indexes as they are; any other key means a
// rebuild.
void AcDbDictionary::Entries::setKey(std::size_t i, std::wstring key) {
    const bool sameKey = cadhost::equalsNoCase(mList[i].key, key);
    mList[i].key = std::move(key);
    if (!sameKey) reindex();
}

// Every later entry moves down one place, so both indexes are made again.
void AcDbDictionary::Entries::erase(std::size_t i) {
    mList.erase(mList.begin() + static_cast<std::ptrdiff_t>(i));
    reindex();
}

void AcDbDictionary::Entries::clear() {
    mList.clear();
    reindex();
}

// Taking out an entry, renaming one or anything in a dictionary that lists a
// key or an object twice is rare next to lookups: the indexes are made again
// rather than patched.
void AcDbDictionary::Entries::reindex() {
    mByKey.clear();
    mById.clear();
    mTwice = false;
    for (std::size_t i = 0; i < mList.size(); ++i) note(mList[i].key, mList[i].id, i);
}

// emplace keeps the first position for a key or stub met again, so lookups find the earliest
// entry. mTwice then records that a duplicate exists.
void AcDbDictionary::Entries::note(const std::wstring& key, AcDbStub* id, std::size_t i) {
    const bool newKey = mByKey.emplace(key, i).second;
    const bool newId = mById.emplace(id, i).second;
    mTwice = mTwice || !newKey || !newId;
}

// A null key finds nothing.
int AcDbDictionary::find(const ACHAR* key) const { return key ? mEntries.find(std::wstring_view(key)) : -1; }

int AcDbDictionary::find(AcDbStub* id) const { return mEntries.find(id); }

namespace {
bool live(AcDbStub* s) { return s && s->object && !s->object->isErased(); }
}  // namespace

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObject*& entry, AcDb::OpenMode mode) const {
    entry = nullptr;
    AcDbObjectId id;
    if (Acad::ErrorStatus es = getAt(key, id); es != Acad::eOk) return es;
    return acdbOpenAcDbObject(entry, id, mode);
}

// A key whose object is erased or gone reads as absent: the id comes back null with eKeyNotFound.
Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* key, AcDbObjectId& entryId) const {
    const int i = find(key);
    if (i < 0 || !live(mEntries[static_cast<size_t>(i)].id)) {
        entryId = AcDbObjectId::kNull;
        return Acad::eKeyNotFound;
    }
    entryId = AcDbObjectId(mEntries[static_cast<size_t>(i)].id);
    return Acad::eOk;
}

// Unlike getAt and has, this finds the key of an entry whose object is erased or gone.
Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, std::wstring& key) const {
    const int i = find(id.stub());
    if (i < 0) return Acad::eKeyNotFound;
    key = mEntries[static_cast<size_t>(i)].key;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId id, ACHAR*& key) const {
    std::wstring k;
    Acad::ErrorStatus es = nameAt(id, k);
    key = es == Acad::eOk ? acutNewString(k.c_str()) : nullptr;
    return es;
}

bool AcDbDictionary::has(const ACHAR* key) const {
    const int i = find(key);
    return i >= 0 && live(mEntries[static_cast<size_t>(i)].id);
}

bool AcDbDictionary::has(AcDbObjectId id) const {
    const int i = find(id.stub());
    return i >= 0 && live(mEntries[static_cast<size_t>(i)].id);
}

// Walks every entry each call and counts only the live ones.
Adesk::UInt32 AcDbDictionary::numEntries() const {
    Adesk::UInt32 n = 0;
    for (const Entry& e : mEntries) n += live(e.id) ? 1 : 0;
    return n;
}

// The checks come before any change, so a failing call leaves the dictionary and the entry
// untouched. The same object already under this key returns eOk with nothing done.
Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* key, AcDbObject* entry, AcDbObjectId& entryId) {
    entryId = AcDbObjectId::kNull;
    if (!key || !*key) return Acad::eInvalidKey;
    if (!entry) return Acad::eNullObjectPointer;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    AcDbDatabase* db = database();
    if (!db) return Acad::eNoDatabase;
    if (entry->database() && entry->database() != db) return Acad::eWrongDatabase;
    const int existing = find(key);
    if (existing >= 0 && mEntries[static_cast<size_t>(existing)].id == entry->objectId().stub()) {
        entryId = entry->objectId();
        return Acad::eOk;
    }
    // An object of no database is added under the next handle and announced before it is owned
    // here.
    if (!entry->database()) {
        Acad::ErrorStatus es = DbAccess::addObject(db, entry, 0, entryId);
        if (es != Acad::eOk) return es;
        DbAccess::notifyAppended(entry);
    }
    entryId = entry->objectId();
    assertWriteEnabled();
    // changeOwner journals the owner it had, so undo gives it back.
    DbAccess::changeOwner(entry, objectId().stub());
    if (existing >= 0) {
        // The old object goes: erased (undo brings it back with the old entry).
        const Entry& e = mEntries[static_cast<size_t>(existing)];
        AcDbObject* old = nullptr;
        if (live(e.id) && acdbOpenAcDbObject(old, AcDbObjectId(e.id), AcDb::kForWrite) == Acad::eOk) {
            old->erase();
            old->close();
        }
        // The key is set as given, so a replacement under the same key in another case takes the
        // new spelling.
        mEntries.setKey(static_cast<size_t>(existing), key);
        mEntries.setId(static_cast<size_t>(existing), entryId.stub());
    } else {
        mEntries.append(key, entryId.stub());
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key) {
    AcDbObjectId id;
    return remove(key, id);
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key, AcDbObjectId& returnId) {
    const int i = find(key);
    if (i < 0) return Acad::eKeyNotFound;
    returnId = AcDbObjectId(mEntries[static_cast<size_t>(i)].id);
    return remove(returnId);
}

// The lookup comes before the write check, so a missing entry reports eKeyNotFound even on a
// dictionary open for read. The object is not erased; it loses its owner only when this dictionary
// owned it.
Acad::ErrorStatus AcDbDictionary::remove(AcDbObjectId entryId) {
    const int i = find(entryId.stub());
    if (i < 0) return Acad::eKeyNotFound;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mEntries.erase(static_cast<size_t>(i));
    if (AcDbObject* o = entryId.stub()->object; o && o->ownerId() == objectId()) DbAccess::changeOwner(o, nullptr);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::setName(const ACHAR* oldName, const ACHAR* newName) {
    if (!newName || !*newName) return Acad::eInvalidKey;
    const int i = find(oldName);
    if (i < 0) return Acad::eKeyNotFound;
    // A new name that finds the same entry (the same name in another case) is allowed.
    const int j = find(newName);
    if (j >= 0 && j != i) return Acad::eDuplicateKey;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mEntries.setKey(static_cast<size_t>(i), newName);
    return Acad::eOk;
}

AcDbDictionaryIterator* AcDbDictionary::newIterator() const { return new AcDbDictionaryIterator(this); }

// Erasing a dictionary erases what it owns.
Acad::ErrorStatus AcDbDictionary::subErase(Adesk::Boolean erasing) {
    // Entries owned by another object are left alone, as are objects already in the state asked
    // for. Opening with openErased set lets an unerase reach objects that are erased.
    for (const Entry& e : mEntries) {
        AcDbObject* o = e.id->object;
        if (!o || o->ownerId() != objectId() || o->isErased() == static_cast<bool>(erasing)) continue;
        if (acdbOpenAcDbObject(o, AcDbObjectId(e.id), AcDb::kForWrite, true) == Acad::eOk) {
            o->erase(erasing);
            o->close();
        }
    }
    return Acad::eOk;
}

void AcDbDictionary::setTreatElementsAsHard(bool doIt) {
    if (assertWriteEnabled()) mTreatElementsAsHard = doIt;
}

// Erased entries are written as well. The count written first is the one dwgInFields reads back.
Acad::ErrorStatus AcDbDictionary::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbObject::dwgOutFields(f);
    f->writeBool(mTreatElementsAsHard);
    f->writeUInt32(static_cast<Adesk::UInt32>(mEntries.size()));
    for (const Entry& e : mEntries) {
        f->writeString(e.key);
        f->writeHardOwnershipId(AcDbObjectId(e.id));
    }
    return f->filerStatus();
}

// Existing entries are dropped first. Reading stops at the first filer error, and entries with a
// null id are skipped, so fewer than n may remain.
Acad::ErrorStatus AcDbDictionary::dwgInFields(AcDbDwgFiler* f) {
    AcDbObject::dwgInFields(f);
    f->readBool(&mTreatElementsAsHard);
    Adesk::UInt32 n = 0;
    f->readUInt32(&n);
    mEntries.clear();
    for (Adesk::UInt32 i = 0; i < n && f->filerStatus() == Acad::eOk; ++i) {
        Entry e;
        f->readString(e.key);
        AcDbObjectId id;
        f->readHardOwnershipId(&id);
        e.id = id.stub();
        if (e.id) mEntries.append(std::move(e.key), e.id);
    }
    return f->filerStatus();
}

// --- iterator ---

AcDbDictionaryIterator::AcDbDictionaryIterator(const AcDbDictionary* dict) : mDict(dict) { skipErased(); }

// Moves past entries whose object is erased or gone. The constructor calls it so that the first
// entry shown is live.
void AcDbDictionaryIterator::skipErased() {
    while (mIndex < mDict->mEntries.size() && !live(mDict->mEntries[mIndex].id)) ++mIndex;
}

bool AcDbDictionaryIterator::done() const { return mIndex >= mDict->mEntries.size(); }

// Returns false both when already done and when this step reaches the end.
bool AcDbDictionaryIterator::next() {
    if (done()) return false;
    ++mIndex;
    skipErased();
    return !done();
}

// Null once done, like objectId's kNull.
const ACHAR* AcDbDictionaryIterator::name() const { return done() ? nullptr : mDict->mEntries[mIndex].key.c_str(); }

AcDbObjectId AcDbDictionaryIterator::objectId() const {
    return done() ? AcDbObjectId::kNull : AcDbObjectId(mDict->mEntries[mIndex].id);
}

Acad::ErrorStatus AcDbDictionaryIterator::getObject(AcDbObject*& object, AcDb::OpenMode mode) const {
    object = nullptr;
    if (done()) return Acad::eIteratorDone;
    return acdbOpenAcDbObject(object, objectId(), mode);
}

// --- xrecord ---

AcDbXrecord::AcDbXrecord() = default;
AcDbXrecord::~AcDbXrecord() = default;

// Empty data gives a null chain; otherwise a new chain is unpacked from the bytes on each call.
Acad::ErrorStatus AcDbXrecord::rbChain(resbuf** chain, AcDbDatabase*) const {
    if (!chain) return Acad::eInvalidInput;
    *chain = mData.empty() ? nullptr : cadhost::unpackChain(mData.data(), mData.size());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf& chain, AcDbDatabase* auxDb) { return setFromRbChain(&chain, auxDb); }

// The whole chain is checked before the write check, so a chain with a code of no value kind
// changes nothing. The list brackets RTLB and RTLE carry no value but are accepted.
Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf* chain, AcDbDatabase*) {
    for (const resbuf* rb = chain; rb; rb = rb->rbnext)
        if (cadhost::valueKindOf(rb->restype) == cadhost::ValueKind::None && rb->restype != RTLB && rb->restype != RTLE)
            return Acad::eInvalidResBuf;
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    cadhost::packChain(chain, mData);
    return Acad::eOk;
}

// The groups arrive packed already and are copied as they are, unchecked.
Acad::ErrorStatus AcDbXrecord::setFromGroups(const cadhost::GroupPacker& groups) {
    if (!assertWriteEnabled()) return Acad::eNotOpenForWrite;
    mData.assign(groups.packed());
    return Acad::eOk;
}

void AcDbXrecord::forEachGroup(const std::function<void(const cadhost::XDataGroup&)>& visit) const {
    cadhost::forEachPackedGroup(mData.data(), mData.size(), visit);
}

void AcDbXrecord::setXlateReferences(bool translate) {
    if (assertWriteEnabled()) mXlateReferences = translate;
}

Acad::ErrorStatus AcDbXrecord::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbObject::dwgOutFields(f);
    f->writeBool(mXlateReferences);
    f->writeUInt32(static_cast<Adesk::UInt32>(mData.size()));
    return f->writeBytes(mData.data(), mData.size());
}

// The status is checked before resizing, so a failed count read never sizes the buffer from an
// unread value.
Acad::ErrorStatus AcDbXrecord::dwgInFields(AcDbDwgFiler* f) {
    AcDbObject::dwgInFields(f);
    f->readBool(&mXlateReferences);
    Adesk::UInt32 n = 0;
    f->readUInt32(&n);
    if (f->filerStatus() != Acad::eOk) return f->filerStatus();
    mData.resize(n);
    return f->readBytes(mData.data(), n);
}
