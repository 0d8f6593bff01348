#pragma once
// Internal state of the database and the privileged access the host classes
// share (not installed; not for plug-ins).

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "AcDbBlockTableRecord.h"
#include "AcDbDatabase.h"
#include "AcDbDictionary.h"
#include "AcDbEntity.h"
#include "AcDbSymbolTable.h"
#include "AcDbUndo.h"
#include "BlockPool.h"
#include "ChangeWatcher.h"
#include "CurvePath.h"
#include "NoCase.h"
#include "XDataGroups.h"

class AcDbBlockReference;

namespace cadhost {

// What few objects have, kept off the object (see AcDbObject::mSide).
struct ObjectExtras {
    ObjectExtras() = default;
    ObjectExtras(const ObjectExtras&) = delete;
    ObjectExtras& operator=(const ObjectExtras&) = delete;
    ~ObjectExtras();

    std::vector<AcDbObjectReactor*> reactors;
    std::vector<AcDbStub*> persistentReactors;
    AcDbStub* extensionDictionary = nullptr;
    unsigned char* xdata = nullptr;  // the object's extended data while it has extras
    AcDbStub* linetype = nullptr;    // of an entity, unless by layer
    double linetypeScale = 1.0;      // of an entity
    // A curve's kernel path, built when first needed.
    std::unique_ptr<curves::Path> path;
    // Nothing but (perhaps) extended data.
    bool empty() const;
};

// Extended data blobs: the size (4 bytes) then the packed groups.
unsigned char* newXDataBlob(const char* packed, std::uint32_t size);
void freeXDataBlob(unsigned char* blob) noexcept;

struct HeaderVar {
    std::wstring name;
    short type;  // RTSHORT, RTLONG, RTREAL, RTANG, RTSTR, RTPOINT, RT3DPOINT
    double real = 0.0;
    AcGePoint3d point;
    int integer = 0;
    std::wstring text;
};

// The header variables in the order they were first set (the order a file
// is written in), found by name in any case without a walk: the editor reads
// some of them (the UCS, the view) for every search it makes.
class HeaderVarStore {
public:
    HeaderVar* find(std::wstring_view name);
    const HeaderVar* find(std::wstring_view name) const;
    // Adds a variable under a name no variable has.
    HeaderVar& add(HeaderVar v);
    const std::vector<HeaderVar>& all() const { return mVars; }

private:
    std::vector<HeaderVar> mVars;
    std::unordered_map<std::wstring, std::size_t, NoCaseHash, NoCaseEqual> mPlaces;
};

// The stubs of one database, in the order they were made, in blocks aligned
// to their size (see stubBlockOf); a stub never moves.
class StubStore {
public:
    explicit StubStore(AcDbDatabase* db) : mDatabase(db) {}
    ~StubStore();
    StubStore(StubStore&& other) noexcept;
    StubStore& operator=(StubStore&&) = delete;
    StubStore(const StubStore&) = delete;

    // A new stub (no object, handle 0).
    AcDbStub& add();
    std::size_t size() const { return mSize; }
    AcDbStub& at(std::size_t index) const { return first(mBlocks[index / kPerBlock])[index % kPerBlock]; }
    // The stub's place in the order they were made.
    static std::size_t indexOf(const AcDbStub* stub) {
        StubBlockHeader* block = stubBlockOf(stub);
        return block->ordinal * kPerBlock + static_cast<std::size_t>(stub - first(block));
    }
    template <typename F>
    void forEach(F f) const {
        for (std::size_t i = 0; i < mSize; ++i) f(at(i));
    }
    // The stubs made so far no longer belong to the database: ids still held
    // read as of no database. (Moved away, the store is empty and makes
    // stubs of its database again.)
    void detach();

private:
    // A block: its header, then the stubs.
    static constexpr std::size_t kHeaderBytes = (sizeof(StubBlockHeader) + alignof(AcDbStub) - 1) / alignof(AcDbStub) * alignof(AcDbStub);
    static constexpr std::size_t kPerBlock = (kStubBlockBytes - kHeaderBytes) / sizeof(AcDbStub);
    static AcDbStub* first(StubBlockHeader* block) {
        return reinterpret_cast<AcDbStub*>(reinterpret_cast<char*>(block) + kHeaderBytes);
    }

    AcDbDatabase* mDatabase;
    std::vector<StubBlockHeader*> mBlocks;
    std::vector<void*> mGroups;  // the allocations the blocks are cut from
    char* mNextBlock = nullptr;
    std::size_t mSpareBlocks = 0;
    std::size_t mSize = 0;
};

struct DatabaseImpl {
    explicit DatabaseImpl(AcDbDatabase* db);

