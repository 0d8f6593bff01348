#include <algorithm>
#include <new>
#include <unordered_set>
#include <vector>

#include "AcDbBlockTableRecord.h"
#include "AcDbFiler.h"
#include "AdsCodes.h"
#include "NoCase.h"
#include "DbInternal.h"

using cadhost::DbAccess;

namespace cadhost {

namespace {
// The state of one object before its first change in a step. Erasing alone
// needs no snapshot: only the erased flag changes.
struct Entry {
    AcDbStub* stub;
    std::uint32_t offset;  // snapshot bytes in the journal's blob
    std::uint32_t length;
    bool created;
    bool erasedBefore;
    bool hasSnapshot;
};

// The blocks (none a layout) made from entry `first` on.
std::unordered_set<AcDbStub*> blocksMadeFrom(const std::vector<Entry>& entries, std::size_t first) {
    std::unordered_set<AcDbStub*> made;
    for (std::size_t i = first; i < entries.size(); ++i) {
        const auto* block = AcDbBlockTableRecord::cast(entries[i].stub->object);
        if (entries[i].created && block && !block->isLayout()) made.insert(entries[i].stub);
    }
    return made;
}

// Whether the object is one of the blocks or lies in one. Only references
// made or changed since the block was made draw it, and the watcher hears of
// those as they are hidden and brought back; of a block itself it would hear
// that every reference to the block may have moved (the editor's index is
// then built anew over the whole drawing).
bool inBlockOf(AcDbStub* s, const std::unordered_set<AcDbStub*>& blocks) {
    for (; s && s->object; s = s->object->ownerId().stub()) {
        if (blocks.count(s)) return true;
        if (AcDbBlockTableRecord::cast(s->object)) return false;
    }
    return false;
}

// A part of a step: a step is split where a mark was set inside it, so that
// UNDO Back can stop there; its parts share the step's number.
struct Part {
    std::size_t firstEntry;
    std::size_t blobStart;
    int step;
};

// Lends the journal's blob to a filer while it reads or writes it: the blob
// comes back whatever is thrown meanwhile, and is never copied.
class LentBlob {
public:
    LentBlob(MemoryDwgFiler& filer, std::string& blob) : mFiler(filer), mBlob(blob) { mFiler.buffer().swap(mBlob); }
    ~LentBlob() { mFiler.buffer().swap(mBlob); }
    LentBlob(const LentBlob&) = delete;
    LentBlob& operator=(const LentBlob&) = delete;

private:
    MemoryDwgFiler& mFiler;
    std::string& mBlob;
};
// Frees the objects of made that an undo erased, and takes them out of their
// blocks' lists.
void freeMade(std::vector<AcDbStub*>& made) {
    // The lists of the blocks they were in, sorted to be searched.
    std::vector<AcDbBlockTableRecord*> blocks;
    for (AcDbStub* stub : made) {
        AcDbObject* o = stub->object;
        // Still there: one the undo could not take back, or one in use.
        if (!o || !o->isErased() || o->isReadEnabled()) continue;
        AcDbStub* owner = DbAccess::owner(o);
        if (auto* block = AcDbBlockTableRecord::cast(owner ? owner->object : nullptr))
            if (std::find(blocks.begin(), blocks.end(), block) == blocks.end()) blocks.push_back(block);
        stub->object = nullptr;
        DbAccess::stub(o) = nullptr;
        delete o;
    }
    std::sort(made.begin(), made.end());
    for (AcDbBlockTableRecord* block : blocks) {
        std::vector<AcDbStub*>& entities = DbAccess::entities(block);
        std::erase_if(entities, [&](AcDbStub* s) { return !s->object && std::binary_search(made.begin(), made.end(), s); });
        entities.shrink_to_fit();
    }
}
// What the drawing keeps to answer questions faster, the curves' geometry
// and the index of entities by place, goes: made anew when asked. Built as
// a command's heap grew, what its questions left would hold the heap's top
// and split the room its objects gave back, whatever the allocator's
// settings, and a save that needs that room would fail where it did not
// before the command.
void dropKeptAnswers(DatabaseImpl& impl) {
    impl.watcher.reset();
    impl.forEachStub([](AcDbStub* stub) {
        AcDbObject* o = stub->object;
        ObjectExtras* x = o ? DbAccess::extras(o) : nullptr;
        if (!x || !x->path) return;
        x->path.reset();
        DbAccess::dropExtrasIfEmpty(o);
    });
}
}  // namespace

// A header variable as it was before the running command changed it.
struct SavedVariable {
    std::wstring name;
    short type = 0;
    double real = 0.0;
    int integer = 0;
    double point[3] = {0, 0, 0};
    std::wstring text;
};

struct UndoJournal::Impl {
    AcDbDatabase* db;
    std::vector<SavedVariable> commandVariables;  // of the last command begun
    std::vector<Entry> entries;  // of every part, in order
    std::string blob;
    std::vector<Part> parts;
    std::vector<std::size_t> marks;  // number of parts when each mark was set
    bool partOpen = false;  // the next change goes into the last part
    bool stepOpen = false;  // a new part belongs to the last part's step
    int stepCount = 0;
    int groupDepth = 0;
    std::size_t groupStart = 0;  // parts before the open group began
    bool inCommand = false;
    std::size_t commandStart = 0;  // parts before the running command
    bool undoing = false;
    bool notRestored = false;

