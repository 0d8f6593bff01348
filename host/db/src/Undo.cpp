#include <algorithm>

#include "AcDbFiler.h"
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

struct Step {
    std::size_t firstEntry;
    std::size_t blobStart;
};
}  // namespace

struct UndoJournal::Impl {
    AcDbDatabase* db;
    std::vector<Entry> entries;  // of every step, in order
    std::string blob;
    std::vector<Step> steps;
    std::vector<std::size_t> marks;  // number of steps when each mark was set
    bool stepOpen = false;
    int groupDepth = 0;
    bool undoing = false;

    // The object's entry in the current step, made on its first touch.
    Entry& entryFor(AcDbObject* o, bool created) {
        if (!stepOpen) {
            steps.push_back(Step{entries.size(), blob.size()});
            stepOpen = true;
        }
        std::uint32_t& index = DbAccess::undoEntry(o);
        AcDbStub* stub = DbAccess::stub(o);
        if (index < entries.size() && index >= steps.back().firstEntry && entries[index].stub == stub)
            return entries[index];
        index = static_cast<std::uint32_t>(entries.size());
        entries.push_back(Entry{stub, 0, 0, created, o->isErased(), false});
        return entries.back();
    }

    void snapshot(AcDbObject* o, Entry& e) {
        if (e.created || e.hasSnapshot) return;
        e.offset = static_cast<std::uint32_t>(blob.size());
        MemoryDwgFiler filer(AcDb::kUndoFiler, db);
        filer.buffer().swap(blob);
        o->dwgOutFields(&filer);
        filer.buffer().swap(blob);
        e.length = static_cast<std::uint32_t>(blob.size() - e.offset);
        e.hasSnapshot = true;
    }

    void undoLast() {
        const Step step = steps.back();
        steps.pop_back();
        undoing = true;
        for (std::size_t i = entries.size(); i-- > step.firstEntry;) {
            const Entry& e = entries[i];
            AcDbObject* o = e.stub->object;
            if (!o) continue;
            if (e.created) {
                if (!o->isErased()) {
                    DbAccess::setErasedFlag(o, true);
                    DbAccess::notifyErased(o, true);
                }
                continue;
            }
            if (e.hasSnapshot) {
                MemoryDwgFiler filer(AcDb::kUndoFiler, db);
                filer.buffer().assign(blob, e.offset, e.length);
                o->dwgInFields(&filer);
            }
            const bool erasedChanged = o->isErased() != e.erasedBefore;
            DbAccess::setErasedFlag(o, e.erasedBefore);
            if (erasedChanged) DbAccess::notifyErased(o, e.erasedBefore);
            if (e.hasSnapshot) DbAccess::notifyModified(o);
        }
        entries.resize(step.firstEntry);
        blob.resize(step.blobStart);
        undoing = false;
    }

    int undo(int n, std::size_t stopAt) {
        stepOpen = false;
        groupDepth = 0;
        int done = 0;
        while (done < n && steps.size() > stopAt) {
            undoLast();
            ++done;
        }
        while (!marks.empty() && marks.back() > steps.size()) marks.pop_back();
        return done;
    }
};

UndoJournal::UndoJournal(AcDbDatabase* db) : mImpl(std::make_unique<Impl>()) { mImpl->db = db; }
UndoJournal::~UndoJournal() = default;

void UndoJournal::newStep() {
    if (mImpl->groupDepth == 0) mImpl->stepOpen = false;
}

void UndoJournal::mark() {
    newStep();
    mImpl->marks.push_back(mImpl->steps.size());
}

bool UndoJournal::hasMark() const { return !mImpl->marks.empty(); }

void UndoJournal::beginGroup() {
    if (mImpl->groupDepth++ == 0) mImpl->stepOpen = false;
}

void UndoJournal::endGroup() {
    if (mImpl->groupDepth > 0 && --mImpl->groupDepth == 0) mImpl->stepOpen = false;
}

bool UndoJournal::inGroup() const { return mImpl->groupDepth > 0; }

int UndoJournal::undoSteps(int n) { return mImpl->undo(n, 0); }

int UndoJournal::backToMark() {
    const std::size_t stopAt = mImpl->marks.empty() ? 0 : mImpl->marks.back();
    const int done = mImpl->undo(static_cast<int>(mImpl->steps.size()), stopAt);
    if (!mImpl->marks.empty() && mImpl->marks.back() == mImpl->steps.size()) mImpl->marks.pop_back();
    return done;
}

int UndoJournal::numSteps() const { return static_cast<int>(mImpl->steps.size()); }

void UndoJournal::clear() {
    mImpl->steps.clear();
    mImpl->entries.clear();
    mImpl->blob.clear();
    mImpl->marks.clear();
    mImpl->stepOpen = false;
    mImpl->groupDepth = 0;
}

bool UndoJournal::isUndoing() const { return mImpl->undoing; }

void UndoJournal::recordCreated(AcDbStub* stub) {
    if (stub->object) mImpl->entryFor(stub->object, true);
}

void UndoJournal::recordErased(AcDbObject* object) { mImpl->entryFor(object, false); }

void UndoJournal::recordModified(AcDbObject* object) { mImpl->snapshot(object, mImpl->entryFor(object, false)); }

}  // namespace cadhost