    AcDbDatabase* self;
    StubStore stubs;
    // The stubs of abandoned loads: ids still held point here and read as
    // invalid, and are never reused for another object.
    std::deque<StubStore> abandonedStubs;
    // The stubs by handle (their place in `stubs` + 1; 0: none): handles are
    // given densely from 1, so most are found by index (in any order a file
    // gives them); the few far above the rest (a hostile or odd file) are
    // kept apart, all above the dense range.
    std::vector<std::uint32_t> byHandle;
    std::map<std::uint64_t, AcDbStub*> sparseHandles;
    std::uint64_t lastHandle = 0;  // the largest handle given
    // The next handle to give; 0 once FFFFFFFFFFFFFFFF is given: no handle is
    // left after it, and the seed never wraps around to the handles in use.
    std::uint64_t handseed = 1;

    AcDbStub* blockTable = nullptr;
    AcDbStub* layerTable = nullptr;
    AcDbStub* linetypeTable = nullptr;
    AcDbStub* textStyleTable = nullptr;
    AcDbStub* regAppTable = nullptr;
    AcDbStub* dimStyleTable = nullptr;
    AcDbStub* viewTable = nullptr;
    AcDbStub* ucsTable = nullptr;
    AcDbStub* viewportTable = nullptr;
    AcDbStub* namedObjects = nullptr;
    AcDbStub* modelSpace = nullptr;
    AcDbStub* paperSpace = nullptr;
    AcDbStub* currentSpace = nullptr;
    AcDbStub* lastEntity = nullptr;
    AcDbStub* clayer = nullptr;
    AcDbStub* textstyle = nullptr;
    AcDbStub* celtype = nullptr;
    AcDbStub* byLayerLinetypeFound = nullptr;  // see byLayerLinetype()

    HeaderVarStore vars;
    std::vector<AcDbDatabaseReactor*> reactors;
    std::unique_ptr<ChangeWatcher> watcher;
    std::unique_ptr<UndoJournal> journal;
    std::wstring fileName;
    bool undoDisabled = false;
    bool noDocument = false;
    // A reader fills the database (DbLoader).
    bool loading = false;

    AcDbStub* find(std::uint64_t handle) const;
    // The line type "ByLayer", as first found (null while there is none).
    AcDbStub* byLayerLinetype();
    // A stub under the handle, or under the seed for 0 (see canGive).
    AcDbStub* newStub(std::uint64_t handle);
    // Whether `count` new objects can have handles; when they cannot, the
    // user is told, once per run and drawing (commands that fail to add an
    // object say only that they failed), and the command running has failed
    // (HostFailures.h).
    bool canGive(std::uint64_t count) const;
    // Enters the stub under its handle, or takes it out.
    void index(AcDbStub* s);
    void unindex(AcDbStub* s);
    // Calls f(stub) for every stub in handle order.
    template <typename F>
    void forEachStub(F f) const {
        for (std::uint32_t at : byHandle)
            if (at) f(&stubs.at(at - 1));
        for (const auto& entry : sparseHandles) f(entry.second);
    }
    HeaderVar* var(const ACHAR* name);
    const HeaderVar* var(const ACHAR* name) const;
    bool recording() const { return !undoDisabled && journal && !journal->isUndoing(); }
};

// Friend of the host classes: the few places that work under the open rules.
class DbAccess {
public:
    static AcDbStub*& stub(AcDbObject* o) { return o->mStub; }
    static AcDbStub*& owner(AcDbObject* o) { return o->mOwner; }
    // A new owner for an object that may not be open for write: the state
    // before is journalled, so that undo gives the object back its owner.
    static void changeOwner(AcDbObject* o, AcDbStub* owner);
    static std::uint8_t& flags(AcDbObject* o) { return o->mFlags; }
    static std::uint16_t& readers(AcDbObject* o) { return o->mReaders; }
    static std::uint32_t& undoEntry(AcDbObject* o) { return o->mUndoEntry; }
    static const unsigned char* xdata(const AcDbObject* o) {
        if (ObjectExtras* x = extras(o)) return x->xdata;
        return reinterpret_cast<const unsigned char*>(o->mSide);
    }
    // Gives the object `blob` (or none), freeing the blob it had.
    static void replaceXData(AcDbObject* o, unsigned char* blob);
    static ObjectExtras* extras(const AcDbObject* o) {
        return (o->mSide & 1) ? reinterpret_cast<ObjectExtras*>(o->mSide & ~std::uintptr_t(1)) : nullptr;
    }
    static ObjectExtras& makeExtras(AcDbObject* o);
    static void dropExtrasIfEmpty(AcDbObject* o);
    static void setErasedFlag(AcDbObject* o, bool erased);
    static bool isEntity(const AcDbObject* o);
    static void markEntity(AcDbObject* o);
    // A write open of what is part of another object (a block reference's
    // attribute), which goes where its owner goes whatever layer it is on:
    // the lock of its owner's layer is the one that counts.
    static Acad::ErrorStatus openPartForWrite(AcDbObjectId id, AcDbObject*& part, bool openErased = false);
    // Write access outside the open rules, for the loader: linking what a file
    // holds is no edit, even on a locked layer, so it ends without notifying.
    static void beginLinking(AcDbObject* o) { o->mFlags |= AcDbObject::kWriteOpen; }
    static void endLinking(AcDbObject* o) {
        o->mFlags &= static_cast<std::uint8_t>(~(AcDbObject::kWriteOpen | AcDbObject::kModified));
    }
    // Closed without running anything a close would (see closeObjectsLeftOpen).
    static void forceClosed(AcDbObject* o) noexcept {
        o->mFlags &= static_cast<std::uint8_t>(~(AcDbObject::kWriteOpen | AcDbObject::kModified | AcDbObject::kNew));
        o->mReaders = 0;
    }
    // An object read from a file is as the file gives it: closing it after
    // adding runs nothing a close would (a text keeps the position the file
    // gives, not one worked out again from the alignment point, now or at
    // the next close).
    static void endLoading(AcDbObject* o);
    // The same for an entity made whole elsewhere that stays open (a copy):
    // what it was given is what it holds, laid out as given.
    static void keepAsGiven(AcDbObject* o);