    bool joining() const { return groupDepth > 0 || inCommand; }

    void endStep() {
        partOpen = false;
        stepOpen = false;
    }

    // The object's entry in the current part, made on its first touch.
    Entry& entryFor(AcDbObject* o, bool created) {
        if (!partOpen) {
            const int step = stepOpen && !parts.empty() ? parts.back().step : ++stepCount;
            parts.push_back(Part{entries.size(), blob.size(), step});
            partOpen = true;
            stepOpen = true;
        }
        std::uint32_t& index = DbAccess::undoEntry(o);
        AcDbStub* stub = DbAccess::stub(o);
        if (index < entries.size() && index >= parts.back().firstEntry && entries[index].stub == stub)
            return entries[index];
        index = static_cast<std::uint32_t>(entries.size());
        entries.push_back(Entry{stub, 0, 0, created, o->isErased(), false});
        return entries.back();
    }

    void snapshot(AcDbObject* o, Entry& e) {
        if (e.created || e.hasSnapshot) return;
        const std::size_t start = blob.size();
        MemoryDwgFiler filer(AcDb::kUndoFiler, db);
        {
            const LentBlob lent(filer, blob);
            try {
                o->dwgOutFields(&filer);
            } catch (...) {
                // Shrinking frees nothing and cannot fail.
                filer.buffer().resize(start);
                throw;
            }
        }
        e.offset = static_cast<std::uint32_t>(start);
        e.length = static_cast<std::uint32_t>(blob.size() - start);
        e.hasSnapshot = true;
    }

    // Gives one object back its state before the part; may throw (memory
    // runs out while its fields are read back, a reactor fails). Looking,
    // only the host's own watcher is told, unless `quiet`: nothing changes
    // for the reactors.
    void restore(const Entry& e, bool looking = false, bool quiet = false) {
        AcDbObject* o = e.stub->object;
        if (!o) return;
        if (e.created) {
            if (!o->isErased()) {
                DbAccess::setErasedFlag(o, true);
                if (!looking) DbAccess::notifyErased(o, true);
                else if (!quiet) DbAccess::noteChange(o);
            }
            return;
        }
        if (e.hasSnapshot) {
            MemoryDwgFiler filer(AcDb::kUndoFiler, db);
            const LentBlob lent(filer, blob);
            filer.rewind(e.offset);
            o->dwgInFields(&filer);
        }
        const bool erasedChanged = o->isErased() != e.erasedBefore;
        DbAccess::setErasedFlag(o, e.erasedBefore);
        if (looking) {
            if (erasedChanged || e.hasSnapshot) DbAccess::noteChange(o);
            return;
        }
        if (erasedChanged) DbAccess::notifyErased(o, e.erasedBefore);
        if (e.hasSnapshot) DbAccess::notifyModified(o);
    }

