/*
 * Runs a drawing's database. Stubs are kept in aligned blocks taken in growing groups, and handles
 * are indexed in a dense vector, with a map for handles lying far above. The database also holds
 * the header variables and builds the default tables, records and dictionaries. addObject binds an
 * object to a new stub or to an existing empty one found by handle, and journals the creation when
 * undo is recording. The constructor defines the header variables and can build the default
 * drawing with undo off. The destructor says goodbye to the reactors, leaves the working and
 * active lists and deletes every object.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

#include "AdsResBuf.h"
#include "DbInternal.h"
#include "HostFailures.h"
#include "Notice.h"
#include "TextEncoding.h"

using cadhost::DbAccess;
using cadhost::DatabaseImpl;

CADHOST_RX_DEFINE(AcDbDatabase, AcRxObject)
CADHOST_RX_DEFINE(AcDbDatabaseReactor, AcRxObject)

namespace cadhost {

StubStore::~StubStore() {
    // Only the raw groups are freed here. The objects the stubs hold are deleted by the database
    // destructor.
    for (void* group : mGroups) std::free(group);
}

StubStore::StubStore(StubStore&& other) noexcept
    : mDatabase(other.mDatabase),
      mBlocks(std::move(other.mBlocks)),
      mGroups(std::move(other.mGroups)),
      mNextBlock(other.mNextBlock),
      mSpareBlocks(other.mSpareBlocks),
      mSize(other.mSize) {
    // The source is left empty, so its destructor frees no group a second time.
    other.mBlocks.clear();
    other.mGroups.clear();
    other.mNextBlock = nullptr;
    other.mSpareBlocks = 0;
    other.mSize = 0;
}

AcDbStub& StubStore::add() {
    // A new block is needed once every slot of the existing blocks is used.
    if (mSize == mBlocks.size() * kPerBlock) {
        // Everything that can be refused comes first (room in the lists, a
        // group): refused, the store is as it was.
        if (mBlocks.size() == mBlocks.capacity()) mBlocks.reserve(std::max<std::size_t>(16, 2 * mBlocks.size()));
        if (mSpareBlocks == 0) {
            if (mGroups.size() == mGroups.capacity()) mGroups.reserve(std::max<std::size_t>(16, 2 * mGroups.size()));
            // Blocks are taken in groups, 1, 2, 4, ... up to 16 at a time, with
            // room to align the first: an aligned allocation per block would
            // leave a free fragment before each.
            const std::size_t count = std::size_t(1) << std::min<std::size_t>(mGroups.size(), 4);
            void* group = std::malloc((count + 1) * kStubBlockBytes);
            // Both lists already have room, so a failure here leaves the store unchanged.
            if (!group) throwOutOfMemory();
            mGroups.push_back(group);
            const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(group);
            mNextBlock = reinterpret_cast<char*>((at + kStubBlockBytes - 1) & ~(kStubBlockBytes - 1));
            mSpareBlocks = count;
        }
        // The header records the database and its block number, which is the count before the
        // push.
        auto* block = new (mNextBlock) StubBlockHeader{mDatabase, mBlocks.size()};
        mNextBlock += kStubBlockBytes;
        --mSpareBlocks;
        mBlocks.push_back(block);
    }
    // The stub goes in slot mSize % kPerBlock of the last block, after the header that first()
    // skips.
    AcDbStub* stub = new (&first(mBlocks.back())[mSize % kPerBlock]) AcDbStub;
    ++mSize;
    return *stub;
}

void StubStore::detach() {
    // Blocks keep their memory, but no longer point back to a database.
    for (StubBlockHeader* block : mBlocks) block->database = nullptr;
}

DatabaseImpl::DatabaseImpl(AcDbDatabase* db) : self(db), stubs(db), journal(std::make_unique<UndoJournal>(db)) {}

AcDbStub* DatabaseImpl::byLayerLinetype() {
    // Kept once found: entities by layer name this record whatever becomes of
    // its name, as they would holding its id.
    if (!byLayerLinetypeFound || !byLayerLinetypeFound->object) {
        auto* table = peek<AcDbSymbolTable>(linetypeTable);
        byLayerLinetypeFound = table ? DbAccess::findRecord(table, L"ByLayer", false) : nullptr;
    }
    return byLayerLinetypeFound;
}

AcDbStub* DatabaseImpl::find(std::uint64_t handle) const {
    // byHandle holds the stub index plus one, so 0 means no stub. Handles past its end are looked
    // up in sparseHandles.
    if (handle < byHandle.size()) return byHandle[handle] ? &stubs.at(byHandle[handle] - 1) : nullptr;
    const auto it = sparseHandles.find(handle);
    return it == sparseHandles.end() ? nullptr : it->second;
}

namespace {
// How far above the stubs a handle may lie and still be indexed densely.
constexpr std::uint64_t kDenseSlack = 1 << 20;
}  // namespace

AcDbStub* DatabaseImpl::newStub(std::uint64_t handle) {
    // Handle 0 asks for the seed, and index then moves the seed past it.
    if (handle == 0) handle = handseed;
    // The handle index holds places as 32-bit numbers.
    if (stubs.size() >= UINT32_MAX - 1) throw std::length_error("too many objects in one drawing");
    AcDbStub& s = stubs.add();
    s.handle = handle;
    index(&s);
    return &s;
}

bool DatabaseImpl::canGive(std::uint64_t count) const {
    // handlesLeft counts from the seed to UINT64_MAX inclusive, with 0 when the seed is exhausted.
    if (count <= handlesLeft(self)) return true;
    // A drawing being read makes the records every drawing has; one that
    // leaves no handle for them is refused as a drawing, not as a command's add.
    if (!loading) recordHostFailure(HostFailure::kNoHandle);
    // The notice is keyed by file name, so each drawing shows it once.
    const std::wstring drawing = fileName.empty() ? L"the drawing" : L"the drawing " + fileName;
    noticeOnce("handles " + wideToUtf8(fileName), L"New objects cannot be added to " + drawing +
                                                      L": their handles would pass FFFFFFFFFFFFFFFF, the last there is.");
    return false;
}

void DatabaseImpl::index(AcDbStub* s) {
    const std::uint64_t handle = s->handle;
    // Dense growth happens only below twice the stub count plus kDenseSlack. Example: with 1000
    // stubs, handle 5000 (limit 2000 + 1048576) grows byHandle to 5001 slots, while handle 2^40
    // goes to the map.
    if (handle >= byHandle.size() && handle < 2 * static_cast<std::uint64_t>(stubs.size()) + kDenseSlack) {
        byHandle.resize(handle + 1, 0);
        // The dense range now covers what was kept apart below its end.
        for (auto it = sparseHandles.begin(); it != sparseHandles.end() && it->first < byHandle.size();) {
            byHandle[it->first] = static_cast<std::uint32_t>(StubStore::indexOf(it->second) + 1);
            it = sparseHandles.erase(it);
        }
    }
    if (handle < byHandle.size()) byHandle[handle] = static_cast<std::uint32_t>(StubStore::indexOf(s) + 1);
    else sparseHandles.emplace(handle, s);
    lastHandle = std::max(lastHandle, handle);
    // Only a handle at or above the seed moves it; a lower handle, such as one read from a file,
    // leaves it alone.
    if (handseed != 0 && handle >= handseed) handseed = handle + 1;  // 0 after the last handle
}

void DatabaseImpl::unindex(AcDbStub* s) {
    // The stub stays in the store; only its handle lookup is removed.
    if (s->handle < byHandle.size()) byHandle[s->handle] = 0;
    else sparseHandles.erase(s->handle);
}

HeaderVar* HeaderVarStore::find(std::wstring_view name) {
    const auto it = mPlaces.find(name);
    // mPlaces maps a name to its place in mVars.
    return it == mPlaces.end() ? nullptr : &mVars[it->second];
}

const HeaderVar* HeaderVarStore::find(std::wstring_view name) const {
    return const_cast<HeaderVarStore*>(this)->find(name);
}

HeaderVar& HeaderVarStore::add(HeaderVar v) {
    mPlaces.emplace(v.name, mVars.size());
    mVars.push_back(std::move(v));
    return mVars.back();
}

ChangeWatcher& changeWatcher(AcDbDatabase* db, std::unique_ptr<ChangeWatcher> (*make)(AcDbDatabase*)) {
    std::unique_ptr<ChangeWatcher>& watcher = implOf(db).watcher;
    // make runs only on the first call for a database; later calls return the same watcher and
    // ignore make.
    if (!watcher) watcher = make(db);
    return *watcher;
}

// A null name finds nothing.
HeaderVar* DatabaseImpl::var(const ACHAR* name) { return name ? vars.find(name) : nullptr; }

const HeaderVar* DatabaseImpl::var(const ACHAR* name) const { return name ? vars.find(name) : nullptr; }

Acad::ErrorStatus DbAccess::addObject(AcDbDatabase* db, AcDbObject* o, std::uint64_t handle, AcDbObjectId& id) {
    if (!db || !o) return Acad::eInvalidInput;
    if (o->database()) return Acad::eAlreadyInDb;
    DatabaseImpl& impl = implOf(db);
    // A nonzero handle reuses its stub, for example one made by getAcDbObjectId with
    // createIfNotFound, if that stub is still empty.
    AcDbStub* stub = handle ? impl.find(handle) : nullptr;
    if (stub && stub->object) return Acad::eHandleInUse;
    // Only a seed-taken handle is checked against the handles left; a nonzero handle with no stub
    // gets a new stub under that handle.
    if (!stub && !handle && !impl.canGive(1)) return Acad::eOutOfRange;
    if (!stub) stub = impl.newStub(handle);
    stub->object = o;
    o->mStub = stub;
    // A line type set before: by layer now takes no room.
    if (isEntity(o))
        if (AcDbStub* linetype = DbAccess::linetype(static_cast<AcDbEntity*>(o))) setLinetype(static_cast<AcDbEntity*>(o), linetype);
    // The object was made in this session: it stays open for write until closed.
    o->mFlags &= static_cast<std::uint8_t>(~AcDbObject::kModified);  // changes before adding are not edits
    if (impl.recording()) {
        try {
            // On failure, the stub stays indexed but empty, and the object is returned to the
            // caller unbound.
            impl.journal->recordCreated(stub);
        } catch (...) {
            // Unjournalled, it would stay whatever undo does: it goes back
            // to the caller, and its stub stays an id of nothing.
            stub->object = nullptr;
            o->mStub = nullptr;
            throw;
        }
    }
    // The id is set only on success.
    id = AcDbObjectId(stub);
    return Acad::eOk;
}

}  // namespace cadhost

// --- construction ---

namespace {
// False when no handle is left for a missing one.
template <typename T>
bool ensureRoot(AcDbDatabase* db, AcDbStub*& root, AcDbStub* owner = nullptr) {
    // A live root is kept. Otherwise a new T takes the next seed handle, gets its owner and is
    // closed, and root points to its stub.
    if (root && root->object) return true;
    auto object = std::make_unique<T>();
    AcDbObjectId id;
    if (DbAccess::addObject(db, object.get(), 0, id) != Acad::eOk) return false;  // never added: freed here
    DbAccess::owner(object.get()) = owner;
    object.release()->close();
    root = id.stub();
    return true;
}

// The record named name, added (as made by make) when the table lacks it;
// null when it could not be added.
template <typename Record, typename Make>
AcDbStub* ensureRecord(AcDbStub* table, const ACHAR* name, Make make) {
    // An existing record with this name is returned as it is; make runs only when the record is
    // missing.
    auto* t = static_cast<AcDbSymbolTable*>(table->object);
    if (AcDbStub* found = DbAccess::findRecord(t, name, false)) return found;
    Record* record = make();
    record->setName(name);
    AcDbSymbolTable* open = nullptr;
    AcDbObjectId id;
    // If the table cannot be opened for write, the record is never added and the id stays null.
    if (acdbOpenObject(open, AcDbObjectId(table), AcDb::kForWrite) == Acad::eOk) {
        open->add(id, record);
        open->close();
    }
    record->close();  // deletes it when it could not be added
    return id.stub();
}

template <typename Record>
AcDbStub* ensureRecord(AcDbStub* table, const ACHAR* name) {
    return ensureRecord<Record>(table, name, [] { return new Record; });
}

// The dictionary under key, made when missing (null when it cannot be). A
// damaged file can put another kind of object there: the key then names a
// new dictionary (the object stays in the drawing, unnamed), since every
// caller goes on to use it as one.
AcDbStub* ensureEntry(AcDbDatabase* db, AcDbStub* dict, const ACHAR* key) {
    auto& entries = DbAccess::entries(static_cast<AcDbDictionary*>(dict->object));
    const int entry = entries.find(std::wstring_view(key));
    // An entry that is not a dictionary keeps its place in the list: setId below puts the new
    // dictionary's id in that slot.
    if (entry >= 0) {
        AcDbStub* id = entries[static_cast<std::size_t>(entry)].id;
        if (id && AcDbDictionary::cast(id->object)) return id;
    }
    AcDbStub* made = nullptr;
    if (!ensureRoot<AcDbDictionary>(db, made, dict)) return nullptr;
    if (entry >= 0)
        entries.setId(static_cast<std::size_t>(entry), made);
    else
        entries.append(key, made);
    return made;
}

void defineVar(DatabaseImpl& impl, const ACHAR* name, short type, double real = 0.0,
               const AcGePoint3d& point = AcGePoint3d(), int integer = 0) {
    // Fields the variable's type does not use stay zero.
    cadhost::HeaderVar v;
    v.name = name;
    v.type = type;
    v.real = real;
    v.point = point;
    v.integer = integer;
    impl.vars.add(std::move(v));
}

void defineDefaultVars(DatabaseImpl& impl) {
    const double big = 1e20;
    defineVar(impl, L"LTSCALE", RTREAL, 1.0);
    defineVar(impl, L"TEXTSIZE", RTREAL, 2.5);
    defineVar(impl, L"ORTHOMODE", RTSHORT, 0, {}, 0);
    defineVar(impl, L"SNAPANG", RTANG, 0.0);
    defineVar(impl, L"INSBASE", RT3DPOINT, 0, {0, 0, 0});
    defineVar(impl, L"EXTMIN", RT3DPOINT, 0, {big, big, big});
    defineVar(impl, L"EXTMAX", RT3DPOINT, 0, {-big, -big, -big});
    defineVar(impl, L"UCSORG", RT3DPOINT, 0, {0, 0, 0});
    defineVar(impl, L"UCSXDIR", RT3DPOINT, 0, {1, 0, 0});
    defineVar(impl, L"UCSYDIR", RT3DPOINT, 0, {0, 1, 0});
    defineVar(impl, L"VIEWCTR", RT3DPOINT, 0, {0, 0, 0});
    defineVar(impl, L"VIEWSIZE", RTREAL, 297.0);
    defineVar(impl, L"VIEWTWIST", RTANG, 0.0);
    // TILEMODE 1 with CVPORT 2 is the same pair that setTilemode(true) writes.
    defineVar(impl, L"TILEMODE", RTSHORT, 0, {}, 1);
    defineVar(impl, L"CVPORT", RTSHORT, 0, {}, 2);
}
}  // namespace

namespace cadhost {

namespace {

// Each step needs what the steps before made: the first that cannot be made
// ends it.
bool ensureDefaultObjects(AcDbDatabase* db) {
    // Order matters: the tables come first, linetypes come before layer 0 (which uses Continuous),
    // and the text style comes before the dimension style (which uses Standard).
    DatabaseImpl& impl = implOf(db);
    if (!ensureRoot<AcDbBlockTable>(db, impl.blockTable) || !ensureRoot<AcDbLayerTable>(db, impl.layerTable) ||
        !ensureRoot<AcDbTextStyleTable>(db, impl.textStyleTable) ||
        !ensureRoot<AcDbLinetypeTable>(db, impl.linetypeTable) || !ensureRoot<AcDbViewTable>(db, impl.viewTable) ||
        !ensureRoot<AcDbUCSTable>(db, impl.ucsTable) || !ensureRoot<AcDbViewportTable>(db, impl.viewportTable) ||
        !ensureRoot<AcDbRegAppTable>(db, impl.regAppTable) || !ensureRoot<AcDbDimStyleTable>(db, impl.dimStyleTable) ||
        !ensureRoot<AcDbDictionary>(db, impl.namedObjects))
        return false;

    AcDbStub* byBlock = ensureRecord<AcDbLinetypeTableRecord>(impl.linetypeTable, L"ByBlock");
    AcDbStub* byLayer = ensureRecord<AcDbLinetypeTableRecord>(impl.linetypeTable, L"ByLayer");
    AcDbStub* continuous = ensureRecord<AcDbLinetypeTableRecord>(impl.linetypeTable, L"Continuous", [] {
        auto* r = new AcDbLinetypeTableRecord;
        r->setComments(L"Solid line");
        return r;
    });
    if (!byBlock || !byLayer || !continuous) return false;
    AcDbStub* zero = ensureRecord<AcDbLayerTableRecord>(impl.layerTable, L"0", [continuous] {
        auto* r = new AcDbLayerTableRecord;
        r->setLinetypeObjectId(AcDbObjectId(continuous));
        return r;
    });
    AcDbStub* standard = ensureRecord<AcDbTextStyleTableRecord>(impl.textStyleTable, L"Standard");
    if (!zero || !standard || !ensureRecord<AcDbRegAppTableRecord>(impl.regAppTable, L"ACAD")) return false;
    AcDbStub* dimStyle = ensureRecord<AcDbDimStyleTableRecord>(impl.dimStyleTable, L"Standard", [standard] {
        auto* r = new AcDbDimStyleTableRecord;
        r->setDimtxsty(AcDbObjectId(standard));
        return r;
    });
    if (!dimStyle || !ensureRecord<AcDbViewportTableRecord>(impl.viewportTable, L"*Active")) return false;
    // A current layer, text style or linetype that is still live is kept; only missing or dead
    // ones take the defaults.
    if (!impl.clayer || !impl.clayer->object) impl.clayer = zero;
    if (!impl.textstyle || !impl.textstyle->object) impl.textstyle = standard;
    if (!impl.celtype || !impl.celtype->object) impl.celtype = byLayer;

    // Spaces that were already read in are kept; only missing or dead ones are looked up or made
    // by name.
    if (!impl.modelSpace || !impl.modelSpace->object) impl.modelSpace = ensureRecord<AcDbBlockTableRecord>(impl.blockTable, ACDB_MODEL_SPACE);
    if (!impl.paperSpace || !impl.paperSpace->object) impl.paperSpace = ensureRecord<AcDbBlockTableRecord>(impl.blockTable, ACDB_PAPER_SPACE);
    if (!impl.modelSpace || !impl.paperSpace) return false;
    if (!impl.currentSpace || !impl.currentSpace->object) impl.currentSpace = impl.modelSpace;

    AcDbStub* groups = ensureEntry(db, impl.namedObjects, L"ACAD_GROUP");
    AcDbStub* layouts = ensureEntry(db, impl.namedObjects, L"ACAD_LAYOUT");
    if (!groups || !layouts) return false;
    // Default layouts are built only when the layout dictionary has no entries.
    return static_cast<AcDbDictionary*>(layouts->object)->numEntries() > 0 || buildDefaultLayouts(db, layouts);
}

}  // namespace

bool ensureDefaultDrawing(AcDbDatabase* db) {
    DatabaseImpl& impl = implOf(db);
    const bool wasDisabled = impl.undoDisabled;
    // Undo stays off while the defaults are built and is put back afterwards, whether the build
    // succeeded or not.
    impl.undoDisabled = true;
    const bool complete = ensureDefaultObjects(db);
    impl.undoDisabled = wasDisabled;
    return complete;
}

}  // namespace cadhost

AcDbDatabase::AcDbDatabase(bool buildDefault, bool noDocument) : mImpl(std::make_unique<DatabaseImpl>(this)) {
    mImpl->noDocument = noDocument;
    mImpl->undoDisabled = true;
    defineDefaultVars(*mImpl);
    if (buildDefault) cadhost::ensureDefaultDrawing(this);
    // After construction, undo records unless the database has no document.
    mImpl->undoDisabled = noDocument;
}

AcDbDatabase::~AcDbDatabase() {
    // The list is copied, so a reactor that removes itself in goodbye does not disturb the loop.
    const std::vector<AcDbDatabaseReactor*> reactors = mImpl->reactors;
    for (AcDbDatabaseReactor* r : reactors) r->goodbye(this);
    if (acdbHostApplicationServices()->workingDatabase() == this) acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    AcArray<AcDbDatabase*>& active = acdbActiveDatabaseArray();
    active.remove(this);
    // The journal goes first, before any object it could refer to is deleted.
    mImpl->journal.reset();
    mImpl->stubs.forEach([](AcDbStub& s) {
        AcDbObject* o = s.object;
        s.object = nullptr;
        // The stub and the object are unlinked before delete, so neither still points at the
        // other.
        if (o) {
            DbAccess::stub(o) = nullptr;
            delete o;
        }
    });
}

// --- roots ---

namespace {
template <typename T>
Acad::ErrorStatus openRoot(AcDbStub* stub, T*& object, AcDb::OpenMode mode) {
    object = nullptr;
    // A missing root gives eMissingSymbolTable and a null object.
    if (!stub) return Acad::eMissingSymbolTable;
    return acdbOpenObject(object, AcDbObjectId(stub), mode);
}
}  // namespace

Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& t, AcDb::OpenMode m) { return openRoot(mImpl->blockTable, t, m); }
Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& t, AcDb::OpenMode m) { return openRoot(mImpl->layerTable, t, m); }
Acad::ErrorStatus AcDbDatabase::getLinetypeTable(AcDbLinetypeTable*& t, AcDb::OpenMode m) { return openRoot(mImpl->linetypeTable, t, m); }
Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& t, AcDb::OpenMode m) { return openRoot(mImpl->textStyleTable, t, m); }
Acad::ErrorStatus AcDbDatabase::getRegAppTable(AcDbRegAppTable*& t, AcDb::OpenMode m) { return openRoot(mImpl->regAppTable, t, m); }
Acad::ErrorStatus AcDbDatabase::getDimStyleTable(AcDbDimStyleTable*& t, AcDb::OpenMode m) { return openRoot(mImpl->dimStyleTable, t, m); }
Acad::ErrorStatus AcDbDatabase::getViewTable(AcDbViewTable*& t, AcDb::OpenMode m) { return openRoot(mImpl->viewTable, t, m); }
Acad::ErrorStatus AcDbDatabase::getUCSTable(AcDbUCSTable*& t, AcDb::OpenMode m) { return openRoot(mImpl->ucsTable, t, m); }
Acad::ErrorStatus AcDbDatabase::getViewportTable(AcDbViewportTable*& t, AcDb::OpenMode m) { return openRoot(mImpl->viewportTable, t, m); }
Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& d, AcDb::OpenMode m) { return openRoot(mImpl->namedObjects, d, m); }
// The group and layout dictionaries are found again through the named-objects dictionary on every
// call.
Acad::ErrorStatus AcDbDatabase::getGroupDictionary(AcDbDictionary*& d, AcDb::OpenMode m) { return openRoot(groupDictionaryId().stub(), d, m); }
Acad::ErrorStatus AcDbDatabase::getLayoutDictionary(AcDbDictionary*& d, AcDb::OpenMode m) { return openRoot(layoutDictionaryId().stub(), d, m); }

AcDbObjectId AcDbDatabase::blockTableId() const { return mImpl->blockTable; }
AcDbObjectId AcDbDatabase::layerTableId() const { return mImpl->layerTable; }
AcDbObjectId AcDbDatabase::linetypeTableId() const { return mImpl->linetypeTable; }
AcDbObjectId AcDbDatabase::textStyleTableId() const { return mImpl->textStyleTable; }
AcDbObjectId AcDbDatabase::regAppTableId() const { return mImpl->regAppTable; }
AcDbObjectId AcDbDatabase::dimStyleTableId() const { return mImpl->dimStyleTable; }
AcDbObjectId AcDbDatabase::viewTableId() const { return mImpl->viewTable; }
AcDbObjectId AcDbDatabase::UCSTableId() const { return mImpl->ucsTable; }
AcDbObjectId AcDbDatabase::viewportTableId() const { return mImpl->viewportTable; }
AcDbObjectId AcDbDatabase::namedObjectsDictionaryId() const { return mImpl->namedObjects; }
AcDbObjectId AcDbDatabase::modelSpaceId() const { return mImpl->modelSpace; }
AcDbObjectId AcDbDatabase::paperSpaceId() const { return mImpl->paperSpace; }

namespace {
AcDbObjectId entryOf(AcDbStub* dict, const ACHAR* key) {
    AcDbObjectId id;
    // If the dictionary or the key is missing, the id stays null; the status from getAt is not
    // checked.
    if (auto* d = cadhost::peek<AcDbDictionary>(dict)) d->getAt(key, id);
    return id;
}

AcDbObjectId recordOf(AcDbStub* table, const ACHAR* name) {
    auto* t = cadhost::peek<AcDbSymbolTable>(table);
    return AcDbObjectId(t ? DbAccess::findRecord(t, name, false) : nullptr);
}
}  // namespace

AcDbObjectId AcDbDatabase::groupDictionaryId() const { return entryOf(mImpl->namedObjects, L"ACAD_GROUP"); }
AcDbObjectId AcDbDatabase::layoutDictionaryId() const { return entryOf(mImpl->namedObjects, L"ACAD_LAYOUT"); }
AcDbObjectId AcDbDatabase::byLayerLinetype() const { return recordOf(mImpl->linetypeTable, L"ByLayer"); }
AcDbObjectId AcDbDatabase::byBlockLinetype() const { return recordOf(mImpl->linetypeTable, L"ByBlock"); }
AcDbObjectId AcDbDatabase::continuousLinetype() const { return recordOf(mImpl->linetypeTable, L"Continuous"); }
AcDbObjectId AcDbDatabase::layerZero() const { return recordOf(mImpl->layerTable, L"0"); }

namespace {
int shortVar(const DatabaseImpl& impl, const ACHAR* name, int fallback) {
    const cadhost::HeaderVar* v = impl.var(name);
    // The fallback is used only when the variable is not defined.
    return v ? v->integer : fallback;
}

Acad::ErrorStatus setShortVar(AcDbDatabase* db, const ACHAR* name, int value) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(value);
    return db->setHeaderVar(name, rb);
}
}  // namespace

AcDbObjectId AcDbDatabase::currentLayoutBlockId() const {
    // With TILEMODE on, this is always model space. Otherwise it is the current space if that is
    // live and is not model space, and paper space if not.
    if (tilemode()) return mImpl->modelSpace;
    const bool paper = mImpl->currentSpace && mImpl->currentSpace->object && mImpl->currentSpace != mImpl->modelSpace;
    return paper ? mImpl->currentSpace : mImpl->paperSpace;
}

AcDbObjectId AcDbDatabase::currentSpaceId() const {
    // Example: TILEMODE 0 with CVPORT 1 gives the layout block, while TILEMODE 0 with CVPORT 2
    // gives model space.
    return !tilemode() && cvport() == 1 ? currentLayoutBlockId() : AcDbObjectId(mImpl->modelSpace);
}

Acad::ErrorStatus AcDbDatabase::setCurrentSpaceId(AcDbObjectId blockId) {
    auto* btr = cadhost::peek<AcDbBlockTableRecord>(blockId.stub());
    // Only a block table record of this database is accepted.
    if (!btr || btr->database() != this || !AcDbBlockTableRecord::cast(btr)) return Acad::eInvalidInput;
    // Choosing model space turns TILEMODE on and leaves currentSpace unchanged.
    if (blockId.stub() == mImpl->modelSpace) return setTilemode(true);
    mImpl->currentSpace = blockId.stub();
    return setTilemode(false);
}

bool AcDbDatabase::tilemode() const { return shortVar(*mImpl, L"TILEMODE", 1) != 0; }

Acad::ErrorStatus AcDbDatabase::setTilemode(bool on) {
    Acad::ErrorStatus es = setShortVar(this, L"TILEMODE", on ? 1 : 0);
    // On sets CVPORT 2 and off sets 1. If writing TILEMODE fails, CVPORT is left as it was.
    return es == Acad::eOk ? setCvport(on ? 2 : 1) : es;
}

int AcDbDatabase::cvport() const { return shortVar(*mImpl, L"CVPORT", 2); }

Acad::ErrorStatus AcDbDatabase::setCvport(int number) {
    // Numbers below 1 are refused.
    return number < 1 ? Acad::eInvalidInput : setShortVar(this, L"CVPORT", number);
}

// --- objects and handles ---

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& id, AcDbObject* object) {
    Acad::ErrorStatus es = DbAccess::addObject(this, object, 0, id);
    // Only an object that was added is announced.
    if (es == Acad::eOk) DbAccess::notifyAppended(object);
    return es;
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* object) {
    AcDbObjectId id;
    return addAcDbObject(id, object);
}

Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& handle,
                                                Adesk::UInt32) {
    id = AcDbObjectId::kNull;
    if (handle.isNull()) return Acad::eNullHandle;
    AcDbStub* s = mImpl->find(handle.value());
    // With createIfNotFound, an empty stub is bound to the handle, and a later addObject with that
    // handle fills it.
    if (!s && createIfNotFound) s = mImpl->newStub(handle.value());
    if (!s) return Acad::eUnknownHandle;
    id = AcDbObjectId(s);
    return Acad::eOk;
}

AcDbHandle AcDbDatabase::handseed() const { return AcDbHandle::fromValue(mImpl->handseed); }

Acad::ErrorStatus AcDbDatabase::setHandseed(const AcDbHandle& seed) {
    // The seed must lie above every handle indexed so far; a null seed is refused.
    if (seed.isNull() || seed.value() <= mImpl->lastHandle) return Acad::eInvalidInput;
    mImpl->handseed = seed.value();
    return Acad::eOk;
}

void AcDbDatabase::getObjectIds(AcDbObjectIdArray& ids, bool includeErased) const {
    ids.removeAll();
    // The stub count is an upper bound on how many ids this can append.
    ids.setPhysicalLength(static_cast<int>(mImpl->stubs.size()));
    mImpl->forEachStub([&](AcDbStub* s) {
        if (s->object && (includeErased || !s->object->isErased())) ids.append(AcDbObjectId(s));
    });
}

// This counts every stub, including empty ones and those whose object is erased.
int AcDbDatabase::numObjects() const { return static_cast<int>(mImpl->stubs.size()); }

AcDbObjectId AcDbDatabase::lastEntity() const {
    AcDbStub* s = mImpl->lastEntity;
    // An erased or gone entity gives a null id.
    return AcDbObjectId(s && s->object && !s->object->isErased() ? s : nullptr);
}

// --- reactors ---

void AcDbDatabase::addReactor(AcDbDatabaseReactor* reactor) const {
    auto& list = mImpl->reactors;
    // Null reactors and reactors already in the list are ignored.
    if (reactor && std::find(list.begin(), list.end(), reactor) == list.end()) list.push_back(reactor);
}

void AcDbDatabase::removeReactor(AcDbDatabaseReactor* reactor) const {
    auto& list = mImpl->reactors;
    list.erase(std::remove(list.begin(), list.end(), reactor), list.end());
}

cadhost::UndoJournal& AcDbDatabase::undoJournal() const { return *mImpl->journal; }
bool AcDbDatabase::undoRecording() const { return !mImpl->undoDisabled; }
void AcDbDatabase::disableUndoRecording(bool disable) { mImpl->undoDisabled = disable; }

// --- files ---

namespace {
// Both are null until setDrawingFileIo is called, and until then reading and saving return
// eNotImplementedYet.
cadhost::DrawingReader gReader = nullptr;
cadhost::DrawingWriter gWriter = nullptr;
}  // namespace

void cadhost::setDrawingFileIo(DrawingReader reader, DrawingWriter writer) {
    gReader = reader;
    gWriter = writer;
}

Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR* fileName, int, bool, const ACHAR*) {
    // The other arguments are ignored; the file is read with kMend.
    return readDwgFile(fileName, cadhost::DrawingRead::kMend);
}

Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR* fileName, cadhost::DrawingRead how) {
    if (!fileName || !*fileName) return Acad::eInvalidInput;
    if (!gReader) return Acad::eNotImplementedYet;
    const bool wasDisabled = mImpl->undoDisabled;
    // Undo is off while reading, and the file name is kept only if the read succeeds.
    mImpl->undoDisabled = true;
    Acad::ErrorStatus es = gReader(this, fileName, how);
    mImpl->undoDisabled = wasDisabled;
    if (es == Acad::eOk) mImpl->fileName = fileName;
    return es;
}

Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* fileName) {
    if (!fileName || !*fileName) return Acad::eInvalidInput;
    if (!gWriter) return Acad::eNotImplementedYet;
    // What the writer brings up to date for what was changed (the pictures
    // of dimensions) is no step of its own: it joins the last step, the
    // changes that called for it, so that a U after saving takes both back
    // and the drawing is as it was before them, saved or not. With no step to
    // join, nothing can give back a state it would be stale for: it is not
    // journalled.
    const bool wasDisabled = mImpl->undoDisabled;
    const bool joined = !wasDisabled && mImpl->journal && mImpl->journal->joinLastStep();
    if (!joined) mImpl->undoDisabled = true;
    Acad::ErrorStatus es = gWriter(this, fileName);
    mImpl->undoDisabled = wasDisabled;
    // A new step opens after writing, so later edits do not join the step that was extended.
    if (joined) mImpl->journal->newStep();
    if (es == Acad::eOk) mImpl->fileName = fileName;
    return es;
}

std::size_t cadhost::closeObjectsLeftOpen(AcDbDatabase* db) noexcept {
    std::size_t closed = 0;
    if (!db) return closed;
    db->impl().stubs.forEach([&](AcDbStub& stub) {
        AcDbObject* o = stub.object;
        // Only objects for which isReadEnabled is true are force-closed; the result counts them.
        if (!o || !o->isReadEnabled()) return;
        DbAccess::forceClosed(o);
        ++closed;
    });
    return closed;
}

std::uint64_t cadhost::handlesLeft(const AcDbDatabase* db) {
    const std::uint64_t seed = db->impl().handseed;
    // Example: seed 1 leaves UINT64_MAX handles, seed UINT64_MAX leaves 1, and seed 0 leaves none.
    return seed == 0 ? 0 : UINT64_MAX - seed + 1;
}

const ACHAR* AcDbDatabase::fileName() const { return mImpl->fileName.c_str(); }
// A null name is stored as an empty one.
void AcDbDatabase::setFileName(const ACHAR* fileName) { mImpl->fileName = fileName ? fileName : L""; }

// --- working database ---

AcDbHostApplicationServices* acdbHostApplicationServices() {
    // A function-local static, so there is one services object for the whole process, made on the
    // first call.
    static AcDbHostApplicationServices services;
    return &services;
}

AcDbDatabase* acdbCurDwg() { return acdbHostApplicationServices()->workingDatabase(); }

AcArray<AcDbDatabase*>& acdbActiveDatabaseArray() {
    // The same one-per-process static, shared with the database destructor, which removes itself
    // from it.
    static AcArray<AcDbDatabase*> databases;
    return databases;
}