    static std::vector<AcDbStub*>& entities(AcDbBlockTableRecord* btr) { return btr->mEntities; }
    static std::vector<AcDbStub*>& records(AcDbSymbolTable* t) { return t->mRecords; }
    static PooledList<AcDbStub*>& attributes(AcDbBlockReference* r);
    static void setOrigin(AcDbBlockTableRecord* btr, const AcGePoint3d& origin) { btr->mOrigin = origin; }
    static AcDbStub*& layer(AcDbEntity* e) { return e->mLayer; }
    static AcDbStub* linetype(const AcDbEntity* e);
    // Stores the line type as the entity keeps it (see AcDbEntity).
    static void setLinetype(AcDbEntity* e, AcDbStub* linetype);
    static void applyClassDefaults(AcDbEntity* e, AcDbDatabase* db) { e->subSetDatabaseDefaults(db); }
    static AcDbDictionary::Entries& entries(AcDbDictionary* d) { return d->mEntries; }
    static AcDbStub* findRecord(const AcDbSymbolTable* t, const ACHAR* name, bool includeErased) {
        return t->find(name, includeErased);
    }

    // Puts a new object into db under handle (0: the next one), unjournalled.
    static Acad::ErrorStatus addObject(AcDbDatabase* db, AcDbObject* o, std::uint64_t handle, AcDbObjectId& id);
    // Tells the database's watcher (see ChangeWatcher); every notification
    // below does, first.
    static void noteChange(AcDbObject* o);
    // Notifications.
    static void notifyModified(AcDbObject* o);
    static void notifyErased(AcDbObject* o, bool erasing);
    static void notifyAppended(AcDbObject* o);
};

inline DatabaseImpl& implOf(const AcDbDatabase* db) { return db->impl(); }

// The object of a stub when it exists (no open-state checks).
template <typename T>
T* peek(AcDbStub* stub) {
    return stub && stub->object ? static_cast<T*>(stub->object) : nullptr;
}

// Creates what a drawing must have and lacks: the tables, layer "0", line
// types ByBlock/ByLayer/Continuous, style "Standard", regapp "ACAD", model and
// paper space, the named-object dictionary with ACAD_GROUP and ACAD_LAYOUT.
// False, with what it made before kept, when no handle is left for the rest.
bool ensureDefaultDrawing(AcDbDatabase* db);

// The layouts "Model" and "Layout1" of a new drawing, in the layout
// dictionary; false when no handle is left for them.
bool buildDefaultLayouts(AcDbDatabase* db, AcDbStub* layoutDictionary);

ACHAR* newString(const wchar_t* s);

// Packed chains of groups (xdata, xrecord data): compact bytes, no per-node
// allocations while stored.
void packChain(const resbuf* chain, std::string& out);
void packGroup(const resbuf* group, std::string& out);  // appends one group
resbuf* unpackChain(const char* data, std::size_t length);
struct PackedGroup {
    short code = 0;
    std::size_t size = 0;    // bytes of the whole group
    std::string_view text;   // a string's UTF-8 bytes or a chunk's bytes
};
PackedGroup readPacked(const char* group);
// The group's value as well.
PackedGroup readPackedValue(const char* group, XDataGroup& value);
// Calls visit for each group packed in data, in order.
void forEachPackedGroup(const char* data, std::size_t length, const std::function<void(const XDataGroup&)>& visit);
// Appends one group: a string's UTF-8, or the value the code's kind takes
// (real, point, integer, chunk bytes).
void packText(std::string& out, short code, std::wstring_view text);
void packValue(std::string& out, short code, double real, const double* point, long long integer,
               std::string_view bytes);

}  // namespace cadhost