    // Every object of the last part is restored, the others whatever one of
    // them throws; the part goes either way, and the journal says when some
    // object could not be restored.
    void undoLast() {
        const Part part = parts.back();
        undoing = true;
        for (std::size_t i = entries.size(); i-- > part.firstEntry;) {
            try {
                restore(entries[i]);
            } catch (...) {
                notRestored = true;
            }
        }
        parts.pop_back();
        entries.resize(part.firstEntry);
        blob.resize(part.blobStart);
        undoing = false;
    }

    // After undoing: later changes join the running command's step only
    // while some of it is left.
    void afterUndo() {
        groupDepth = 0;
        partOpen = false;
        commandStart = std::min(commandStart, parts.size());
        stepOpen = inCommand && parts.size() > commandStart;
        while (!marks.empty() && marks.back() > parts.size()) marks.pop_back();
    }
};

UndoJournal::UndoJournal(AcDbDatabase* db) : mImpl(std::make_unique<Impl>()) { mImpl->db = db; }
UndoJournal::~UndoJournal() = default;

void UndoJournal::newStep() {
    if (!mImpl->joining()) mImpl->endStep();
}

bool UndoJournal::joinLastStep() {
    Impl& j = *mImpl;
    if (j.parts.empty()) return false;
    j.partOpen = true;
    j.stepOpen = true;
    return true;
}

void UndoJournal::beginCommand() {
    Impl& j = *mImpl;
    newStep();
    const bool ownStep = j.groupDepth == 0 && j.db->undoRecording();
    // Room first: running out of it leaves the journal as it was.
    if (ownStep && j.parts.size() == j.parts.capacity()) j.parts.reserve(j.parts.size() * 2 + 8);
    j.inCommand = true;
    j.commandStart = j.parts.size();
    j.commandVariables.clear();
    // In a group its changes go on in the group's step, in a part of their own.
    j.partOpen = j.partOpen && ownStep;
    if (!ownStep) return;
    // A step even when it changes nothing: a U after it takes back nothing,
    // not the command before.
    j.parts.push_back(Part{j.entries.size(), j.blob.size(), ++j.stepCount});
    j.partOpen = true;
    j.stepOpen = true;
}

void UndoJournal::endCommand() {
    Impl& j = *mImpl;
    if (!j.inCommand) return;
    j.inCommand = false;
    // The marks set inside it become one where it began.
    const auto inside = std::find_if(j.marks.begin(), j.marks.end(), [&](std::size_t m) { return m > j.commandStart; });
    if (inside != j.marks.end()) {
        j.marks.erase(inside, j.marks.end());
        j.marks.push_back(j.commandStart);
    }
    newStep();
}

void UndoJournal::mark() {
    // Inside a command or a group the step goes on, in a new part.
    mImpl->partOpen = false;
    newStep();
    mImpl->marks.push_back(mImpl->parts.size());
}

bool UndoJournal::hasMark() const { return !mImpl->marks.empty(); }

void UndoJournal::beginGroup() {
    if (mImpl->groupDepth++ > 0) return;
    mImpl->groupStart = mImpl->parts.size();
    if (!mImpl->inCommand) mImpl->endStep();
}

void UndoJournal::endGroup() {
    if (mImpl->groupDepth > 0 && --mImpl->groupDepth == 0 && !mImpl->inCommand) mImpl->endStep();
}

bool UndoJournal::inGroup() const { return mImpl->groupDepth > 0; }

int UndoJournal::undoSteps(int n) {
    Impl& j = *mImpl;
    int done = 0;
    for (; done < n && !j.parts.empty(); ++done) {
        const int step = j.parts.back().step;
        while (!j.parts.empty() && j.parts.back().step == step) j.undoLast();
    }
    j.afterUndo();
    return done;
}

int UndoJournal::discardLastStep() {
    Impl& j = *mImpl;
    if (j.parts.empty()) return 0;
    const int step = j.parts.back().step;
    std::size_t first = j.parts.size();
    while (first > 0 && j.parts[first - 1].step == step) --first;
    discardFrom(first);
    return 1;
}

void UndoJournal::discardCommand() { discardFrom(std::min(mImpl->commandStart, mImpl->parts.size())); }

void UndoJournal::discardFrom(std::size_t first) {
    Impl& j = *mImpl;
    // What the parts made, gone once they are undone: only the entries say so.
    std::vector<AcDbStub*> made;
    try {
        for (std::size_t i = first < j.parts.size() ? j.parts[first].firstEntry : j.entries.size();
             i < j.entries.size(); ++i)
            if (j.entries[i].created) made.push_back(j.entries[i].stub);
    } catch (const std::bad_alloc&) {
        // Not freed then, only undone: the drawing is right all the same.
        made.clear();
        made.shrink_to_fit();
    }
    while (j.parts.size() > first) j.undoLast();
    j.afterUndo();
    try {
        freeMade(made);
    } catch (const std::bad_alloc&) {
        // Those not freed stay erased, as after any undo.
    }
    putVariablesBack();
    j.entries.shrink_to_fit();
    j.blob.shrink_to_fit();
    j.parts.shrink_to_fit();
    dropKeptAnswers(implOf(j.db));
    poolTrim();
}

void UndoJournal::recordVariable(const wchar_t* name) {
    Impl& j = *mImpl;
    if (!j.inCommand || j.undoing || !name) return;
    for (const SavedVariable& saved : j.commandVariables)
        if (equalsNoCase(saved.name, name)) return;
    resbuf value{};
    if (j.db->getHeaderVar(name, value) != Acad::eOk) return;
    SavedVariable saved;
    saved.type = value.restype;
    if (value.restype == RTSTR) {
        const std::unique_ptr<ACHAR[]> text(value.resval.rstring);
        saved.text = text ? text.get() : L"";
    } else if (value.restype == RTPOINT || value.restype == RT3DPOINT) {
        for (int i = 0; i < 3; ++i) saved.point[i] = value.resval.rpoint[i];
    } else if (value.restype == RTSHORT) {
        saved.integer = value.resval.rint;
    } else if (value.restype == RTLONG) {
        saved.integer = value.resval.rlong;
    } else {
        saved.real = value.resval.rreal;
    }
    saved.name = name;
    j.commandVariables.push_back(std::move(saved));
}

void UndoJournal::putVariablesBack() {
    Impl& j = *mImpl;
    for (auto it = j.commandVariables.rbegin(); it != j.commandVariables.rend(); ++it) {
        resbuf value{};
        value.restype = it->type;
        if (it->type == RTSTR) value.resval.rstring = it->text.data();
        else if (it->type == RTPOINT || it->type == RT3DPOINT) std::copy(it->point, it->point + 3, value.resval.rpoint);
        else if (it->type == RTSHORT) value.resval.rint = static_cast<short>(it->integer);
        else if (it->type == RTLONG) value.resval.rlong = it->integer;
        else value.resval.rreal = it->real;
        try {
            j.db->setHeaderVar(it->name.c_str(), value);
        } catch (const std::bad_alloc&) {
            // A reactor told of it ran out: the variable is back all the same.
        }
    }
    j.commandVariables.clear();
    j.commandVariables.shrink_to_fit();
}

int UndoJournal::backToMark() {
    Impl& j = *mImpl;
    const std::size_t stopAt = j.marks.empty() ? 0 : j.marks.back();
    const int groupDepth = j.groupDepth;
    int done = 0;
    for (; j.parts.size() > stopAt; ++done) j.undoLast();
    j.afterUndo();
    // A mark set inside the open group takes back part of it: the group goes
    // on, and what follows joins what is left of its step.
    if (groupDepth > 0 && stopAt >= j.groupStart) {
        j.groupDepth = groupDepth;
        j.stepOpen = j.parts.size() > j.groupStart;
    }
    if (!j.marks.empty() && j.marks.back() == j.parts.size()) j.marks.pop_back();
    return done;
}

std::vector<UndoJournal::Change> UndoJournal::changesSinceMark() const {
    const Impl& j = *mImpl;
    const std::size_t stopAt = j.marks.empty() ? 0 : j.marks.back();
    std::vector<Change> changes;
    if (j.parts.size() <= stopAt) return changes;
    // An object changed in several parts (marks set since) is told of once,
    // as it first was.
    std::unordered_set<AcDbStub*> seen;
    for (std::size_t i = j.parts[stopAt].firstEntry; i < j.entries.size(); ++i) {
        const Entry& e = j.entries[i];
        if (seen.insert(e.stub).second) changes.push_back(Change{AcDbObjectId(e.stub), e.created, e.erasedBefore});
    }
    return changes;
}

bool UndoJournal::lookAtMark(const std::function<void()>& look) {
    Impl& j = *mImpl;
    const std::size_t stopAt = j.marks.empty() ? 0 : j.marks.back();
    if (j.parts.size() <= stopAt) {
        try {
            look();
        } catch (...) {
        }
        return true;
    }
    // Each object as it stands now, to be put back after the look.
    struct Now {
        AcDbStub* stub;
        bool erased;
        std::uint32_t offset;
        std::uint32_t length;
    };
    std::vector<Now> now;
    std::string fields;
    std::unordered_set<AcDbStub*> quiet;  // of which the watcher does not hear
    try {
        const std::unordered_set<AcDbStub*> blocksMade = blocksMadeFrom(j.entries, j.parts[stopAt].firstEntry);
        std::unordered_set<AcDbStub*> seen;
        for (std::size_t i = j.parts[stopAt].firstEntry; i < j.entries.size(); ++i) {
            const Entry& e = j.entries[i];
            AcDbObject* o = e.stub->object;
            if (!o || !seen.insert(e.stub).second) continue;
            if (e.created && inBlockOf(e.stub, blocksMade)) quiet.insert(e.stub);
            Now state{e.stub, o->isErased(), 0, 0};
            // Made since the mark: only whether it stands changes.
            if (!e.created) {
                const std::size_t start = fields.size();
                MemoryDwgFiler filer(AcDb::kUndoFiler, j.db);
                {
                    const LentBlob lent(filer, fields);
                    o->dwgOutFields(&filer);
                }
                state.offset = static_cast<std::uint32_t>(start);
                state.length = static_cast<std::uint32_t>(fields.size() - start);
            }
            now.push_back(state);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    j.undoing = true;
    for (std::size_t i = j.entries.size(); i-- > j.parts[stopAt].firstEntry;) {
        try {
            j.restore(j.entries[i], /*looking=*/true, quiet.count(j.entries[i].stub) > 0);
        } catch (...) {
            // Looked at as far as it could be given back; put back below all the same.
        }
    }
    j.undoing = false;
    try {
        look();
    } catch (...) {
    }
    j.undoing = true;
    for (const Now& state : now) {
        AcDbObject* o = state.stub->object;
        if (!o) continue;
        try {
            if (state.length > 0) {
                MemoryDwgFiler filer(AcDb::kUndoFiler, j.db);
                const LentBlob lent(filer, fields);
                filer.rewind(state.offset);
                o->dwgInFields(&filer);
            }
            const bool erasedChanged = o->isErased() != state.erased;
            DbAccess::setErasedFlag(o, state.erased);
            if ((erasedChanged || state.length > 0) && !quiet.count(state.stub)) DbAccess::noteChange(o);
        } catch (...) {
            j.notRestored = true;
        }
    }
    j.undoing = false;
    return true;
}

int UndoJournal::numSteps() const {
    int steps = 0;
    for (std::size_t i = 0; i < mImpl->parts.size(); ++i)
        if (i == 0 || mImpl->parts[i].step != mImpl->parts[i - 1].step) ++steps;
    return steps;
}

void UndoJournal::clear() {
    Impl& j = *mImpl;
    j.parts.clear();
    j.entries.clear();
    j.blob.clear();
    j.marks.clear();
    j.endStep();
    j.groupDepth = 0;
    j.commandStart = 0;
}

bool UndoJournal::isUndoing() const { return mImpl->undoing; }

bool UndoJournal::someNotRestored() const { return mImpl->notRestored; }

void UndoJournal::recordCreated(AcDbStub* stub) {
    if (stub->object) mImpl->entryFor(stub->object, true);
}

void UndoJournal::recordErased(AcDbObject* object) { mImpl->entryFor(object, false); }

void UndoJournal::recordModified(AcDbObject* object) { mImpl->snapshot(object, mImpl->entryFor(object, false)); }

}  // namespace cadhost
